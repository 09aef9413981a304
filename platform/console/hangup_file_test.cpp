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

// Stations hanging up one after another on one file each keep their own:
// the first under the name, the next ones beside it, none replaced.
TEST(HangupFileTest, LaterHangupsKeepTheirsBesideTheFirst) {
  const std::string path = (fs::temp_directory_path() / ("hangup_two_" + std::to_string(::getpid()))).string();
  const std::string texts[] = {"first station", "second station", "third station"};
  for (const std::string& text : texts) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      termios modes{};
      ArmTerminalSignals(::open("/dev/null", O_WRONLY), modes);
      SetHangupFile(path, Bytes(text));
      ::raise(SIGHUP);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  }
  EXPECT_EQ(Read(path), "first station");
  EXPECT_EQ(Read(path + ".2"), "second station");
  EXPECT_EQ(Read(path + ".3"), "third station");
  for (const char* name : {"", ".2", ".3"}) fs::remove(path + name);
}

HeldFile Held(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  HeldFile held = HeldFileOf(path, fd);
  ::close(fd);
  return held;
}

// The files a process took over are replaced by what it writes (the first)
// or removed (the others), but only while their names still hold them: a
// file another station put there meanwhile stays as it is.
TEST(HangupFileTest, HeldFilesAreReplacedOnlyWhileStillThere) {
  const std::string path = (fs::temp_directory_path() / ("hangup_held_" + std::to_string(::getpid()))).string();
  std::ofstream(path) << "taken over";
  std::ofstream(path + ".2") << "taken over too";
  const HeldFile held[] = {Held(path), Held(path + ".2")};
  SetHangupFile(path, Bytes("all of it"), held);
  EXPECT_TRUE(WriteHangupFileNow());
  EXPECT_EQ(Read(path), "all of it");
  EXPECT_FALSE(fs::exists(path + ".2"));

  // Another station set the held file aside and a third one's hang-up
  // wrote a new file under the name.
  const HeldFile again[] = {Held(path)};
  fs::rename(path, path + ".old");
  std::ofstream(path) << "another station's";
  SetHangupFile(path, Bytes("mine"), again);
  EXPECT_TRUE(WriteHangupFileNow());
  ClearHangupFile();
  EXPECT_EQ(Read(path), "another station's");
  EXPECT_EQ(Read(path + ".2"), "mine");
  EXPECT_EQ(Read(path + ".old"), "all of it");
  RemoveHeldFile(again[0]);
  EXPECT_EQ(Read(path), "another station's");
  for (const char* name : {"", ".2", ".old"}) fs::remove(path + name);
}

}  // namespace
}  // namespace zeb
