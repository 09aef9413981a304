// AskSaveMarketReport: the save question and the save behind it.
#include "market/save_question.h"

#include <cstdio>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "market/report/market_report.h"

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
  const Status status = SaveMarketReport(session.report.View(), TextsOf(session));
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
  s.RecordChanged = false;
  s.EditChanged = false;
  ClearLine(kMessageRow, s.TitleAttr);
  return true;
}

}  // namespace zeb
