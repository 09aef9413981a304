/*
 * Checks the order in which DownloadFontsAndForms shows its messages and sends its files. The
 * first test records the calls on a fake printer together with the screen text at each copy. The
 * second runs SetupPrinter on real files in a temporary directory and looks at what had been sent
 * whenever the console was observed.
 */
#include "laser/font_download.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/printer_setup.h"
#include "laser/printer_output.h"
#include "laser/setup_printer.h"
#include "platform/console/headless_console.h"
#include "platform/console/watching_console.h"
#include "platform/dos/printer_stream.h"

namespace zeb {
namespace {

// Shows the message line at the moment each pattern is copied.
class WatchingPrinter final : public LaserPrinter {
 public:
  // Keeps a reference, so the console must outlive the printer.
  explicit WatchingPrinter(HeadlessConsole& console) : console_(console) {}
  void Write(std::string_view) override {}
  void Flush() override {}
  void Initialize() override { log_ += "<init>"; }
  void Reset() override { log_ += "<reset>"; }
  void WaitAfterPage() override {}
  void CopyFiles(std::string_view pattern) override {
    // Both messages are exactly 16 characters long, so 16 columns hold the whole text and nothing
    // beside it.
    log_ += "[" + console_.Text(23, 0, 16) + "]" + std::string(pattern);
  }
  std::string log_;

 private:
  HeadlessConsole& console_;
};

TEST(FontDownloadTest, FontsThenFormsWithTheirMessages) {
  ResetSettings();
  HeadlessConsole console("");
  UseConsole(console);
  WatchingPrinter printer(console);
  DownloadFontsAndForms(printer);
  EXPECT_EQ(printer.log_, "<init>[Loading fonts...]*.fnt[Loading forms...]*.frm<reset>");
  EXPECT_EQ(console.Text(23, 0, 16), std::string(16, ' '));
  EXPECT_EQ(console.Attr(23, 0), settings().TitleAttr);
}

// On the real printer the message is on the screen before its files go.
TEST(FontDownloadTest, EachMessageIsShownBeforeItsFilesAreSent) {
  ResetSettings();
  const std::filesystem::path old_dir = std::filesystem::current_path();
  std::string dir = (std::filesystem::temp_directory_path() / "zebfonts-XXXXXX").string();
  // mkdtemp writes the final name into dir itself. A failure here leaves the test before the
  // working directory has been changed.
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  // The copy patterns carry no directory, so the files are looked for in the current one.
  std::filesystem::current_path(dir);
  std::ofstream("A.FNT") << "<font>";
  std::ofstream("B.FRM") << "<form>";
  {
    ScopedPrinterCapture capture;
    printer_setup() = DefaultPrinterSetup("ADDENDUM");
    // The callback needs the console that is still being constructed, so it goes through this
    // pointer, which must be set before the callback first runs.
    HeadlessConsole* self = nullptr;
    WatchingConsole console([&] { return self->Text(23, 0, 16) + "|" + capture.Bytes(); });
    self = &console;
    SetupPrinter printer;
    DownloadFontsAndForms(printer);
    const std::vector<std::string>& seen = console.Seen();
    // Nothing after the bar means that no byte had been sent when the message appeared. The next
    // check expects the font's bytes, but not yet the form's.
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Loading fonts...|"), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), "Loading forms...|<font>"), seen.end());
    EXPECT_EQ(capture.Bytes(), "<font><form>");
  }
  std::filesystem::current_path(old_dir);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zeb
