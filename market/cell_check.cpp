#include "market/cell_check.h"

#include "kit/screen/text_utils.h"
#include "market/cell_numbers.h"
#include "market/grid_ratings.h"

namespace zeb {
namespace {

bool HasDoubleSign(std::string_view t) {
  return t.find("++") != std::string_view::npos || t.find("--") != std::string_view::npos;
}

}  // namespace

CellNotice CheckCell(CellCheck check, std::string_view text) {
  const std::string typed = Trim(UpToNul(text));
  if (check == CellCheck::kNone || typed.empty()) return {};
  // The sign rule takes the first of two signs off an adjustment as it is
  // left ("--2500" becomes "-2500"): what is read is the text after it.
  const std::string t =
      check == CellCheck::kAmount && HasDoubleSign(typed) ? typed.substr(1) : typed;
  if (check != CellCheck::kAmount && RealValue(t) < 0)
    return {typed + ": cannot be negative; type it without the sign", true};
  if (check == CellCheck::kCount) return {};
  if ((t.size() == 3 && FindNoCase(t, "N/A") == 1) || IsRatingWord(t) || IsNumberText(t)) return {};
  if (check == CellCheck::kAmount && (t == "+" || t == "-" || t[0] == '/')) return {};
  return {typed + ": read as " + std::to_string(LongValue(t)) + "; type digits only", false};
}

}  // namespace zeb
