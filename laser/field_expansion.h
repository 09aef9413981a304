// Field references in template text: "@FIELD(n)" and "@TOUPPER(n)" give
// merge line n (the second in capitals), "@DATA(n)" the NUL-terminated text
// at byte offset n of the report image.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "laser/merge_table.h"

namespace zeb {

inline constexpr size_t kExpandedTextMax = 199;

// `text` with every reference replaced, cut at kExpandedTextMax characters.
// The number after a prefix may follow blanks; the digits right after the
// prefix, and a ")" right after them, are consumed, anything else is kept
// as text. A merge line that was not read, or an offset outside `report`,
// gives nothing.
std::string ExpandFields(std::string_view text, const MergeTable& merge,
                         std::span<const uint8_t> report);

}  // namespace zeb
