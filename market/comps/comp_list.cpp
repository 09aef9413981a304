/*
 * Keeps the comparables as record positions in the order they were added, without repeats, and
 * saves them to and loads them from COMP.LST. The vector holds the order and the set answers
 * membership, so whatever changes one must change the other. Loading refills the list through Add,
 * under the same rules as a search. Writer and reader both take the path from CompListPath when
 * called, so the DirectoryNumber of that moment decides which file is used.
 */
#include "market/comps/comp_list.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "kit/screen/keyboard.h"
#include "kit/screen/memory.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "platform/dos/data_file.h"
#include "platform/dos/dos_names.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb::comps {
namespace {

constexpr size_t kNameBuffer = 40;

void CantOpen() { AskKey("Can't open COMP.LST ", settings().InputAttr, "YN\x1B"); }

}  // namespace

bool CompList::Add(uint32_t position) {
  // The set insert stands last: a position refused as 0 or for lack of room must not stay behind
  // in the set as listed.
  if (position == 0 || Full() || !listed_.insert(position).second)
    return false;
  positions_.push_back(position);
  return true;
}

void CompList::Truncate(int count) {
  // A negative count empties the list; one above Count() changes nothing.
  while (Count() > std::max(count, 0)) {
    listed_.erase(positions_.back());
    positions_.pop_back();
  }
}

void CompList::Remove(int index) {
  if (index < 0 || index >= Count()) return;
  // The set goes first, because the position to erase is read from the vector element that the
  // next line removes.
  listed_.erase(positions_[size_t(index)]);
  positions_.erase(positions_.begin() + index);
}

void CompList::Clear() {
  positions_.clear();
  listed_.clear();
}

int& DefaultListSize() {
  static int size = 999;
  return size;
}

bool AllocateCompList(CompList& list) {
  int n = DefaultListSize();
  std::vector<uint8_t> block;
  // Four bytes for each of n + 10 positions, the limit Full() keeps: 999 gives 4036 bytes. The
  // block is only a trial and is dropped on return.
  bool ok = TryAllocate(block, size_t(n) * 4 + 40);
  for (int attempt = 1; !ok && attempt <= 3; ++attempt) {
    char note[16];
    std::snprintf(note, sizeof note, "[%d]", attempt);
    ClearLine(24, settings().InputAttr);
    PutText(24, 0, settings().InputAttr, note);
    GetKey();
    // From 999 the tries go 499, 249, 124.
    n /= 2;
    ok = TryAllocate(block, size_t(n) * 4 + 40);
  }
  if (!ok) {
    AskKey("Not Enough Memory...", settings().FieldAttr, "N");
    return false;
  }
  DefaultListSize() = n;
  list = CompList(n);
  return true;
}

std::string CompListPath() {
  if (DirectoryNumber == 0) return "COMP.LST";
  return std::to_string(DirectoryNumber) + "\\COMP.LST";
}

bool WriteCompList(const std::string& comp_file_name, const CompList& list) {
  const std::string path = HostPath(CompListPath());
  const std::string temporary = path + ".new";
  // Made new ("x"), so that a FIFO or a link of that name is never opened.
  std::remove(temporary.c_str());
  std::FILE* f = std::fopen(temporary.c_str(), "wbx");
  if (!f) {
    CantOpen();
    return false;
  }
  std::array<uint8_t, kNameBuffer> name{};
  // At most 39 bytes are copied, so the zero-filled buffer always ends in a NUL.
  std::memcpy(name.data(), comp_file_name.data(), std::min(comp_file_name.size(), kNameBuffer - 1));
  bool ok = std::fwrite(name.data(), 1, name.size(), f) == name.size();
  // One slot more than the positions stays zero and marks the end for the reader.
  std::vector<uint8_t> bytes((list.Positions().size() + 1) * 4, 0);
  for (size_t i = 0; i < list.Positions().size(); ++i) StoreU32(&bytes[i * 4], list.Positions()[i]);
  ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && ok;
  // The close comes before `&& ok` so that it runs after a failed write too; it can itself report
  // a write that failed late.
  ok = std::fclose(f) == 0 && ok;
  // The old COMP.LST stays untouched until this rename.
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    ShowMessageLine("COMP.LST could not be written (disk full?): the list is not saved",
                    settings().InputAttr);
    return false;
  }
  return true;
}

int ReadCompList(std::string& comp_file_name, CompList& list) {
  const std::string path = HostPath(CompListPath());
  // Only a regular file: a FIFO would hang the read.
  std::FILE* f = CheckDataFile(path) == DataFileStatus::kOk ? std::fopen(path.c_str(), "rb") : nullptr;
  if (!f) {
    CantOpen();
    return 0;
  }
  std::array<uint8_t, kNameBuffer> name{};
  // Tested before the name or the list is changed, so a file that is too short leaves both as the
  // caller had them.
  if (std::fread(name.data(), 1, name.size(), f) != name.size()) {
    std::fclose(f);
    ShowMessageLine("COMP.LST is damaged: no list loaded", settings().InputAttr);
    return 0;
  }
  name.back() = 0;
  comp_file_name = reinterpret_cast<const char*>(name.data());
  list.Clear();
  std::array<uint8_t, 4> bytes;
  while (std::fread(bytes.data(), 1, 4, f) == 4) {
    const uint32_t position = LoadU32(bytes.data());
    // Stops at the end mark or at the list's capacity. A repeated position is refused by Add and
    // skipped, so the count returned can be below the number in the file.
    if (position == 0 || list.Full()) break;
    list.Add(position);
  }
  std::fclose(f);
  return list.Count();
}

}  // namespace zeb::comps
