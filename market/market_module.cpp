// The start-up and main loop of ZEBMKT2.
#include "market/market_module.h"

#include <algorithm>
#include <cstdio>

#include "kit/screen/keyboard.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "kit/services/init_file.h"
#include "kit/services/init_settings.h"
#include "market/analysis/report_sales.h"
#include "market/column_results.h"
#include "market/comment_pages.h"
#include "market/grid_pages.h"
#include "market/page_sequence.h"
#include "market/report/market_file.h"
#include "market/report/market_report.h"
#include "market/report/shared_file.h"
#include "market/save_question.h"
#include "market/summary_page.h"
#include "market/unsaved_work.h"
#include "platform/console/hangup_file.h"

namespace zeb {
namespace {

// Only the first printer entry decides, and either text anywhere in its name is enough, whatever
// the case: "HP LaserJet" turns laser mode on, "Epson FX" leaves it off.
bool LaserModeOf(const InitSettings& init) {
  const std::string& name = init.PrinterEntries[0].Name;
  return FindNoCase(name, "laser") != 0 || FindNoCase(name, "/MA") != 0;
}

}  // namespace

// Arguments past the seventh are ignored, and on false `line` keeps what it held before.
bool ParseMarketCommandLine(const std::vector<std::string>& args, MarketCommandLine& line) {
  if (args.size() < size_t(kMarketArgumentCount)) return false;
  line.product_code = args[0];
  line.report_path = args[1];
  line.report_offset = args[2];
  line.run_flag = args[3];
  line.directory_number = int32_t(LeadingNumber(NumericText(args[4])));
  line.phrase_path = args[5];
  line.recompute = LeadingNumber(NumericText(args[6])) == 1;
  return true;
}

StartResult MarketModule::Start(const MarketCommandLine& line, std::string& error) {
  Settings& s = settings();
  DirectoryNumber = line.directory_number;
  s.RightMargin = 79;
  s.LeftMargin = 0;
  ReadInitFileOrExit();
  init_insert_mode_ = s.InsertMode;
  if (line.product_code != "ZEB") return StartResult::kEnd;

  uint64_t offset = 0;
  if (!ParseFileOffset(line.report_offset, offset)) {
    error = "the report offset \"" + line.report_offset + "\" is not a number";
    return StartResult::kFailed;
  }
  {
    SharedFile report_file;
    const MapStatus status = MapReportImage(line.report_path, offset, MapAccess::kReadOnly, report_file);
    if (status != MapStatus::kOk) {
      error = MapStatusMessage(status, line.report_path);
      return StartResult::kFailed;
    }
    const std::span<const uint8_t> bytes = report_file.Bytes();
    std::copy(bytes.begin(), bytes.end(), session_.report.Bytes().begin());
  }
  session_.analysis.parent_grid = analysis::GridComparables(session_.report.View(), 1);
  line_ = line;
  runs_pages_ = !line.run_flag.empty() && line.run_flag[0] == '1';
  return StartResult::kLoad;
}

void MarketModule::Load() {
  Settings& s = settings();
  MarketTexts texts;
  const Status loaded = LoadMarketReport(session_.Report(), texts, &session_.loaded);
  SetMarketText(session_.market_notes, texts.notes);
  SetMarketText(session_.additional_comments, texts.additional);
  if (!runs_pages_) return;

  // A store missing where none can be made has nothing to read: said once
  // here, and each save says it again when it is refused.
  if (loaded == kFileNotFound) {
    const std::string refusal = MissingMarketFileRefusal();
    if (!refusal.empty())
      ShowMessageLine("Nothing can be stored: " + refusal + ".  Press any key...", s.InputAttr);
  }

  // The phrase table is written in place; one that can only be read gives
  // its phrases and refuses the stores. Without it the phrase keys have
  // nothing to insert or store.
  session_.phrase_file.Open(line_.phrase_path);

  s.RecordChanged = false;
  if (line_.recompute) {
    session_.page_state = 1;
    session_.shown = ShownPage::kNone;
    for (int k = 0; k < 3; ++k) RecomputeLivingAreaAdjustment(session_, k);
    RecomputeAllColumns(session_);
    s.RecordChanged = true;
  }
  session_.laser_mode = LaserModeOf(init_settings());
  session_.page_state = kGridPage1;
  s.InsertMode = init_insert_mode_;
  session_.column_changed = {};

  // Work kept at an earlier hang-up is offered; from now on every wait for
  // a key keeps what is not saved, for the next one.
  recovery_path_ = MarketRecoveryPath(line_.report_path);
  restored_ = OfferUnsavedWork(session_, recovery_path_);
  SetKeyWaitHook([this] { KeepUnsavedWork(session_, recovery_path_, restored_); });
}

// One pass runs one page, until a page sets kLeaveModule. The changed comps are then offered first
// and the market report second.
void MarketModule::Run() {
  DetectVideoMode();
  session_.field_command = 0;
  while (session_.field_command != kLeaveModule) {
    RunPage();
    if (session_.field_command != kLeaveModule) continue;
    const comps::ColumnFlags& changed = session_.column_changed;
    if (std::any_of(changed.begin(), changed.end(), [](bool c) { return c; })) {
      ClearScreen();
      comps::SaveReportComps(session_.Report(), session_.column_changed);
      ClearScreen();
    }
    AskSaveMarketReport(session_);
  }
  Leave();
}

void MarketModule::RunPage() {
  switch (ResolvePage(session_.page_state, session_.laser_mode)) {
    case Page::kGrid1: RunGridPage1(session_); break;
    case Page::kGrid2: RunGridPage2(session_); break;
    case Page::kSummary: RunSummaryPage(session_); break;
    case Page::kCommentsOnMarket: RunCommentsOnMarketPage(session_); break;
    case Page::kAdditionalComments:
      // The page state has to be 11 while the page runs, and what the page leaves there is
      // translated before the next ResolvePage, which would otherwise take it for a page number.
      session_.page_state = kSummaryOrCommentsPage;
      RunAdditionalCommentsPage(session_);
      session_.page_state = AfterAdditionalComments(session_.page_state);
      break;
  }
}

void MarketModule::Leave() {
  Settings& s = settings();
  if (s.RecordChanged &&
      AskKey("Comp 4-6 has been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y",
             s.InputAttr, "YN") == 'Y')
    AskSaveMarketReport(session_);
  ClearScreen();
  // A normal end: the user has answered for all of the work, the restored
  // work included.
  SetKeyWaitHook({});
  ClearHangupFile();
  for (const HeldFile& file : restored_) RemoveHeldFile(file);
}

}  // namespace zeb
