/*
 * Stores neighborhood and clipboard texts in record files in the current directory and checks both
 * what ends up stored and which question the user was asked. A test queues its keys before the
 * call that will ask, then looks at the questions asked and reads the entries back. Where two
 * stations matter, the other one is a forked process, which reports through its exit code because
 * a failed expectation in a child would not reach the parent's result.
 */
#include "comments/text_comment_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "comments/comments_test_support.h"
#include "comments/neighborhood_comments.h"
#include "kit/screen/settings.h"
#include "kit/services/data_path.h"

namespace zeb {
namespace {

// With ZEB_TEST_POSTGRES, a database of this test process on the server.
const auto* const kProcessDatabase = ::testing::AddGlobalTestEnvironment(new testing::ProcessDatabase);

class TextCommentFileTest : public testing::CommentsTest {
 protected:
  // Every record of the file of `type` as "name|text", in key order.
  std::vector<std::string> All(uint16_t type) {
    // The type has to be set before the open, since it decides which of the two files is opened.
    TextCommentRecord record;
    record.SetType(type);
    std::array<uint8_t, kPositionBlockSize> position{};
    std::vector<std::string> out;
    // A failed open comes back as an entry of its own, so that it can't pass for an empty file.
    if (OpenTextComments(position, record, kOpenReadOnly) != kOk) return {"open failed"};
    std::array<uint8_t, TextCommentRecord::kKeySize> key{};
    uint16_t length = uint16_t(TextCommentRecord::kSize);
    for (Status s = BtrieveOp(kGetFirst, position, record.Bytes(), length, key, 0, "\x09");
         s == kOk; s = BtrieveOp(kGetNext, position, record.Bytes(), length, key, 0, "\x09")) {
      out.push_back(std::string(record.Name()) + "|" + std::string(record.Text()));
      // An entry may be stored with its 24 key bytes alone, as the memory clipboard's is; without
      // this it would show the text of the entry read before it.
      record.ClearText();
      // The read sets `length` to the size of the record it found. Left so, it would be too small
      // a buffer for a longer record after it.
      length = uint16_t(TextCommentRecord::kSize);
    }
    CloseTextComments(position);
    return out;
  }

  // Passes no text read earlier, so storing over an existing entry asks the plain Replace
  // question; the status is dropped, and the tests judge by the file's contents.
  static void Write(uint16_t type, std::string_view name, std::string_view text) {
    StoreTextComment(type, name, text);
  }
};

TEST_F(TextCommentFileTest, NewFilesStartAsTheirTypeNeeds) {
  // "|" is the memory clipboard's entry: empty name, empty text.
  EXPECT_EQ(All(kClipboardEntry), std::vector<std::string>{"|"});
  EXPECT_EQ(All(kNeighborhoodComment), std::vector<std::string>{});
  EXPECT_TRUE(std::filesystem::exists("clipbrd.dat"));
  EXPECT_TRUE(std::filesystem::exists("zebxn.dat"));
}

TEST_F(TextCommentFileTest, NamesCompareWithoutCaseAndAReplaceIsAskedFirst) {
  Write(kClipboardEntry, "SMITH ACRES", "old text");
  Keys("{Enter}");
  // The blanks are trimmed and the key matches without regard to case, so this finds the first
  // entry. The update writes the whole record, key included, which is why the name is afterwards
  // spelled as typed here.
  Write(kClipboardEntry, "  Smith Acres ", "new text");
  EXPECT_TRUE(Asked("Replace [Smith Acres]? (Y/N) Y"));
  EXPECT_EQ(All(kClipboardEntry), (std::vector<std::string>{"|", "Smith Acres|new text"}));

  // An empty text asks the same question but deletes on Y. After N both entries remain: the memory
  // clipboard's and this one.
  Keys("N");
  Write(kClipboardEntry, "smith acres", "");
  EXPECT_EQ(All(kClipboardEntry).size(), 2u);
  Keys("Y");
  Write(kClipboardEntry, "smith acres", "");
  EXPECT_EQ(All(kClipboardEntry), std::vector<std::string>{"|"});
}

TEST_F(TextCommentFileTest, EmptyNameStoresNothing) {
  // The name trims to nothing, so the store ends before any read or question, although opening has
  // already made the file.
  Write(kNeighborhoodComment, "   ", "text");
  EXPECT_EQ(All(kNeighborhoodComment), std::vector<std::string>{});
}

TEST_F(TextCommentFileTest, NeighborhoodFileIsWhereItsProbeIs) {
  std::filesystem::create_directory("5");
  DirectoryNumber = 5;
  EXPECT_EQ(TextCommentsName(kNeighborhoodComment), "zebxn.dat");
  // An empty file is enough, as only its presence counts. The directory is what remains of
  // "5/zebneigh.dat" without its last 12 characters: "5/".
  std::ofstream("5/zebneigh.dat") << "";
  EXPECT_EQ(TextCommentsName(kNeighborhoodComment), "5/zebxn.dat");
  EXPECT_EQ(TextCommentsName(kClipboardEntry), "clipbrd.dat");
}

TEST_F(TextCommentFileTest, ReconcileTakesOverOrAsksAboutTheStoredText) {
  Write(kNeighborhoodComment, "Oak Hills", "Stored neighborhood text.");

  // An empty text takes the stored one without a question and marks the record changed.
  std::string empty;
  settings().RecordChanged = false;
  MergeStoredNeighborhood("OAK HILLS", empty, 1280);
  EXPECT_EQ(empty, "Stored neighborhood text.");
  EXPECT_TRUE(settings().RecordChanged);

  struct Case {
    std::string text, keys, result;
    bool asked;
  };
  // Y takes the stored text and N keeps the typed one. The third text differs from the stored one
  // in case only, which counts as the same, so nothing is asked and its capitals stay.
  const Case kCases[] = {
      {"My own words.", "Y", "Stored neighborhood text.", true},
      {"My own words.", "N", "My own words.", true},
      {"STORED NEIGHBORHOOD TEXT.", "", "STORED NEIGHBORHOOD TEXT.", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text + " " + c.keys);
    std::string text = c.text;
    // Cleared for each case, because the check below expects the flag to be set even when the text
    // stays as it was.
    settings().RecordChanged = false;
    Keys(c.keys);
    CheckStoredNeighborhood("Oak Hills", text, 1280);
    EXPECT_EQ(text, c.result);
    EXPECT_EQ(
        Asked("Neigh. Extended Comments different than stored Neigh. Replace Extended? (Y/N) Y"),
        c.asked);
    EXPECT_TRUE(settings().RecordChanged);
  }

  // With nothing stored under the name, the text stays empty; the store that follows inserts
  // without a question.
  std::string none;
  MergeStoredNeighborhood("Elm Park", none, 1280);
  EXPECT_EQ(none, "");
  StoreNeighborhood("Elm Park", "Elm text", "");
  EXPECT_EQ(StoredNeighborhood("elm park"), "Elm text");
}

// A read the stored neighborhood comment at its start; B stores another
// text meanwhile. A's store shows B's text and asks which to keep; a store
// over a text as A read it asks the plain Replace question.
TEST_F(TextCommentFileTest, TwoStationsStoringOneNeighborhoodAreAsked) {
  // The second pass starts with the entry the first one left, so its opening store has to replace
  // "A's text." and uses up a key.
  for (const char* answer : {"Y", "N"}) {
    SCOPED_TRACE(answer);
    Keys("Y");  // the Replace question of the second pass
    Write(kNeighborhoodComment, "Oak Hills", "Stored text.");
    std::string text;
    const std::string seen = MergeStoredNeighborhood("Oak Hills", text, 1280);
    // B gives the text that is stored at that moment as the one it read, so it gets the plain
    // Replace question and needs a single Y. It leaves with _exit so that the test program's own
    // cleanup does not run twice.
    const pid_t pid = ::fork();
    if (pid == 0) {
      Keys("Y");
      ::_exit(StoreNeighborhood("Oak Hills", "B's text.", "Stored text.") == kOk ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Keys(answer);
    // `seen` is still "Stored text.", the entry holds "B's text." and A brings "A's text.": the
    // stored text differs from both others, which is what brings up the other station's question
    // in place of Replace.
    EXPECT_EQ(StoreNeighborhood("Oak Hills", "A's text.", seen), kOk);
    EXPECT_TRUE(Asked("Keep your text instead of the other station's? (Y/N) Y"));
    EXPECT_FALSE(Asked("Replace ["));
    // The question has restored the screen by now, so its rows are read from a shot: the name of
    // the text on row 0, B's text from row 2.
    EXPECT_EQ(console().ShotText(0, 0, 0, 33), "Neighborhood comment of Oak Hills");
    EXPECT_EQ(console().ShotText(0, 2, 0, 9), "B's text.");
    EXPECT_EQ(StoredNeighborhood("Oak Hills"), *answer == 'Y' ? "A's text." : "B's text.");
  }
  Keys("Y");
  // The text is read just before the store, so nothing has changed since and the plain question
  // returns.
  StoreNeighborhood("Oak Hills", "Again.", StoredNeighborhood("Oak Hills"));
  EXPECT_TRUE(Asked("Replace [Oak Hills]? (Y/N) Y"));
  EXPECT_EQ(StoredNeighborhood("Oak Hills"), "Again.");
}

// Two stations that find the clipboard file missing at the same moment both
// create it: both go on with the one file, which has its empty-named entry
// once and what each of them stored.
TEST_F(TextCommentFileTest, TwoStationsCreatingTheFileAtOnceBothGoOn) {
  constexpr int kRounds = 12;
  // The office has files already (two stations making the server's first
  // file at once is another matter).
  EXPECT_EQ(All(kNeighborhoodComment), std::vector<std::string>{});
  // Whether the two really collide depends on timing, so the race is run repeatedly, each time
  // with the file removed first.
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(testing::RemoveRecordFile("clipbrd.dat"));
    // Both stations wait in a read of this pipe, which ends when the last write end is closed.
    // Each child must therefore close its own copy, or it would wait for itself forever.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    pid_t stations[2];
    for (int station = 0; station < 2; ++station) {
      stations[station] = ::fork();
      if (stations[station] != 0) continue;
      ::close(start[1]);
      char go;
      static_cast<void>(::read(start[0], &go, 1));  // both leave when the pipe closes
      TextCommentRecord record;
      record.SetType(kClipboardEntry);
      std::array<uint8_t, kPositionBlockSize> position{};
      // Exit code 1 means the open failed, 2 that the store did.
      if (OpenTextComments(position, record, kOpenNormal) != kOk) ::_exit(1);
      record.SetName(station == 0 ? "A" : "B");
      record.SetText("text");
      const Status written = WriteTextComment(position, record);
      CloseTextComments(position);
      ::_exit(written == kOk ? 0 : 2);
    }
    ::close(start[0]);
    ::close(start[1]);
    // Both stations must have ended before the file is read, or an entry could still be on its
    // way.
    for (pid_t pid : stations) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Key order puts the empty name first. A second "|" would mean that both stations took
    // themselves for the file's maker.
    EXPECT_EQ(All(kClipboardEntry), (std::vector<std::string>{"|", "A|text", "B|text"}));
  }
}

}  // namespace
}  // namespace zeb
