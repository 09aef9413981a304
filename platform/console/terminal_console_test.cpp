/*
 * Drives the console over a pseudo-terminal pair: the slave end serves it as both input and
 * output, while the test writes keystrokes to the master end and reads back what was sent. SetUp
 * records the slave's modes before a console exists, so a later test can compare them with what is
 * left after closing. Each fixture test opens its own console, which its unique_ptr destroys
 * before TearDown closes the descriptors. Signal handlers belong to the whole process, so the
 * signal test also checks and restores state outside the fixture.
 */
#include "platform/console/terminal_console.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zeb {
namespace {

// The console on a pseudo-terminal: the test types on the other side and
// reads what the console wrote.
class TerminalConsoleTest : public testing::Test {
 protected:
  // TERM is fixed here because exact byte sequences are expected below, and they come from the
  // xterm-256color entry, not from the terminal the tests are run in.
  void SetUp() override {
    winsize size{};
    size.ws_row = kScreenRows;
    size.ws_col = kScreenCols;
    ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
    setenv("TERM", "xterm-256color", 1);
    setenv("ZEB_ESC_DELAY_MS", "20", 1);
  }
  void TearDown() override {
    close(slave_);
    close(master_);
  }

  std::unique_ptr<TerminalConsole> Open() {
    std::string error;
    std::unique_ptr<TerminalConsole> console = TerminalConsole::Open(error, slave_, slave_);
    EXPECT_TRUE(console) << error;
    return console;
  }
  // Bytes go into the master end and become the console's input; the assertion also catches a
  // short write, which would cut a key sequence.
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // What the console wrote until the terminal side has been quiet a while.
  std::string Output() {
    std::string out;
    char buffer[4096];
    pollfd fd = {master_, POLLIN, 0};
    // Each read starts a new 100 ms wait, so output arriving in several pieces is collected whole.
    // An empty result means that nothing came for 100 ms.
    while (poll(&fd, 1, 100) > 0) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, size_t(n));
    }
    return out;
  }

  int master_ = -1, slave_ = -1;
  termios before_{};
};

TEST_F(TerminalConsoleTest, DecodesTypedKeysAndALoneEsc) {
  std::unique_ptr<TerminalConsole> console = Open();
  ASSERT_TRUE(console);
  EXPECT_FALSE(console->KeyWaiting());
  // In order: ESC O P for F1, a plain letter, byte 3, ESC [ 1 ; 5 D for Ctrl-Left, and an ESC with
  // nothing after it. The ESC has to come last, since following bytes could be taken as the rest
  // of its sequence.
  Type("\x1BOPa\x03\x1B[1;5D\x1B");
  EXPECT_TRUE(console->KeyWaiting());
  EXPECT_EQ(console->ReadKey(), kF1);
  EXPECT_EQ(console->ReadKey(), Key('a'));
  EXPECT_EQ(console->ReadKey(), Key(0x0003));  // Ctrl-C is a key, not a signal
  EXPECT_EQ(console->ReadKey(), kCtrlLeft);
  EXPECT_EQ(console->ReadKey(), kEsc);
  // The unknown sequence must be swallowed whole, leaving no '9' or '~' behind as keys. The three
  // bytes after it are UTF-8 for U+2554, which is 0xC9 in code page 437.
  Type("\x1B[99~\xE2\x95\x94");  // an unknown key, then a glyph typed
  EXPECT_EQ(console->ReadKey(), Key(0xC9));
}

TEST_F(TerminalConsoleTest, AnswersOfTheTerminalAreNoKeysHoweverTheyArrive) {
  std::unique_ptr<TerminalConsole> console = Open();
  ASSERT_TRUE(console);
  Type("\x1B]11;rgb:0000/");  // a colour answer cut in two reads
  // Input bytes are pending here, but they are only the start of an answer, so no key may be
  // reported.
  EXPECT_FALSE(console->KeyWaiting());
  Type("0000/0000\x1B\\\x1BP1$r0m\x1B\\a");
  EXPECT_EQ(console->ReadKey(), Key('a'));
  EXPECT_FALSE(console->KeyWaiting());
}

TEST_F(TerminalConsoleTest, KeysOfThePcKeyboardGiveTheirCodes) {
  std::unique_ptr<TerminalConsole> console = Open();
  ASSERT_TRUE(console);
  struct Case { std::string bytes; Key key; };
  // Character keys have their code in the low byte and zero above; the others have a scan code in
  // the high byte and zero below. The number after ';' is the modifier: 2 is Shift, 3 Alt, 5 Ctrl.
  // So F10 is 0x4400 and Ctrl-F10, ESC [ 21 ; 5 ~, is 0x6700.
  const Case kCases[] = {
      {"\r", 0x000D},          {"\x7F", 0x0008},        {"\t", 0x0009},
      {"\x1B[Z", 0x0F00},      {"\x1B[21~", 0x4400},    {"\x1B[1;2P", 0x5400},
      {"\x1B[21;5~", 0x6700},  {"\x1B[1;3P", 0x6800},   {"\x1B[H", 0x4700},
      {"\x1B[A", 0x4800},      {"\x1B[5~", 0x4900},     {"\x1B[D", 0x4B00},
      {"\x1B[C", 0x4D00},      {"\x1B[F", 0x4F00},      {"\x1B[B", 0x5000},
      {"\x1B[6~", 0x5100},     {"\x1B[2~", 0x5200},     {"\x1B[3~", 0x5300},
      {"\x1B[1;5C", 0x7400},   {"\x1B[1;5F", 0x7500},   {"A", 0x0041},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    Type(c.bytes);
    EXPECT_TRUE(console->KeyWaiting());
    EXPECT_EQ(console->ReadKey(), c.key);
    // Shows that the whole sequence was consumed, so a leftover byte cannot be mistaken for the
    // next case's key.
    EXPECT_FALSE(console->KeyWaiting());
  }
}

TEST_F(TerminalConsoleTest, SendsGlyphsAndOnlyWhatChanged) {
  std::unique_ptr<TerminalConsole> console = Open();
  ASSERT_TRUE(console);
  // Discards what opening the console wrote, so that the next reading holds only what Present
  // sends.
  Output();
  console->Cells()[Console::Offset(3, 10)] = 0xC9;
  console->Cells()[Console::Offset(3, 10) + 1] = 0x1E;
  console->Present();
  const std::string first = Output();
  EXPECT_NE(first.find("\xE2\x95\x94"), std::string::npos);  // ╔
  console->Present();
  EXPECT_EQ(Output(), "");
  // A key typed into a cell: where it is, one SGR for its colours and the
  // glyph, which leaves the cursor after it; nothing put back.
  console->Cells()[Console::Offset(3, 11)] = 'A';
  console->Cells()[Console::Offset(3, 11) + 1] = 0x4F;
  console->SetCursor(3, 12);
  console->Present();
  // Rows and columns count from 1 on the terminal, so cell (3, 11) becomes 4;12. Attribute 0x4F is
  // bright white on red: colour 15 gives 97 and colour 1 gives 41. No move follows the glyph,
  // because the cursor already stands at (3, 12).
  EXPECT_EQ(Output(), "\x1b[4;12H\x1b[97;41mA");
  console->SetCursor(5, 7);  // a cursor move alone is a change too
  console->Present();
  EXPECT_NE(Output(), "");
  console->SetCursor(5, 8);
  console->Present();
  EXPECT_NE(Output(), "");
}

TEST_F(TerminalConsoleTest, OnlyOneAtATimeAndModesComeBack) {
  {
    std::unique_ptr<TerminalConsole> console = Open();
    ASSERT_TRUE(console);
    std::string error;
    // The first console is still alive, so a second one is refused even on the same descriptors,
    // and the reason must be filled in.
    EXPECT_FALSE(TerminalConsole::Open(error, slave_, slave_));
    EXPECT_FALSE(error.empty());
    termios raw{};
    ASSERT_EQ(tcgetattr(slave_, &raw), 0);
    // With ISIG off, Ctrl-C arrives as byte 3 instead of raising SIGINT; without ICANON, keys
    // arrive before Enter.
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
  }
  termios after{};
  // Read after the inner block has destroyed the console, which is what puts the modes back.
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_EQ(after.c_lflag, before_.c_lflag);
  EXPECT_EQ(after.c_iflag, before_.c_iflag);
  EXPECT_EQ(after.c_oflag, before_.c_oflag);
}

// Returns the current handler of a signal; a null new action makes sigaction report without
// changing anything.
void (*HandlerOf(int signal_number))(int) {
  struct sigaction now {};
  sigaction(signal_number, nullptr, &now);
  return now.sa_handler;
}

TEST_F(TerminalConsoleTest, CatchesTheEndingSignalsButNotOnesTheProgramIgnores) {
  constexpr int kCaught[] = {SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE,
                             SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF};
  // Has to precede Open, because arming looks at the disposition found at that moment to decide
  // whether a signal stays ignored.
  signal(SIGUSR2, SIG_IGN);
  {
    std::unique_ptr<TerminalConsole> console = Open();
    ASSERT_TRUE(console);
    for (const int s : kCaught) {
      SCOPED_TRACE(strsignal(s));
      EXPECT_NE(HandlerOf(s), SIG_DFL);
      EXPECT_NE(HandlerOf(s), SIG_IGN);
    }
    EXPECT_EQ(HandlerOf(SIGUSR2), SIG_IGN);
  }
  for (const int s : kCaught) EXPECT_EQ(HandlerOf(s), SIG_DFL) << strsignal(s);
  EXPECT_EQ(HandlerOf(SIGUSR2), SIG_IGN);
  // The disposition outlives this test, so the default is put back for those that run after it in
  // the same process.
  signal(SIGUSR2, SIG_DFL);
}

// Pipe ends are valid descriptors but no terminals, so the refusal comes from the kind of
// descriptor, not from a bad one.
TEST(TerminalConsoleOpenTest, RefusesWhatIsNotATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string error;
  EXPECT_FALSE(TerminalConsole::Open(error, fds[0], fds[1]));
  EXPECT_EQ(error, "standard input and output must be a terminal");
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace zeb
