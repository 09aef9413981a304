// Work that may block shows what the program wrote before it starts: the
// console notes, each time it is shown, how far the work had got by then.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/console/watching_console.h"
#include "platform/dos/clock.h"
#include "platform/dos/printer_stream.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

using Seen = std::vector<std::string>;

TEST(PendingOutputTest, PrintJobShowsTheScreenBeforeEachWriteAndItsEnd) {
  PrinterStream stream;
  std::string prn;
  stream.CapturePrnInto(&prn);
  {
    WatchingConsole console([&] { return std::to_string(prn.size()); });
    EXPECT_EQ(stream.Write("abc"), PrintStatus::kOk);
    EXPECT_EQ(stream.Write("de"), PrintStatus::kOk);
    EXPECT_EQ(stream.ReopenOnPrn(), PrintStatus::kOk);
    EXPECT_EQ(console.Seen(), (Seen{"0", "3", "5"}));
  }
  // With no console in use there is nothing to show.
  EXPECT_EQ(stream.Write("f"), PrintStatus::kOk);
  EXPECT_EQ(prn, "abcdef");
}

TEST(PendingOutputTest, DeviceIsOpenedOnlyOnceTheScreenIsShown) {
  std::string dir = (fs::temp_directory_path() / "zebpending-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  ::setenv("ZEB_DRIVE_C", dir.c_str(), 1);
  const fs::path device = fs::path(dir) / "OUT.PRN";
  {
    PrinterStream stream;
    WatchingConsole console([&] { return fs::exists(device) ? "open" : "not yet"; });
    EXPECT_EQ(stream.ReopenOnDevice("C:\\OUT.PRN"), PrintStatus::kOk);
    EXPECT_EQ(console.Seen(), (Seen{"not yet"}));
  }
  ::unsetenv("ZEB_DRIVE_C");
  fs::remove_all(dir);
}

TEST(PendingOutputTest, PauseShowsTheScreenBeforeItWaits) {
  FakeClock clock;
  WatchingConsole console([&] { return std::to_string(clock.Pauses()); });
  clock.Pause();
  clock.Pause();
  EXPECT_EQ(console.Seen(), (Seen{"0", "1"}));
}

}  // namespace
}  // namespace zeb
