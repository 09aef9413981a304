// The laser module's start-up and main screen keys.
#include "laser/laser_module.h"

#include <cstdlib>

#include "kit/screen/dates.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "kit/services/init_file.h"
#include "kit/services/init_settings.h"
#include "kit/services/printer_control.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"
#include "kit/services/printer_setup_screen.h"
#include "laser/addenda_menu.h"
#include "laser/addenda_run_printer.h"
#include "laser/font_download.h"
#include "laser/main_screen.h"
#include "laser/plain_heading_page.h"
#include "laser/setup_printer.h"
#include "platform/dos/data_file.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/printer_stream.h"

namespace zeb {
namespace {

constexpr const char* kProductCode = "ZEB";
constexpr const char* kSetupIdentifier = "ADDENDUM";

// The host path of a template or text the pages read; empty when there is
// none that can be read, with the reason noted when something else stands
// in its place (a directory, a FIFO, a file the user may not read).
std::string ReadablePath(const std::string& dos_name, AddendumFiles& files) {
  const std::string path = HostPath(dos_name);
  const DataFileStatus status = CheckDataFile(path);
  if (status == DataFileStatus::kOk) return path;
  if (status != DataFileStatus::kNotFound)
    files.problems.push_back(path + ": " + std::string(DataFileProblem(status)));
  return {};
}

AddendumFiles FindAddendumFiles() {
  AddendumFiles files;
  files.title_template = ReadablePath(DataPath("zebtitle.tpl", true), files);
  files.letter_template = ReadablePath(DataPath("zeblettr.tpl", true), files);
  files.comp_template = ReadablePath(DataPath("zebcomp.tpl", true), files);
  // The certification text and the user's title form are looked for in
  // the current directory only.
  files.certification = ReadablePath("ZEBCERT.DAT", files);
  files.custom_form = DosFileExists("custom.frm");
  return files;
}

}  // namespace

LaserCommandLine ParseLaserCommandLine(int argc, const char* const* argv) {
  LaserCommandLine line;
  if (argc > 1) line.product_code = argv[1];
  if (argc > 2) line.directory_number = int32_t(std::strtol(argv[2], nullptr, 10));
  if (argc > 3) line.report_path = argv[3];
  return line;
}

bool LaserModule::Start(const LaserCommandLine& command_line) {
  report_path_ = command_line.report_path;
  today_ = TodayDate();
  DirectoryNumber = command_line.directory_number;
  ReadLaserInitFileOrExit(command_line.product_code);
  if (!MergeTable::Read(HostPath(DataPath("merge.dat", false)), merge_)) return false;
  heading_ = HeadingFromMerge(merge_);
  report_status_ = MapReportImage(report_path_, 0, MapAccess::kReadOnly, report_file_);
  templates_ = std::make_unique<TemplateInterpreter>(merge_, report_file_.Bytes());
  files_ = FindAddendumFiles();
  return true;
}

void LaserModule::Run() {
  DetectVideoMode();
  if (report_status_ != MapStatus::kOk) {
    DrawMainScreen(heading_);
    ShowMessageLine(MapStatusMessage(report_status_, report_path_) +
                        "; the pages print no report data.  Press any key...",
                    settings().InputAttr);
  }
  for (const std::string& problem : files_.problems) {
    DrawMainScreen(heading_);
    ShowMessageLine(problem + "; its page is not printed.  Press any key...", settings().InputAttr);
  }
  RunMainScreen(heading_, {[this] { PrinterSetupKey(); }, [this] { LoadFontsKey(); },
                           [this] { PrintKey(); }});
}

void LaserModule::PrinterSetupKey() { EditPrinterSetup(kProductCode, kSetupIdentifier); }

void LaserModule::LoadFontsKey() {
  RetrievePrinterSetup(kProductCode, kSetupIdentifier);
  if (PrintsToPdf(printer_setup().Device())) {
    // A PDF printer has no memory to load: it reads the files at every job.
    ShowMessageLine("The PDF printer loads these fonts and forms with every job.  Press any key...",
                    settings().InputAttr);
    return;
  }
  SetupPrinter printer;
  DownloadFontsAndForms(printer);
  ShowPrintOutcome();
}

void LaserModule::PrintKey() {
  RetrievePrinterSetup(kProductCode, kSetupIdentifier);
  const PrinterSetup& setup = printer_setup();
  if (FindNoCase(setup.PrinterName(), "laser") == 0) {
    SetupPrinter printer;
    PrintPlainHeadingPage(printer, heading_, setup.LeftMargin(), setup.PageLength());
    ShowPrintOutcome();
    return;
  }
  AddendumJob job{merge_,  heading_, report_file_.Bytes(), today_, init_settings().PhotoLayout,
                  *templates_, files_};
  {
    AddendaRunPrinter printer;  // the run's job ends with it
    LaserAddendumsMenu(printer, job, captions_);
  }
  ShowPrintOutcome();
}

}  // namespace zeb
