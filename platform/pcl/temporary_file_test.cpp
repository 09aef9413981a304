/*
 * Checks what is left on disk after a temporary file is committed, given up, cut short by a signal
 * or refused its name. The signal cases run in a forked child, because the signal ends the
 * process; the parent reads the outcome from the wait status and then looks for the file.
 */
#include "platform/pcl/temporary_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/pcl/pcl_test_support.h"

namespace zeb::pcl {
namespace {

// lstat looks at the name itself, so a link whose target is missing still counts as existing.
bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

TEST(TemporaryFileTest, CommittedIsRenamedGivenUpIsRemoved) {
  const std::string target = test::TempPath("target"), part = target + ".part";
  {
    TemporaryFile file(part);
    ASSERT_GE(file.fd(), 0) << file.error();
    ASSERT_EQ(::write(file.fd(), "x", 1), 1);
    ASSERT_TRUE(file.Commit(target)) << file.error();
  }
  EXPECT_TRUE(Exists(target));
  EXPECT_FALSE(Exists(part));
  {
    TemporaryFile file(part);
    ASSERT_GE(file.fd(), 0);
  }
  EXPECT_FALSE(Exists(part));
  std::remove(target.c_str());
}

// A child makes the file and is ended by a signal while it is open: the
// file is gone, and the handler the child had before still ran.
TEST(TemporaryFileTest, AnEndingSignalRemovesTheFileAndPassesTheSignalOn) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    for (const bool own_handler : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(signal_number)) + (own_handler ? ", own handler" : ""));
      const std::string part = test::TempPath("signalled.part");
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        if (own_handler) {
          struct sigaction action {};
          // Installed before the TemporaryFile is made, since its constructor saves the handler it
          // finds and passes the signal to that one. The exit code 7 shows that it ran.
          action.sa_handler = [](int) { ::_exit(7); };
          sigaction(signal_number, &action, nullptr);
        } else {
          // Undoes an inherited "ignore", under which the signal would not end the child and it
          // would exit with 4.
          signal(signal_number, SIG_DFL);
        }
        TemporaryFile file(part);
        // _exit runs no destructors, so once the file is made its removal has to come from the
        // signal handler.
        if (file.fd() < 0) ::_exit(3);
        ::raise(signal_number);
        ::_exit(4);  // not reached: the signal ends the child
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (own_handler) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 7);
      } else {
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal_number);
      }
      EXPECT_FALSE(Exists(part));
      std::remove(part.c_str());
    }
  }
}

TEST(TemporaryFileTest, AFileOrLinkOfSomeoneElseAtTheNameIsLeftAlone) {
  const std::string part = test::TempPath("taken.part"), other = test::TempPath("other");
  // The link's target does not exist, so an open that followed the link would create it and show
  // up below.
  ASSERT_EQ(::symlink(other.c_str(), part.c_str()), 0);
  {
    TemporaryFile file(part);
    EXPECT_LT(file.fd(), 0);
    EXPECT_NE(file.error().find(part), std::string::npos);
  }
  EXPECT_TRUE(Exists(part)) << "not ours to remove";
  EXPECT_FALSE(Exists(other)) << "nothing made through the link";
  std::remove(part.c_str());
}

}  // namespace
}  // namespace zeb::pcl
