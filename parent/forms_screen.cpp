// The forms program's screen: a list of reports with a bar, the module keys
// and the printer setup menu.
#include "parent/forms_screen.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "kit/screen/keyboard.h"
#include "kit/screen/popup_menu.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/screen/window.h"
#include "kit/services/printer_setup_screen.h"
#include "market/report/market_report.h"
#include "market/report/shared_file.h"
#include "parent/merge_lines.h"
#include "parent/report_catalog.h"

namespace zeb {
namespace {

// The list fills rows 4 to 17. Draw clears rows 0 to 23 and no further, so what stands on row 24
// outlives a redraw.
constexpr int kListTop = 4, kListRows = 14;
constexpr int kMessageRow = 24;
constexpr int kOutputRows = 10;  // lines of a module's output a window shows
constexpr uint8_t kLine = 0xC4;

// The parent's page and field of the first comment section, where the
// extended comments editor starts.
constexpr int kCommentPage = 1, kCommentField = 13;

// Gives exactly 80 columns: the 41-letter title gets (80 - 41) / 2 = 19 fill characters before it
// and 20 after. The min keeps the unsigned subtraction from wrapping when the text is longer than
// a row.
std::string Centred(std::string_view text, char fill = ' ') {
  const size_t left = (80 - std::min<size_t>(text.size(), 80)) / 2;
  std::string row(left, fill);
  row += text.substr(0, 80);
  row.resize(80, fill);
  return row;
}

// Cuts or pads to exactly `width`, so that columns line up and a shorter text wipes out the longer
// one it replaces.
std::string Cell(std::string_view text, size_t width) {
  std::string cell(text.substr(0, width));
  cell.resize(width, ' ');
  return cell;
}

// A line a module gave that says where its print job went.
bool IsPrintedLine(std::string_view line) {
  // The first two match as beginnings, since a destination follows; the last must be the whole
  // line.
  return line.starts_with("Printed to ") || line.starts_with("Sent to ") || line == "Nothing printed";
}

// The data directory as the user knows it: the full path of ".".
std::string DirectoryShown(const std::string& dir) {
  // When getcwd fails, a path too long for the buffer included, "." itself is shown.
  if (dir != ".") return dir;
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : dir;
}

// Run reads keys and HandleKey acts on them until Esc. A module run goes through StartModule,
// which reads the directory again and repaints everything afterwards. Options and runner are held
// by reference and must outlive the screen.
class FormsScreen {
 public:
  FormsScreen(const FormsOptions& options, ModuleRunner& runner)
      : options_(options), runner_(runner) {}

  int Run();

 private:
  void Load();
  void Draw();
  void DrawList();
  void Move(int step);
  bool HandleKey(Key key);  // false: leave
  void ModulesMenu();
  void PrinterSetupMenu();
  void StartModule(int which);
  void Message(std::string_view text);
  void ShowModuleOutput(const std::string& program, const std::vector<std::string>& lines);
  const ReportEntry* Current() const;

  // StartModule handles kLaser in its default branch, so a module added here needs a case of its
  // own there or it is started as the laser addenda.
  enum Module { kMarket, kMarketRecompute, kComments, kPrintComments, kLaser };

  const FormsOptions& options_;
  ModuleRunner& runner_;
  std::vector<ReportEntry> reports_;
  std::string load_error_;
  int current_ = 0;
  int first_shown_ = 0;
};

// The bar keeps its position, not its report: at index 4 of 5 reports, it drops to 2 when 3 are
// left. The inner max gives an empty list index 0 and keeps clamp's upper bound from falling below
// its lower one.
void FormsScreen::Load() {
  load_error_.clear();
  reports_ = ListReports(options_.data_dir, load_error_);
  current_ = std::clamp(current_, 0, std::max(0, int(reports_.size()) - 1));
}

void FormsScreen::Draw() {
  const Settings& s = settings();
  for (int r = 0; r < 24; ++r) ClearLine(r, s.TitleAttr);
  PutText(0, 0, s.TitleAttr, Centred("ZEB FORMS - RESIDENTIAL APPRAISAL REPORTS"));
  PutText(1, 0, s.TitleAttr, std::string(80, char(kLine)));
  PutText(2, 0, s.TitleAttr, " Data directory: " + Cell(DirectoryShown(options_.data_dir), 62));
  // The widths follow the rows of DrawList: file number from column 1, borrower from 12, address
  // from 39. Change both together.
  PutText(3, 0, s.TitleAttr,
          " " + Cell("File No.", 11) + Cell("Borrower", 27) + Cell("Property Address", 41));
  PutText(19, 0, s.TitleAttr, std::string(80, char(kLine)));
  PutText(20, 0, s.TitleAttr,
          Centred("F2-Market Data  Shift-F2-Recompute  F3-Extended Comments  F4-Print Comments"));
  PutText(21, 0, s.TitleAttr,
          Centred("F5-Laser Addendums   F6-Printer Setup   Enter-Menu   Esc-Quit"));
  PutText(22, 0, s.TitleAttr, std::string(80, char(kLine)));
  DrawList();
}

void FormsScreen::DrawList() {
  const Settings& s = settings();
  // Scrolls just far enough to keep first_shown_ <= current_ < first_shown_ + 14. With the bar
  // moved to index 14 and the list starting at 0, the start becomes 14 - 14 + 1 = 1.
  if (current_ < first_shown_) first_shown_ = current_;
  if (current_ >= first_shown_ + kListRows) first_shown_ = current_ - kListRows + 1;
  for (int i = 0; i < kListRows; ++i) {
    const int n = first_shown_ + i;
    std::string row;
    if (n < int(reports_.size())) {
      const ReportEntry& e = reports_[n];
      row = e.readable ? " " + Cell(e.file_number, 10) + " " + Cell(e.borrower, 26) + " " +
                             Cell(e.address, 41)
                       : " " + Cell(e.path + " (" + e.problem + ")", 79);
    } else if (n == 0) {
      row = load_error_.empty() ? " No reports (*.RPT) in this directory." : " " + load_error_;
    }
    row.resize(80, ' ');
    // An empty list still has current_ at 0; the second test keeps the bar off the message shown
    // in that row.
    PutText(kListTop + i, 0, n == current_ && n < int(reports_.size()) ? s.SelectAttr : s.FieldAttr,
            row);
  }
  SetCursor(26, 0);
}

// Steps past either end stop there, which lets Home and End pass the whole list size as the step.
// An empty list must return first, as clamp would get the bounds 0 and -1.
void FormsScreen::Move(int step) {
  if (reports_.empty()) return;
  current_ = std::clamp(current_ + step, 0, int(reports_.size()) - 1);
  DrawList();
}

// Null when the list is empty. The pointer looks into reports_ and is good only until the next
// Load.
const ReportEntry* FormsScreen::Current() const {
  if (current_ >= int(reports_.size())) return nullptr;
  return &reports_[current_];
}

void FormsScreen::Message(std::string_view text) {
  ShowMessageLine(std::string(text) + "  " + std::string(kPressAnyKey), settings().InputAttr);
}

// Checks the report, builds the command, runs it, then reloads and repaints before saying
// anything, so that a message stands over the current list. Each early return leaves the module
// unstarted and the list as it was.
void FormsScreen::StartModule(int which) {
  const ReportEntry* report = Current();
  if (!report) return Message("There is no report to work on in this directory.");
  if (!report->readable) return Message(report->path + ": " + report->problem + ".");
  ReportFiles files;
  files.report_path = report->path;
  files.phrase_path = PhraseTablePath(report->path);
  ModuleCommand command;
  switch (which) {
    case kMarket:
    case kMarketRecompute:
      // The recompute flag has the module recompute comparables 4-6 as it starts.
      command = MarketDataCommand(files, options_.directory_number, which == kMarketRecompute);
      break;
    case kComments:
    case kPrintComments:
      command = ExtendedCommentsCommand(
          files, options_.directory_number,
          which == kComments ? CommentMode::kEdit : CommentMode::kPrint, kCommentPage,
          kCommentField, false);
      break;
    default: {
      // `report_view` looks into this mapping, which therefore has to last until WriteMergeFile is
      // done. The merge file must be complete before the runner starts the module.
      SharedFile mapped;
      const MapStatus status = MapReportImage(report->path, 0, MapAccess::kReadOnly, mapped);
      if (status != MapStatus::kOk) return Message(MapStatusMessage(status, report->path));
      const std::string merge = options_.data_dir == "." ? "merge.dat"
                                                         : options_.data_dir + "/merge.dat";
      // Comparables 4-6 live in the market-data module's store, not in the
      // report: their merge lines come from the report's market record.
      const ConstReportView report_view = *ReportOf(mapped);
      // LoadMarketReport writes into the view it is given, so it gets a copy of the report; the
      // mapping is read-only. WriteMergeFile then takes both views, the report's own and the one
      // for comparables 4-6.
      ReportBuffer comps_4_to_6;
      std::copy(report_view.Bytes().begin(), report_view.Bytes().end(), comps_4_to_6.Bytes().begin());
      MarketTexts texts;
      LoadMarketReport(comps_4_to_6.View(), texts);
      const ConstReportView comps_view = std::as_const(comps_4_to_6).View();
      if (!WriteMergeFile(report_view, merge, &comps_view))
        return Message("Cannot write " + merge + ": the laser addenda need it.");
      command = LaserAddendumCommand(files, options_.directory_number);
    }
  }
  std::string error, output;
  const bool ran = runner_.Run(command, error, output);
  // This replaces reports_, so `report` must not be used from here on; `command` has its own life.
  // The module may have changed the reports, and it had the terminal, so both the list and the
  // whole screen are renewed.
  Load();
  Draw();
  if (!ran) return Message(error);
  const std::vector<std::string> lines = OutputLines(output);
  // Printing the comments ends the module at once: the line saying where
  // the job went is shown here, as the other print jobs leave theirs.
  if (which == kPrintComments && lines.size() == 1 && IsPrintedLine(lines[0])) {
    // Padding to 80 columns removes the rest of any earlier message on the row.
    return PutText(kMessageRow, 0, settings().FieldAttr, Cell(lines[0], 80));
  }
  ShowModuleOutput(command.program, lines);
}

// No lines show nothing, one goes to the message row after the program's name, and more open a
// window that waits for a key.
void FormsScreen::ShowModuleOutput(const std::string& program,
                                   const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  if (lines.size() == 1) return Message(program + ": " + lines[0]);
  // Several lines: a window over the list, the last lines when they are many.
  const Settings& s = settings();
  // Of 13 lines, the last 10 appear, indexes 3 to 12. The heading is on row 5, row 6 stays blank,
  // the lines start on row 7 and the prompt follows at 7 + shown: shown + 3 rows in all, the
  // height asked for.
  const int shown = std::min<int>(int(lines.size()), kOutputRows);
  WindowHandle window = OpenWindow(1, 5, 2, shown + 3, 76, s.BorderAttr, s.FieldAttr, false);
  if (!window) return;
  PutText(5, 3, s.FieldAttr, Cell(program + " ended with:", 74));
  for (int i = 0; i < shown; ++i)
    PutText(7 + i, 3, s.FieldAttr, Cell(lines[lines.size() - size_t(shown) + size_t(i)], 74));
  PutText(7 + shown, 3, s.FieldAttr, "Press any key...");
  GetKey();
  CloseWindow(window);
}

// PopupMenu is called once to open and choose and once more to close, with the same window handle.
// The menu is closed before anything starts, because StartModule and PrinterSetupMenu draw on the
// screen themselves.
void FormsScreen::ModulesMenu() {
  const MenuList menu = {{"Market Data Analysis   ", "Recompute Market Data  ",
                          "Extended Comments      ",
                          "Print Extended Comments", "Laser Addendums        ",
                          "Setup Printers         "},
                         " Modules "};
  static uint16_t selected = 0;
  WindowHandle window;
  const Key key = PopupMenu(8, 30, menu, selected, kMenuOpenDrawChoose, window, {}, true);
  PopupMenu(8, 30, menu, selected, kMenuClose, window, {}, true);
  // Choosing with Enter yields the item's first letter just as typing it does, so items need
  // different initials and each initial needs a case here.
  switch (key) {
    case 'M': return StartModule(kMarket);
    case 'R': return StartModule(kMarketRecompute);
    case 'E': return StartModule(kComments);
    case 'P': return StartModule(kPrintComments);
    case 'L': return StartModule(kLaser);
    case 'S': return PrinterSetupMenu();
    default: return;
  }
}

// Works by the index of the chosen item rather than its letter. The items are pushed in the order
// of kSetups, so `selected` finds the matching report id; both come from the one table and cannot
// drift apart.
void FormsScreen::PrinterSetupMenu() {
  struct Setup {
    const char* item;
    const char* report_id;
  };
  static constexpr Setup kSetups[] = {
      {"Full Comp Report    (20)       ", "20"},
      {"Comparables List    (21)       ", "21"},
      {"Extended Comments   (EXT_COMNT)", "EXT_COMNT"},
      {"Addendums, Laser    (ADDENDUM) ", "ADDENDUM"},
  };
  MenuList menu{{}, " Printer Setup "};
  for (const Setup& s : kSetups) menu.items.push_back(s.item);
  static uint16_t selected = 0;
  WindowHandle window;
  const Key key = PopupMenu(9, 24, menu, selected, kMenuOpenDrawChoose, window, {}, true);
  PopupMenu(9, 24, menu, selected, kMenuClose, window, {}, true);
  if (key == kEsc || key == 0) return;
  // The setup editor draws over the list, hence the full repaint after it.
  EditPrinterSetup("ZEB", kSetups[selected].report_id);
  Draw();
}

// Keys without a case are ignored and keep the loop going. A page is the 14 rows of the list: PgDn
// from index 3 of 40 reports goes to 17, and the list then starts at 4.
bool FormsScreen::HandleKey(Key key) {
  switch (key) {
    case kUp: Move(-1); return true;
    case kDown: Move(1); return true;
    case kPgUp: Move(-kListRows); return true;
    case kPgDn: Move(kListRows); return true;
    case kHome: Move(-int(reports_.size())); return true;
    case kEnd: Move(int(reports_.size())); return true;
    case kEnter: ModulesMenu(); return true;
    case kF2: StartModule(kMarket); return true;
    case ShiftFunctionKey(2): StartModule(kMarketRecompute); return true;
    case kF3: StartModule(kComments); return true;
    case kF4: StartModule(kPrintComments); return true;
    case kF5: StartModule(kLaser); return true;
    case kF6: PrinterSetupMenu(); return true;
    case kEsc: return false;
    default: return true;
  }
}

int FormsScreen::Run() {
  Load();
  Draw();
  while (HandleKey(GetKey())) {
  }
  ClearScreen();
  // Status 1 is returned after the user leaves, not at the failed read. With no report StartModule
  // returns before its Load, so an error from the first read is still in load_error_ here.
  return reports_.empty() && !load_error_.empty() ? 1 : 0;
}

}  // namespace

int RunFormsScreen(const FormsOptions& options, ModuleRunner& runner) {
  FormsScreen screen(options, runner);
  return screen.Run();
}

}  // namespace zeb
