#include "market/cell_check.h"

#include "kit/screen/text_utils.h"
#include "market/cell_numbers.h"
#include "market/grid_ratings.h"

namespace zeb {

CellNotice CheckCell(CellCheck check, std::string_view text) {
  const std::string t = Trim(UpToNul(text));
  if (check == CellCheck::kNone || t.empty()) return {};
  if (check != CellCheck::kAmount && RealValue(t) < 0)
    return {t + ": cannot be negative; type it without the sign", true};
  if (check == CellCheck::kCount) return {};
  if ((t.size() == 3 && FindNoCase(t, "N/A") == 1) || IsRatingWord(t) || IsNumberText(t)) return {};
  if (check == CellCheck::kAmount && (t == "+" || t == "-" || t[0] == '/')) return {};
  return {t + ": read as " + std::to_string(LongValue(t)) + "; type digits only", false};
}

}  // namespace zeb
