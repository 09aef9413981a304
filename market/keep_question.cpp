// The text of the keep question, cut to fit row 24.
#include "market/keep_question.h"

#include <utility>
#include <vector>

#include "market/grid_tables.h"
#include "market/report/market_report.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

// Builds a one-line question that asks which of two versions of a comparable or a text to keep.
// For a comparable, FirstDifference lays both records out as reports and finds the first cell that
// differs, and both versions are quoted; for the notes or comments only the other station's text
// is. The fixed words are measured first, and Cut fits the quoted text into what remains.
constexpr size_t kMessageWidth = 80;

// `text` cut to `room` characters, "..." marking a cut.
std::string Cut(std::string_view text, size_t room) {
  // The test on `room` below keeps the unsigned subtraction from wrapping. With room 10, a text of
  // 12 characters keeps 7 and gets the three dots.
  if (text.size() <= room) return std::string(text);
  return std::string(text.substr(0, room > 3 ? room - 3 : 0)) + "...";
}

// Comparable k's first cell (grid pages, extra adjustment, ID) where the
// two records differ: this station's text and the other one's.
std::pair<std::string, std::string> FirstDifference(int k, const MarketRecord& mine,
                                                    const MarketRecord& theirs) {
  // These buffers end with the function, so the results are returned as strings of their own, not
  // as views into them.
  ReportBuffer a, b;
  CopyMarketRecord(mine, a.View());
  CopyMarketRecord(theirs, b.View());
  const auto differ = [](const GridField& x, const GridField& y) {
    return FieldText(x) != FieldText(y);
  };
  const std::vector<GridField> pages[2][2] = {{Page1Fields(a.View()), Page1Fields(b.View())},
                                              {Page2Fields(a.View()), Page2Fields(b.View())}};
  // ColumnOfField needs the first column field of the page being searched, 14 or 16. Subject cells
  // give -1 and so never match a comparable.
  const int firsts[2] = {kPage1FirstColumnField, kPage2FirstColumnField};
  for (int p = 0; p < 2; ++p)
    for (size_t f = 0; f < pages[p][0].size(); ++f)
      if (ColumnOfField(int(f), firsts[p]) == k && differ(pages[p][0][f], pages[p][1][f]))
        return {std::string(FieldText(pages[p][0][f])), std::string(FieldText(pages[p][1][f]))};
  const ReportField others[] = {report::ExtraAdjustment(k), report::CompId(k)};
  for (const ReportField& field : others)
    if (a.View().Text(field) != b.View().Text(field))
      return {std::string(a.View().Text(field)), std::string(b.View().Text(field))};
  // No difference found gives two empty strings, which the question would show as empty quotes.
  return {};
}

}  // namespace

std::string KeepQuestion(MarketPart part, const MarketRecord& mine, const MarketRecord& other,
                         const KeepWords& words) {
  constexpr std::string_view kEnd = "? (Y/N) Y";
  const std::string said = " " + std::string(words.other) + ": \"";
  const std::string keep = "\". Keep " + std::string(words.mine);
  if (part <= kComp6Part) {
    const std::string name = "COMP " + std::to_string(4 + int(part));
    // The pair comes back in argument order, so `yours` is the text from `mine`.
    const auto [yours, theirs] = FirstDifference(int(part), mine, other);
    const std::string fixed = name + said + keep + " \"\"";
    // `fixed` counts both pairs of quotes, and the two texts share the rest equally. If the two
    // station words take 10 characters together, `fixed` is 31 and the room is (80 - 31 - 9) / 2 =
    // 20 each. The subtraction is unsigned, so the fixed words must fit within the 80 columns.
    const size_t room = (kMessageWidth - fixed.size() - kEnd.size()) / 2;
    return name + said + Cut(theirs, room) + keep + " \"" + Cut(yours, room) + "\"" +
           std::string(kEnd);
  }
  const std::string name = part == kNotesPart ? "Market notes" : "Additional comments";
  const std::string theirs = part == kNotesPart ? other.Texts().notes : other.Texts().additional;
  const std::string fixed = name + said + keep;
  return name + said + Cut(theirs, kMessageWidth - fixed.size() - kEnd.size()) + keep +
         std::string(kEnd);
}

}  // namespace zeb
