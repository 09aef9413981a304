// The fields of the main screen: file number, borrower, address and client,
// first taken from the merge table. The user may correct them; every page
// heading printed afterwards in the run uses the corrected texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "laser/merge_table.h"

namespace zeb {

struct HeadingFields {
  std::string file_number;  // 23 characters
  std::string borrower;     // 64
  std::string address;      // 72
  std::string city;         // 20
  std::string county;       // 19
  std::string state;        // 16
  std::string zip;          // 5
  std::string client;       // 73
};

// The text after the first "#" of merge line 4, when it has one: the file
// number, which the invoice also prints as the case number.
std::optional<std::string_view> CaseNumber(const MergeTable& merge);

// The main screen fields at start, each cut to its width.
HeadingFields HeadingFromMerge(const MergeTable& merge);

}  // namespace zeb
