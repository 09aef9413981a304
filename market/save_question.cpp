// AskSaveMarketReport: the save question and the save behind it, which
// asks again where another station saved the same part meanwhile.
#include "market/save_question.h"

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "market/grid_tables.h"
#include "market/kept_analysis_store.h"
#include "market/report/market_report.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

constexpr int kMessageRow = 24, kMessageWidth = 80;

MarketTexts TextsOf(const MarketSession& session) {
  return {std::string(TextOf(session.market_notes)),
          std::string(TextOf(session.additional_comments))};
}

// `text` cut to `room` characters, "..." marking a cut.
std::string Cut(std::string_view text, size_t room) {
  if (text.size() <= room) return std::string(text);
  return std::string(text.substr(0, room > 3 ? room - 3 : 0)) + "...";
}

// Comparable k's first cell (grid pages, extra adjustment, ID) where the
// two records differ: this station's text and the other one's.
std::pair<std::string, std::string> FirstDifference(int k, const MarketRecord& mine,
                                                    const MarketRecord& theirs) {
  ReportBuffer a, b;
  CopyMarketRecord(mine, a.View());
  CopyMarketRecord(theirs, b.View());
  const auto differ = [](const GridField& x, const GridField& y) {
    return FieldText(x) != FieldText(y);
  };
  const std::vector<GridField> pages[2][2] = {{Page1Fields(a.View()), Page1Fields(b.View())},
                                              {Page2Fields(a.View()), Page2Fields(b.View())}};
  const int firsts[2] = {kPage1FirstColumnField, kPage2FirstColumnField};
  for (int p = 0; p < 2; ++p)
    for (size_t f = 0; f < pages[p][0].size(); ++f)
      if (ColumnOfField(int(f), firsts[p]) == k && differ(pages[p][0][f], pages[p][1][f]))
        return {std::string(FieldText(pages[p][0][f])), std::string(FieldText(pages[p][1][f]))};
  const ReportField others[] = {report::ExtraAdjustment(k), report::CompId(k)};
  for (const ReportField& field : others)
    if (a.View().Text(field) != b.View().Text(field))
      return {std::string(a.View().Text(field)), std::string(b.View().Text(field))};
  return {};
}

// The row-24 question where this station and another one both changed
// `part`: it names the part and shows the other station's text.
std::string KeepQuestion(MarketPart part, const MarketRecord& mine, const MarketRecord& stored) {
  constexpr std::string_view kEnd = "? (Y/N) Y";
  if (part <= kComp6Part) {
    const std::string name = "COMP " + std::to_string(4 + int(part));
    const auto [yours, theirs] = FirstDifference(int(part), mine, stored);
    const std::string fixed = name + " saved at another station: \"\". Keep yours \"\"";
    const size_t room = (kMessageWidth - fixed.size() - kEnd.size()) / 2;
    return name + " saved at another station: \"" + Cut(theirs, room) + "\". Keep yours \"" +
           Cut(yours, room) + "\"" + std::string(kEnd);
  }
  const std::string name = part == kNotesPart ? "Market notes" : "Additional comments";
  const std::string theirs =
      part == kNotesPart ? stored.Texts().notes : stored.Texts().additional;
  const std::string fixed = name + " saved at another station: \"\". Keep yours";
  return name + " saved at another station: \"" +
         Cut(theirs, kMessageWidth - fixed.size() - kEnd.size()) + "\". Keep yours" +
         std::string(kEnd);
}

}  // namespace

bool AskSaveMarketReport(MarketSession& session) {
  Settings& s = settings();
  if (!s.RecordChanged) {
    ClearLine(kMessageRow, s.TitleAttr);
    return false;
  }
  ClearLine(kMessageRow, s.TitleAttr);
  if (AskKey("Save Market Data Analysis Report? (Y/N) Y", s.FieldAttr, "YN") == 'N') {
    ClearLine(kMessageRow, s.TitleAttr);
    return false;
  }
  PutText(kMessageRow, 23, s.FieldAttr, "*** Saving Market Report. Please wait. ***");
  // An answer holds for the other station's text it was given on; a save
  // repeated after yet another station's write asks again only if that
  // text changed.
  std::map<std::pair<MarketPart, std::string>, bool> answers;
  const KeepMinePart keep_mine = [&](MarketPart part, const MarketRecord& mine,
                                     const MarketRecord& stored) {
    const auto key = std::make_pair(part, MarketPartsOf(stored)[size_t(part)]);
    if (const auto it = answers.find(key); it != answers.end()) return it->second;
    const bool keep = AskKey(KeepQuestion(part, mine, stored), s.InputAttr, "YN") == 'Y';
    answers[key] = keep;
    return keep;
  };
  MarketTexts texts = TextsOf(session);
  const Status status = SaveMarketReport(session.Report(), texts, session.loaded, keep_mine);
  if (status != 0) {
    // Nothing was stored: the data stays on the screen and still counts as
    // changed, so the exit question offers the save once more.
    char text[96];
    std::snprintf(text, sizeof text,
                  "Market report NOT saved (record manager status %d).  Press any key...",
                  int(status));
    ShowMessageLine(text, s.InputAttr);
    ClearLine(kMessageRow, s.TitleAttr);
    return false;
  }
  // The rates taken from the market analysis go with the report.
  if (const Status kept = SavePendingAnalysis(session); kept != kOk) {
    char text[96];
    std::snprintf(text, sizeof text, "Market analysis NOT kept (record manager status %d).  Press any key...",
                  int(kept));
    ShowMessageLine(text, s.InputAttr);
  }
  // The merged record, other stations' parts included, is what the
  // station has now.
  SetMarketText(session.market_notes, texts.notes);
  SetMarketText(session.additional_comments, texts.additional);
  s.RecordChanged = false;
  s.EditChanged = false;
  ClearLine(kMessageRow, s.TitleAttr);
  return true;
}

}  // namespace zeb
