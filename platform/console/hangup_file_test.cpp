#include "platform/console/hangup_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/console/terminal_signals.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::span<const uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A program ended by SIGHUP or SIGTERM leaves the file it prepared last,
// whole; one ended by another signal, or with nothing prepared, leaves none.
TEST(HangupFileTest, EndingSignalsWriteWhatWasPreparedLast) {
  const std::string path = (fs::temp_directory_path() / ("hangup_" + std::to_string(::getpid()))).string();
  struct Case {
    int signal_number;
    bool prepared;
    std::string file;
  } cases[] = {{SIGHUP, true, "second"}, {SIGTERM, true, "second"}, {SIGINT, true, ""}, {SIGHUP, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signal_number);
    fs::remove(path);
    const pid_t pid = ::fork();
    if (pid == 0) {
      termios modes{};
      ArmTerminalSignals(::open("/dev/null", O_WRONLY), modes);
      SetHangupFile(path, Bytes("first"));
      SetHangupFile(path, Bytes("second"));
      if (!c.prepared) ClearHangupFile();
      ::raise(c.signal_number);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal_number) << status;
    EXPECT_EQ(fs::exists(path) ? Read(path) : "", c.file);
    EXPECT_FALSE(fs::exists(path + "." + std::to_string(pid) + ".tmp"));
  }
  fs::remove(path);
}

// A link (or a FIFO) planted under the temporary name is never written
// through: the file is made afresh, and the link's target is left as it was.
TEST(HangupFileTest, ALinkUnderTheTemporaryNameIsNotFollowed) {
  const std::string path = (fs::temp_directory_path() / ("hangup_link_" + std::to_string(::getpid()))).string();
  const std::string victim = path + ".victim";
  const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, temp);
  SetHangupFile(path, Bytes("kept"));
  EXPECT_TRUE(WriteHangupFileNow());
  ClearHangupFile();
  EXPECT_EQ(Read(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(Read(path), "kept");
  for (const std::string& name : {path, victim, temp}) fs::remove(name);
}

}  // namespace
}  // namespace zeb
