// The comparables list: record positions of the comp file in the order the
// searches found them, with a set beside it so that a search asks "listed
// already?" in constant time. Its capacity is the list size n plus 10, as
// the list file format allows.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace zeb::comps {

class CompList {
 public:
  explicit CompList(int size = 0) : size_(size) {}

  int Size() const { return size_; }  // the n it was allocated for
  int Count() const { return int(positions_.size()); }
  uint32_t At(int i) const { return positions_.at(size_t(i)); }
  const std::vector<uint32_t>& Positions() const { return positions_; }
  bool Contains(uint32_t position) const { return listed_.count(position) != 0; }
  bool Full() const { return Count() >= size_ + 10; }

  // Appends a position not listed yet (0 never); false when it was listed
  // or the list is full.
  bool Add(uint32_t position);
  // Cuts the list to `count` positions.
  void Truncate(int count);
  void Remove(int index);
  void Clear();

 private:
  int size_;
  std::vector<uint32_t> positions_;
  std::unordered_set<uint32_t> listed_;
};

// The list at start: n = DefaultListSize (999), halved up to three times
// when memory is short (each try noted "[%d]" on row 24, a key awaited);
// DefaultListSize becomes the n that worked. False after "Not Enough
// Memory...".
bool AllocateCompList(CompList& list);
int& DefaultListSize();

// COMP.LST in the user's directory: the 40-byte name buffer of the comp
// file, the positions (32-bit little-endian) and a zero position. Written
// through a temporary file renamed into place. Both ask "Can't open
// COMP.LST " when the file cannot be opened; a damaged file (shorter than
// its name, a position cut short) reads as the positions that are whole.
bool WriteCompList(const std::string& comp_file_name, const CompList& list);
// Returns the number of positions read, 0 on failure; `comp_file_name`
// becomes the list's comp file.
int ReadCompList(std::string& comp_file_name, CompList& list);
std::string CompListPath();

}  // namespace zeb::comps
