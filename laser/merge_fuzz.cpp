// Fuzzes the merge.dat reader: any bytes give at most 200 lines, none
// longer than the limit, none holding a NUL, and the main screen fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "laser/heading_fields.h"
#include "laser/merge_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zeb::MergeTable merge =
      zeb::MergeTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (merge.LineCount() > zeb::MergeTable::kMaxLines) std::abort();
  for (int n = 0; n <= zeb::MergeTable::kMaxLines + 1; ++n) {
    std::string_view line = merge.Line(n);
    if (line.size() > zeb::MergeTable::kMaxLineLength) std::abort();
    if (line.find('\0') != std::string_view::npos) std::abort();
  }
  const zeb::HeadingFields fields = zeb::HeadingFromMerge(merge);
  if (fields.file_number.size() > 23 || fields.client.size() > 73) std::abort();
  return 0;
}
