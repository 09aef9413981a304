// Reading merge.dat into the merge table.
#include "laser/merge_table.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "kit/screen/memory.h"
#include "platform/dos/data_file.h"

namespace zeb {
namespace {

// Reads the next line (to LF or the end) and returns the text kept of it:
// no line end, nothing from a NUL on, at most kMaxLineLength characters.
std::string NextLine(std::istream& in) {
  std::string text;
  bool ended = false;  // a NUL ended the text
  for (int ch = in.get(); ch != std::char_traits<char>::eof() && ch != '\n'; ch = in.get()) {
    if (ch == '\0') ended = true;
    // One character more than is kept, so that a CR before the LF goes too.
    if (!ended && text.size() <= MergeTable::kMaxLineLength) text.push_back(char(ch));
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  if (text.size() > MergeTable::kMaxLineLength) text.resize(MergeTable::kMaxLineLength);
  return text;
}

}  // namespace

MergeTable MergeTable::Parse(std::istream& in) {
  MergeTable table;
  while (table.lines_.size() < kMaxLines && in.peek() != std::char_traits<char>::eof()) {
    std::string text = NextLine(in);
    std::vector<uint8_t> block;
    // Out of memory, the remaining lines stay absent.
    if (!TryAllocate(block, text.size())) break;
    std::copy(text.begin(), text.end(), block.begin());
    table.lines_.push_back(std::move(block));
  }
  return table;
}

MergeTable MergeTable::Parse(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  return Parse(in);
}

bool MergeTable::Read(const std::string& host_path, MergeTable& table) {
  if (CheckDataFile(host_path) != DataFileStatus::kOk) return false;  // a FIFO would hang
  std::ifstream file(host_path, std::ios::binary);
  if (!file) return false;
  table = Parse(file);
  return true;
}

std::string_view MergeTable::Line(int n) const {
  if (n < 1 || n > LineCount()) return {};
  const std::vector<uint8_t>& line = lines_[n - 1];
  return {reinterpret_cast<const char*>(line.data()), line.size()};
}

}  // namespace zeb
