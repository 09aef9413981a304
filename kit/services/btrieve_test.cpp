/*
 * Exercises the Btrieve-style calls and BtrieveFile against real files in a temporary directory,
 * with test consoles standing in for the screen and keyboard. The main subject is what the user
 * sees: an accepted status must pass silently, while another one appears on row 24, waits for a
 * key and leaves the screen as it was. The consoles supply scripted keys and record what was
 * displayed, so a test can check both the text and the number of keys used. The remaining tests
 * follow data through insert, lookup, position and delete.
 */
#include "kit/services/btrieve.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kit/screen/video.h"
#include "kit/services/btrieve_file.h"
#include "platform/console/headless_console.h"
#include "platform/console/recording_console.h"
#include "platform/console/watching_console.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// Remembers row 24 as it was while a key was awaited.
class RowWatchingConsole : public HeadlessConsole {
 public:
  explicit RowWatchingConsole(std::string_view keys) : HeadlessConsole(keys) {}
  // The row is copied before the base class takes the key, because the message is gone once the
  // call returns. `shown` therefore stays empty as long as no key is awaited, which is how the
  // tests prove silence.
  Key ReadKey() override {
    shown = Text(24, 0, 80);
    shown_attr = Attr(24, 0);
    return HeadlessConsole::ReadKey();
  }
  std::string shown;
  uint8_t shown_attr = 0;
};

// Gives each test an empty directory named after the process id, so that test processes running
// side by side do not share files. Row 24 starts with a known text in attribute 0x1E, to be found
// again after a message, and the console holds a single key, enough for one error line.
class BtrieveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseConsole(console_);
    PutText(24, 0, 0x1E, "message line");
    dir_ = fs::temp_directory_path() / ("btrieve_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Name(const char* name) { return (dir_ / name).string(); }
  RowWatchingConsole console_{"{Enter}"};
  fs::path dir_;
};

TEST_F(BtrieveTest, AcceptedStatusReturnsSilently) {
  ASSERT_EQ(BtrieveFile::Create(Name("ZEBPSU.DAT"), testing::PrinterSetupSpec()), kOk);
  BtrieveFile file;
  ASSERT_EQ(file.Open(Name("zebpsu.dat")), kOk);  // the name is case-blind
  std::string key = "MISSING ";
  std::array<uint8_t, 206> record{};
  uint16_t length = 0;
  // Status 4 is in the accepted list, so the call must return it without touching row 24 or using
  // up the Enter key.
  EXPECT_EQ(file.Get(kGetEqual, 0, key, record, length, "\x04"), kKeyNotFound);
  EXPECT_EQ(console_.shown, "");
  EXPECT_EQ(console_.KeysLeft(), 1u);
}

TEST_F(BtrieveTest, UnexpectedStatusIsShownThenRowIsRestored) {
  ASSERT_EQ(BtrieveFile::Create(Name("ZEBPSU.DAT"), testing::PrinterSetupSpec()), kOk);
  BtrieveFile file;
  ASSERT_EQ(file.Open(Name("ZEBPSU.DAT")), kOk);
  std::string key = "MISSING ";
  std::array<uint8_t, 206> record{};
  uint16_t length = 0;
  EXPECT_EQ(file.Get(kGetEqual, 0, key, record, length), kKeyNotFound);
  // The message is 55 characters long; the 25 blanks bring it to 80 and show that nothing of the
  // old row remained beside it.
  EXPECT_EQ(console_.shown, "Error on Btrieve Call error code = 4.  Press any key..." + std::string(25, ' '));
  EXPECT_EQ(console_.shown_attr, 0x70);
  EXPECT_EQ(console_.KeysLeft(), 0u);
  EXPECT_EQ(console_.Text(24, 0, 12), "message line");
  EXPECT_EQ(console_.Attr(24, 0), 0x1E);
}

TEST_F(BtrieveTest, OpenOfMissingFileWithTwelveAcceptedIsSilent) {
  std::array<uint8_t, kPositionBlockSize> block{};
  // The name is followed by a blank and more text, with no NUL in the span. The answer must still
  // be the plain status for a missing file.
  std::string key = Name("NOFILE.DAT") + " owner";
  uint16_t length = 0;
  EXPECT_EQ(BtrieveOp(kOpen, block, {}, length,
                      {reinterpret_cast<uint8_t*>(key.data()), key.size()}, 0, "\x0C"),
            kFileNotFound);
  EXPECT_EQ(console_.shown, "");
}

TEST_F(BtrieveTest, LookupTextReadsTheTextOfAKindAndIndex) {
  // Two words of key, then the text, as the list files hold them.
  const std::vector<uint8_t> spec = CreateBufferBuilder(4, 512, kVariableLength).Key({{1, 4, 0}}).Bytes();
  ASSERT_EQ(BtrieveFile::Create(Name("ZEBsetup.dat"), spec), kOk);
  BtrieveFile file;
  ASSERT_EQ(file.Open(Name("ZEBSETUP.DAT")), kOk);
  // A failed ASSERT inside the lambda leaves only the lambda, so the test would go on to the
  // lookups.
  auto add = [&](uint16_t kind, uint16_t index, std::string text) {
    std::vector<uint8_t> rec(4);
    StoreU16(&rec[0], kind);
    StoreU16(&rec[2], index);
    rec.insert(rec.end(), text.begin(), text.end());
    rec.push_back(0);
    ASSERT_EQ(file.Insert(rec), kOk);
  };
  add(1, 0, "Main comps");
  add(1, 1, "");
  add(2, 0, std::string(150, 'n'));  // longer than the 104-byte buffer: status 22
  struct Case { uint16_t kind, index; int length; Status status; std::string text; };
  // The same record read with room for 4 characters gives "Main". Kind 1, index 1 exists but has
  // an empty text, and it must answer just like index 2, which was not added. The last record
  // takes 4 + 150 + 1 = 155 bytes, so it does not fit the buffer, yet the lookup must still
  // succeed with the 39 characters asked for.
  const Case cases[] = {{1, 0, 19, kOk, "Main comps"}, {1, 0, 4, kOk, "Main"},
                        {1, 1, 19, kKeyNotFound, ""},  {1, 2, 19, kKeyNotFound, ""},
                        {2, 0, 39, kOk, std::string(39, 'n')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "," + std::to_string(c.index));
    std::string text;
    EXPECT_EQ(LookupText(file.position_block(), text, c.kind, c.index, c.length), c.status);
    EXPECT_EQ(text, c.text);
  }
  EXPECT_EQ(console_.shown, "");
}

TEST_F(BtrieveTest, EveryCallShowsTheScreenBeforeItRuns) {
  const std::string name = Name("ZEBPSU.DAT");
  // The callback reports whether the file exists at the moment the screen is shown. A first entry
  // of "no file" thus proves that the display came before Create did its work.
  WatchingConsole shown([&] { return fs::exists(name) ? "file" : "no file"; });
  ASSERT_EQ(BtrieveFile::Create(name, testing::PrinterSetupSpec()), kOk);
  ASSERT_FALSE(shown.Seen().empty());
  EXPECT_EQ(shown.Seen().front(), "no file");
  BtrieveFile file;
  // Counted after Create, so that the difference belongs to Open alone: it must show the screen
  // exactly once.
  const size_t before_open = shown.Seen().size();
  ASSERT_EQ(file.Open(name), kOk);
  EXPECT_EQ(shown.Seen().size(), before_open + 1);
}

TEST(BtrieveErrorTest, StatusesAUserCanCauseAreExplainedAfterTheKeyPress) {
  struct Case {
    Status status;
    std::string_view reason;  // empty: the error line alone
  };
  // Some reasons are only the beginning of the sentence, which is why the second line is checked
  // by its start and its end separately.
  constexpr Case kCases[] = {
      {kIoError, "The file is damaged"},
      {kFileNotFound, "The file was not found."},
      {kDiskFull, "The disk is full"},
      {kCreateError, "The file cannot be created"},
      {kNotRecordManagerFile, "The file is not a data file"},
      {kAccessDenied, "The file may not be written"},
      {kRecordInUse, "The record is in use by another station"},
      {kFileInUse, "The file is in use by another station"},
      {kKeyNotFound, ""},
      {kDuplicateKey, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.status);
    // Two keys, one for the error line and one for the reason that may follow it.
    RecordingConsole console("ab");
    UseConsole(console);
    // With a pattern in the cells, the comparison at the end of the loop catches any cell that was
    // not put back; a blank screen could hide one.
    console.FillWithPattern();
    const std::vector<uint8_t> before = console.AllCells();
    ShowBtrieveError(c.status, "ZEBCOMPS.DAT");
    const std::vector<std::string> lines = console.MessageLines();
    ASSERT_EQ(lines.size(), c.reason.empty() ? 1u : 2u);
    EXPECT_EQ(lines[0], "Error on Btrieve Call error code = " + std::to_string(c.status) +
                            ".  Press any key...");
    if (!c.reason.empty()) {
      EXPECT_TRUE(lines[1].starts_with("ZEBCOMPS.DAT: " + std::string(c.reason))) << lines[1];
      EXPECT_TRUE(lines[1].ends_with(".  Press any key...")) << lines[1];
      // Whole on row 24 beside the longest 8.3 name: never shortened to "...".
      EXPECT_EQ(lines[1].find("...  Press any key..."), std::string::npos) << lines[1];
      // Column 79 is the last of the row, so the message attribute must reach the full width.
      EXPECT_EQ(console.ShotAttr(1, 24, 79), 0x70);
    }
    EXPECT_EQ(console.AllCells(), before);
  }
}

// While a start holds a full disk back it is noted, not shown; any other
// status is shown, and so is a full disk once the start has ended.
TEST(BtrieveErrorTest, AFullDiskHeldBackIsNotedNotShown) {
  RecordingConsole console("abcdef");
  UseConsole(console);
  // Two holds are nested to show that the inner one keeps its note to itself: its End answers
  // true, the outer one's false.
  FullDiskHeldBack outer;
  {
    FullDiskHeldBack held;
    ShowBtrieveError(kFileNotFound, "ZEBXN.DAT");
    // A missing file has a reason, so it takes two shots, the error line and the explanation. The
    // held-back full disk adds none, and the one reported after both holds have ended brings the
    // count to 4.
    EXPECT_EQ(console.Shots(), 2u);
    ShowBtrieveError(kDiskFull, "ADDM.DAT");
    EXPECT_EQ(console.Shots(), 2u);
    EXPECT_TRUE(HeldBack(kDiskFull));
    EXPECT_FALSE(HeldBack(kCreateError));
    EXPECT_TRUE(held.End());
  }
  EXPECT_FALSE(outer.End());
  EXPECT_FALSE(HeldBack(kDiskFull));
  ShowBtrieveError(kDiskFull, "ADDM.DAT");
  EXPECT_EQ(console.Shots(), 4u);
}

TEST_F(BtrieveTest, OpenThatFailsNamesTheFileInTheReason) {
  // Exists but holds plain text, so Open gets past the search for the file and fails on its
  // content.
  std::ofstream(Name("NOTES.TXT")) << "plain text, no data file\n";
  const struct {
    const char* name;
    std::string_view reason;
  } kCases[] = {{"NOFILE.DAT", ": The file was not found."},
                {"NOTES.TXT", ": The file is not a data file"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    RecordingConsole console("xy");
    UseConsole(console);
    BtrieveFile file;
    EXPECT_NE(file.Open(Name(c.name)), kOk);
    const std::vector<std::string> lines = console.MessageLines();
    ASSERT_EQ(lines.size(), 2u);
    // Searched for within the line, so the test does not depend on what stands before the file
    // name.
    EXPECT_NE(lines[1].find(std::string(c.name) + std::string(c.reason)), std::string::npos)
        << lines[1];
  }
}

// The server's own reason follows "Office database not available", and the
// screen is as it was.
TEST_F(BtrieveTest, DatabaseServerThatCannotBeReachedIsShownWithItsReason) {
  // The host is a path below the test directory that is never created, so the connection fails
  // without a server or network, and the reason is the system's text for a missing file.
  // ZEBPSU.DAT is not created either, yet the status must be that of the inactive record manager
  // and not "file not found".
  std::ofstream(dir_ / "ZEBDB.CONF") << "host=" << (dir_ / "nowhere").string() << " dbname=zeb\n";
  fs::permissions(dir_ / "ZEBDB.CONF", fs::perms::owner_read | fs::perms::owner_write);
  RecordingConsole console("xy");
  UseConsole(console);
  console.FillWithPattern();
  const std::vector<uint8_t> before = console.AllCells();
  BtrieveFile file;
  EXPECT_EQ(file.Open(Name("ZEBPSU.DAT")), kRecordManagerInactive);
  const std::vector<std::string> lines = console.MessageLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "Office database not available: No such file or directory.  Press any key...");
  EXPECT_EQ(console.AllCells(), before);
}

TEST_F(BtrieveTest, FileApiRoundTrip) {
  ASSERT_EQ(BtrieveFile::Create(Name("ZEBCOMNT.DAT"), testing::CommentSpec()), kOk);
  BtrieveFile file;
  ASSERT_EQ(file.Open(Name("ZEBCOMNT.DAT")), kOk);
  FileSpec layout;
  ASSERT_EQ(file.Layout(layout), kOk);
  EXPECT_EQ(layout.record_length, 300);
  EXPECT_EQ(layout.keys.size(), 1u);
  std::vector<uint8_t> rec(300, 'c');
  rec[0] = 1;
  ASSERT_EQ(file.Insert(rec), kOk);
  uint32_t position = 0;
  // No Get comes in between: the insert itself must leave the new record current, or there would
  // be no position to ask for.
  ASSERT_EQ(file.GetPosition(position), kOk);
  std::vector<uint8_t> back(300);
  uint16_t length = 0;
  ASSERT_EQ(file.GetDirect(position, 0, back, length), kOk);
  // Also shows that the position GetDirect put into the first four bytes of `back` was overwritten
  // by the record.
  EXPECT_EQ(back, rec);
  // Deletes the record GetDirect has just made current. It was the only one, so Step First must
  // then find the end of the file, status 9, which is accepted to keep the call silent.
  ASSERT_EQ(file.Delete(), kOk);
  EXPECT_EQ(file.Step(kStepFirst, back, length, "\x09"), kEndOfFile);
}

}  // namespace
}  // namespace zeb
