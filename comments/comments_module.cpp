// The module's start-up, its section loop and its print mode.
#include "comments/comments_module.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "comments/extended_comments_store.h"
#include "comments/laser_addendum.h"
#include "comments/neighborhood_comments.h"
#include "comments/plain_addendum.h"
#include "comments/save_comments.h"
#include "comments/section_screen.h"
#include "comments/unsaved_work.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/init_settings.h"
#include "kit/services/printer_control.h"
#include "market/report/file_number_key.h"
#include "market/report/market_file.h"
#include "market/report/report_fields.h"
#include "platform/console/hangup_file.h"

namespace zeb {
namespace {

constexpr int kCheckingRow = 23;
constexpr int kNeighborhoodSection = 2;
constexpr size_t kNeighborhoodNameLength = 21;

// A missing or null argument becomes an empty string, so the parsing code never passes a null
// pointer to strtol or to a string.
std::string Argument(int argc, const char* const* argv, int n) {
  return n < argc && argv[n] ? std::string(argv[n]) : std::string();
}

// Reading stops at the first character that is not part of a number: "13x" gives 13, and a text
// without leading digits gives 0.
int Number(const std::string& text) { return int(std::strtol(text.c_str(), nullptr, 10)); }

// Shows `text` through the console output routine and waits for a key.
void ShowAndWait(std::string_view text) {
  ConsoleWrite(text);
  GetKey();
}

}  // namespace

// Argument 2 is kept both as text and as a number because Run shows the text as it was given when
// the mode is neither edit nor print.
CommentsCommandLine ParseCommentsCommandLine(int argc, const char* const* argv) {
  CommentsCommandLine line;
  line.product_code = Argument(argc, argv, 1);
  line.directory_text = Argument(argc, argv, 2);
  line.directory_number = int32_t(std::strtol(line.directory_text.c_str(), nullptr, 10));
  line.mode = Argument(argc, argv, 3);
  line.page = Number(Argument(argc, argv, 4));
  line.field = Number(Argument(argc, argv, 5));
  line.report_path = Argument(argc, argv, 6);
  line.print_flag = Argument(argc, argv, 7);
  return line;
}

bool LaserFormEntry() { return FindNoCase(init_settings().PrinterEntries[0].Name, "laser") != 0; }

// Only the first "#" counts: "Loan #A77" gives "A77". When "#" is the last character the result is
// empty, without falling back to the file number.
std::string PrintedFileNumber(const ConstReportView& report) {
  const std::string_view text = report.Text(report::kCaseNumberText);
  const size_t hash = text.find('#');
  if (hash != std::string_view::npos) return std::string(text.substr(hash + 1));
  return std::string(report.Text(report::kFileNumber));
}

CommentsModule::CommentsModule(const CommentsCommandLine& command_line, bool insert_default)
    : line_(command_line), insert_default_(insert_default) {}

void CommentsModule::Run() {
  // A full disk is said once for the whole start, not by each file the
  // start opens or creates (the store, the neighborhood file).
  FullDiskHeldBack full_disk;
  if (!Start()) return;
  switch (line_.mode.empty() ? '\0' : line_.mode[0]) {
    case '5': EditMode(full_disk); break;
    case '6':
      SayFullDisk(full_disk);
      PrintMode();
      break;
    default: ShowAndWait(line_.directory_text);
  }
}

void CommentsModule::SayFullDisk(FullDiskHeldBack& full_disk) {
  if (!full_disk.End()) return;
  const bool edit = line_.mode[0] == '5';
  std::string_view line = "Disk full: nothing can be saved until there is room on it.";
  if (load_status_ == kDiskFull)
    line = edit ? "Disk full: stored texts not read; no save until there is room."
                : "Disk full: stored comments cannot be read until there is room.";
  ShowMessageLine(std::string(line) + "  " + std::string(kPressAnyKey), settings().InputAttr);
}

bool CommentsModule::Start() {
  if (line_.product_code != "ZEB") {
    ShowAndWait("not ZEB");
    return false;
  }
  laser_ = LaserFormEntry();
  session_.section = StartingSection(line_.page, line_.field);
  const bool edit = !line_.mode.empty() && line_.mode[0] == '5';
  MapStatus mapped = MapReportImage(
      line_.report_path, 0, edit ? MapAccess::kReadWrite : MapAccess::kReadOnly, report_file_);
  // A report that can only be read is still shown and edited: its short
  // comments then change in the module's copy only, and each change that
  // is not written back says why.
  const bool read_only = ReadableOnly(mapped);
  const std::string refusal = read_only ? MapStatusMessage(mapped, line_.report_path) : "";
  if (read_only) {
    ShowMessageLine(refusal + ".  Press any key...", settings().InputAttr);
    mapped = MapReportImage(line_.report_path, 0, MapAccess::kReadOnly, report_file_);
  }
  if (mapped != MapStatus::kOk) {
    ShowMessageLine(MapStatusMessage(mapped, line_.report_path) + ".  Press any key...",
                    settings().InputAttr);
    return false;
  }
  const ConstReportView report = *ReportOf(report_file_);
  session_.file_number = FileNumberKey(report);
  session_.layouts = SectionLayouts(CostApproachLayout(report));
  if (edit && read_only) {
    std::copy(report.Bytes().begin(), report.Bytes().end(), report_copy_.Bytes().begin());
    session_.report = report_copy_.View();
    session_.report_refusal = refusal;
  } else if (edit) {
    session_.report = MutableReportOf(report_file_);
    session_.report_file = &report_file_;
  }
  if (edit) {
    session_.neighborhood_name =
        std::string(report.Text(report::kNeighborhoodName).substr(0, kNeighborhoodNameLength));
  }
  const Status loaded = LoadExtendedComments(session_.file_number, session_.extended);
  load_status_ = loaded;
  session_.loaded = session_.extended;
  // A store missing where none can be made has nothing to read: said once,
  // unless the report's own refusal has just said that this disk cannot be
  // written, and each save says it again when it is refused.
  const std::string store_refusal = loaded == kFileNotFound ? MissingMarketFileRefusal() : "";
  if (edit && !read_only && !store_refusal.empty())
    ShowMessageLine("Nothing can be stored: " + store_refusal + ".  Press any key...",
                    settings().InputAttr);
  // The texts that could not be read are shown empty; a save reads them
  // again and writes only when it can, never over them unasked.
  if (edit && loaded != kOk && loaded != kKeyNotFound && store_refusal.empty() &&
      !HeldBack(loaded))
    ShowMessageLine("Extended comments not read (error " + std::to_string(loaded) +
                        "): a save keeps them.  Press any key...",
                    settings().InputAttr);
  return true;
}

void CommentsModule::EditMode(FullDiskHeldBack& full_disk) {
  Settings& s = settings();
  std::string checking = "Checking Neighborhood Comments";
  checking.resize(80, ' ');
  PutText(kCheckingRow, 0, s.FieldAttr, checking);
  std::string& neighborhood = session_.extended[kNeighborhoodSection - 1];
  const int room = session_.layouts[kNeighborhoodSection - 1].text_width;
  session_.neighborhood_seen =
      neighborhood.empty() ? MergeStoredNeighborhood(session_.neighborhood_name, neighborhood, room)
                           : CheckStoredNeighborhood(session_.neighborhood_name, neighborhood, room);
  ClearLine(kCheckingRow, s.TitleAttr);
  SayFullDisk(full_disk);
  const std::string recovery = RecoveryFilePath(line_.report_path, kRecoveryExtension);
  session_.fresh_start = session_.extended;
  OfferKeptWork(session_, recovery);
  s.InsertMode = insert_default_;
  // From here on a hang-up keeps what is not saved.
  SetKeyWaitHook([this, recovery] { KeepUnsavedWorkForHangup(session_, recovery); });
  SectionLoop();
  if (s.RecordChanged &&
      AskKey("Comments have been MODIFIED and NOT SAVED would you like to SAVE?  (Y/N) Y",
             s.InputAttr, "YN") == 'Y') {
    SaveExtendedComments(session_);
  }
  SetKeyWaitHook({});
  ClearHangupFile();
  ClearScreen();
}

void CommentsModule::SectionLoop() {
  Settings& s = settings();
  session_.field = 0;
  while (session_.field != kLeaveModule) {
    if (session_.section <= 0) {
      session_.section = kSectionCount;
      continue;
    }
    if (session_.section > kSectionCount) {
      session_.section = 1;
      continue;
    }
    if (session_.section == kNeighborhoodSection) {
      // The line editor marks the record changed whenever `EditChanged` is
      // set, also when it was left set by an edit in another section: both
      // start clear here, so that only an edit of this section asks.
      const bool remembered = s.RecordChanged, remembered_edit = s.EditChanged;
      s.RecordChanged = false;
      s.EditChanged = false;
      EditSection(session_);
      if (!s.RecordChanged) {
        s.RecordChanged = remembered;
        s.EditChanged = remembered_edit;
      } else if (AskKey("Save Extended Neighborhood Comments? (Y/N) Y", s.InputAttr, "YN") == 'Y') {
        const std::string& text = session_.extended[kNeighborhoodSection - 1];
        if (StoreNeighborhood(session_.neighborhood_name, text, session_.neighborhood_seen) == kOk)
          session_.neighborhood_seen = StoredNeighborhood(session_.neighborhood_name);
      }
    } else {
      EditSection(session_);
    }
    if (session_.field == kLeaveModule) SaveExtendedComments(session_);
  }
}

void CommentsModule::PrintMode() {
  if (load_status_ != kOk) return;
  const bool all_empty = std::all_of(session_.extended.begin(), session_.extended.end(),
                                     [](const std::string& text) { return text.empty(); });
  if (all_empty) return;
  AddendumTexts texts{session_.extended, PrintedFileNumber(*ReportOf(report_file_))};
  if (laser_) {
    PrintLaserAddendum(texts);
  } else if (!PrintPlainAddendum(texts, line_.print_flag != "1")) {
    return;
  }
  // The module ends now: the forms program shows where the job went.
  if (!LastPrintedLine().empty()) std::printf("%s\n", LastPrintedLine().c_str());
}

}  // namespace zeb
