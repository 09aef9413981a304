#include "laser/font_download.h"

#include <gtest/gtest.h>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "laser/printer_output.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

// Shows the message line at the moment each pattern is copied.
class WatchingPrinter final : public LaserPrinter {
 public:
  explicit WatchingPrinter(HeadlessConsole& console) : console_(console) {}
  void Write(std::string_view) override {}
  void Flush() override {}
  void Initialize() override { log_ += "<init>"; }
  void Reset() override { log_ += "<reset>"; }
  void WaitAfterPage() override {}
  void CopyFiles(std::string_view pattern) override {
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

}  // namespace
}  // namespace zeb
