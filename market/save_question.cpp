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
#include "market/keep_question.h"
#include "market/kept_analysis_store.h"
#include "market/report/market_report.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

constexpr int kMessageRow = 24;

MarketTexts TextsOf(const MarketSession& session) {
  return {std::string(TextOf(session.market_notes)),
          std::string(TextOf(session.additional_comments))};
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
    const bool keep = AskKey(KeepQuestion(part, mine, stored, kSavedElsewhere), s.InputAttr, "YN") == 'Y';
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
