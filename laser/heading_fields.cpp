// Where the main screen fields come from in merge.dat.
#include "laser/heading_fields.h"

#include <algorithm>

#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

std::string Cut(std::string_view text, size_t width) {
  return std::string(text.substr(0, std::min(text.size(), width)));
}

// Line 14, or when it is empty the text after a leading "Borrower:" (any
// case) of line 23.
std::string_view Borrower(const MergeTable& merge) {
  std::string_view borrower = merge.Line(14);
  if (!borrower.empty()) return borrower;
  constexpr std::string_view kPrefix = "Borrower:";
  std::string_view line = merge.Line(23);
  // The length is checked first, and just the first nine characters are compared, so "Borrower:"
  // further along the line doesn't count. What follows the colon is returned unchanged, including
  // a leading blank.
  if (line.size() >= kPrefix.size() && FindNoCase(line.substr(0, kPrefix.size()), kPrefix) == 1)
    return line.substr(kPrefix.size());
  return {};
}

}  // namespace

std::optional<std::string_view> CaseNumber(const MergeTable& merge) {
  std::string_view line = merge.Line(4);
  size_t hash = line.find('#');
  if (hash == std::string_view::npos) return std::nullopt;
  return line.substr(hash + 1);
}

HeadingFields HeadingFromMerge(const MergeTable& merge) {
  HeadingFields fields;
  fields.file_number = Cut(CaseNumber(merge).value_or(merge.Line(2)), 23);
  fields.borrower = Cut(Borrower(merge), 64);
  fields.address = Cut(merge.Line(7), 72);
  fields.city = Cut(merge.Line(9), 20);
  fields.county = Cut(merge.Line(10), 19);
  fields.state = Cut(merge.Line(11), 16);
  fields.zip = Cut(merge.Line(12), 5);
  std::string_view client = merge.Line(24);
  fields.client = Cut(client.empty() ? merge.Line(22) : client, 73);
  return fields;
}

}  // namespace zeb
