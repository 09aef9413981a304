/*
 * Drives the section screen with scripted keys and checks what is left in the extended texts, the
 * report bytes and the console. Most tests go through Edit, which queues the keys, picks the
 * section and runs EditSection until a key sets a leave code, so a script has to end with such a
 * key. Two table tests call EditCommentField directly on a local string to look at a single field
 * edit. The console keeps a picture of the screen for each key read, which lets a test check what
 * stood there before a later key changed it. The comment library has a fixture of its own.
 */
#include "comments/section_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "comments/comments_test_support.h"
#include "kit/screen/settings.h"
#include "kit/services/comment_test_support.h"

namespace zeb {
namespace {

class SectionScreenTest : public testing::CommentsTest {
 protected:
  // Runs one section screen of `section` with the keys.
  void Edit(int section, std::string_view keys) {
    Keys(keys);
    session_.section = section;
    EditSection(session_);
  }
  // Fills the whole report with a byte no text holds, then puts `text`
  // and its NUL at `offset`.
  void FillReport(size_t offset, std::string_view text) {
    // With no zero bytes around the text, a read past its end or a write outside its place shows
    // up in a comparison.
    auto bytes = report_.Bytes();
    std::fill(bytes.begin(), bytes.end(), uint8_t(0xEE));
    std::memcpy(&bytes[offset], text.data(), text.size());
    bytes[offset + text.size()] = 0;
  }
  // Built from a pointer and a length, so NUL bytes inside the range are kept.
  std::string ReportBytes(size_t offset, size_t n) {
    return std::string(reinterpret_cast<const char*>(&report_.Bytes()[offset]), n);
  }
};

// The text starts on row 7, under its heading, and runs on every 80 columns, so character 81 opens
// row 8.
TEST_F(SectionScreenTest, ExtendedTextWrapsAtTheRightMargin) {
  const std::string typed = std::string(80, 'x') + "hello";
  Edit(1, typed + "{Esc}");
  EXPECT_EQ(session_.extended[0], typed);
  EXPECT_EQ(console().Row(6).substr(0, 19), "LEGAL DESCRIPTION: ");
  EXPECT_EQ(console().Row(7), std::string(80, 'x'));
  EXPECT_EQ(console().Text(8, 0, 6), "hello ");
  EXPECT_EQ(console().ShotText(0, 24, 0, 80), kCommentKeyLine);
  EXPECT_EQ(session_.field, kLeaveModule);
}

TEST_F(SectionScreenTest, TypingAtTheLimitOfTheExtendedText) {
  struct Case {
    const char* name;
    bool insert;
    std::string text, keys, extended, short_text;
  };
  // 1280 is the field width, 16 rows of 80. With 1279 characters, {End} leaves exactly one place
  // to type in.
  const std::string full(1280, 'a'), one_short(1279, 'a');
  const Case kCases[] = {
      // A full text loses its last character to an inserted one.
      {"insert into full", true, full, "X{Esc}", "X" + std::string(1279, 'a'), ""},
      // The last position typed moves on to the short text.
      {"overwrite last", false, one_short, "{End}Zs{Esc}", one_short + "Z", "s"},
      {"insert last", true, one_short, "{End}Zs{Esc}", one_short + "Z", "s"},
      {"overwrite full", false, full, "{End}Zs{Esc}", std::string(1279, 'a') + "Z", "s"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Empties section 1's short comment, so that an "s" typed in one case is not still there in
    // the next.
    report_.View().Clear(158, 57);
    settings().InsertMode = c.insert;
    session_.extended[0] = c.text;
    Edit(1, c.keys);
    EXPECT_EQ(session_.extended[0], c.extended);
    EXPECT_EQ(report_.View().TextAt(158), c.short_text);
  }
}

TEST_F(SectionScreenTest, TextLongerThanTheLayoutsRoomKeepsItsTail) {
  // Saved under layout 3 (1280 characters), edited under layout 0 (1040).
  session_.layouts = SectionLayouts(0);
  const std::string stored = std::string(1000, 'a') + std::string(100, 'b');
  session_.extended[6] = stored;
  Edit(7, "X{Esc}");
  // The editor gets the first 1040 characters and the X replaces the first of them; the other 60
  // are put back behind the edited part, so the length stays 1100.
  EXPECT_EQ(session_.extended[6], "X" + stored.substr(1));
  EXPECT_EQ(console().ShotText(0, 23, 0, 20), "Only the first 1040 ");
  // The text starts on row 10, and 1039 = 12 * 80 + 79, so the last character shown is at row 22,
  // column 79.
  EXPECT_EQ(console().ShotText(0, 22, 70, 10), std::string(10, 'b'));  // index 1039
}

// EditSection compares the page on leaving with the section's own page: one more or one less moves
// the section by one, and a page further off leaves it alone. The field code tells how the screen
// was left, even when the section stays the same.
TEST_F(SectionScreenTest, SectionKeysMoveBySections) {
  struct Case {
    int section;
    const char* keys;
    int next;
    int field;
  };
  // Results 0 and 11 lie outside the sections 1 to 10; wrapping them is left to the caller. In the
  // last case F6 ends a field edit without changing the field, so the same text is edited again
  // and Ctrl-F2 is still read.
  constexpr Case kCases[] = {
      {4, "{PgDn}", 5, kNextSection},            // page 6 + 1 = 7 though section 5 is on page 6
      {2, "{Shift-F3}", 3, kNextSection},        // page 3 = 2 + 1
      {1, "{Shift-F3}", 1, kNextSection},        // page 3 is neither 0 nor 2
      {1, "{PgUp}", 0, kPreviousSection},        // the section loop makes it 10
      {10, "{PgDn}", 11, kNextSection},          // and this 1
      {8, "{PgUp}", 7, kPreviousSection},        // page 10
      {3, "{Esc}", 3, kLeaveModule},             // the same section
      {6, "abc{F6}{Ctrl-F2}", 6, kNextSection},  // page 12
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.section << " " << c.keys);
    Edit(c.section, c.keys);
    EXPECT_EQ(session_.section, c.next);
    EXPECT_EQ(session_.field, c.field);
  }
}

// Up and Down both add 1 to the field number, and each such step switches to the other text,
// whichever one is being edited.
TEST_F(SectionScreenTest, UpAndDownSwitchBetweenTheTexts) {
  Edit(1, "{Up}short{Down}ext{Esc}");
  EXPECT_EQ(report_.View().TextAt(158), "short");
  EXPECT_EQ(session_.extended[0], "ext");
}

TEST_F(SectionScreenTest, BackspaceAtTheStartGoesToTheShortTextOnlyInSectionFive) {
  // Section 5's field number is 1, so the Left target 0 is its field - 1.
  Edit(5, "{Backspace}abc{Esc}");
  EXPECT_EQ(report_.View().TextAt(3546), "abc");
  EXPECT_EQ(session_.extended[4], "");
  // Here 0 is not next to the section's field number, so the extended text is opened again and
  // takes the letters.
  Edit(4, "{Backspace}abc{Esc}");
  EXPECT_EQ(report_.View().TextAt(3278), "");
  EXPECT_EQ(session_.extended[3], "abc");
}

TEST_F(SectionScreenTest, TabAndShiftTabMoveByWords) {
  struct Case {
    int cursor;
    const char* keys;
    const char* text;
  };
  // The second word starts at index 4: Tab goes there from 1 and Shift-Tab from 5, while Shift-Tab
  // from 2 goes back to 0. The X then overwrites the letter it lands on.
  constexpr Case kCases[] = {
      {1, "{Tab}X{Esc}", "one Xwo"},
      {5, "{Shift-Tab}X{Esc}", "one Xwo"},
      {2, "{Shift-Tab}X{Esc}", "Xne two"},
      {0, "{Ctrl-End}{Esc}", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    std::string text = "one two";
    // Reset for each case, so that the flag checked below comes from this edit and not from an
    // earlier one.
    settings().RecordChanged = false;
    Keys(c.keys);
    session_.section = 3;
    EditCommentField(session_, {&text, 7, 0, 1280, 200}, c.cursor);
    EXPECT_EQ(text, c.text);
    EXPECT_TRUE(settings().RecordChanged);
  }
}

TEST_F(SectionScreenTest, WhichKeysEndAFieldEdit) {
  struct Case {
    const char* key;
    int library_code;
    bool ends;
  };
  // F5 ends the edit only with a library, while F6 does so with or without one. F7 belongs to the
  // library keys but leaves the edit open.
  constexpr Case kCases[] = {
      {"{F6}", 0, true},   {"{F6}", 200, true},    {"{F10}", 0, true},   {"{F2}", 0, true},
      {"{F5}", 201, true}, {"{F5}", 0, false},     {"{F7}", 200, false}, {"{F1}", 0, false},
      {"{F9}", 0, true},   {"{Alt-F2}", 0, false}, {"{Tab}", 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.key << " library " << c.library_code);
    std::string text = "words";
    // The added Esc tells the outcomes apart: if the key under test ends the edit, Esc is still
    // unread; if not, Esc is what ends it.
    Keys(std::string(c.key) + "{Esc}");
    session_.section = 3;
    session_.field = 43;
    const Key key = EditCommentField(session_, {&text, 7, 0, 1280, c.library_code}, 0);
    EXPECT_EQ(key == kEsc, !c.ends);
    EXPECT_EQ(console().KeysLeft(), c.ends ? 1u : 0u);
  }
}

TEST_F(SectionScreenTest, ShortCommentGoesBackInPlaceWithItsNeighboursUntouched) {
  FillReport(1899, "old site comment");
  const std::string before = ReportBytes(0, kReportSize);
  Edit(3, "{Up}new {Ctrl-End}{Esc}");
  EXPECT_EQ(report_.View().TextAt(1899), "new ");
  // Only five bytes may differ: "new " overwrites "old ", and the NUL falls on the "s" of "site".
  // The rest of the old comment stays behind that NUL.
  std::string expected = before;
  std::memcpy(&expected[1899], "new \0", 5);
  EXPECT_EQ(ReportBytes(0, kReportSize), expected);
}

TEST_F(SectionScreenTest, ShortCommentLongerThanItsLayoutIsCutAtItsLength) {
  // Layout 3 gives the cost-approach comment 400 characters; the report
  // holds 480 from a wider layout.
  session_.layouts = SectionLayouts(3);
  FillReport(4393, std::string(480, 'c'));
  const std::string before = ReportBytes(0, kReportSize);
  Edit(7, "{Esc}");
  std::string expected = before;
  // Leaving without typing writes back the 400 characters and a NUL at 4793; the bytes after it
  // keep their old values.
  expected[4393 + 400] = '\0';
  EXPECT_EQ(ReportBytes(0, kReportSize), expected);
}

TEST_F(SectionScreenTest, LibraryKeysDoNothingWithoutALibrary) {
  Edit(1, "{F3}{Alt-F3}a{Esc}");
  EXPECT_EQ(session_.extended[0], "a");
  // Four keys, four reads: F3 and Alt-F3 leave the edit open, so the "a" goes into the text.
  EXPECT_EQ(console().Shots(), 4u);  // no library window or question read a key
}

// Runs the same screen on top of the comment library's fixture, with its own report and session.
class SectionLibraryTest : public testing::CommentLibraryTest {
 protected:
  void Edit(int section, std::string_view keys) {
    Keys(keys);
    session_.section = section;
    EditSection(session_);
  }
  // Declared before session_, whose initializer takes a view of it.
  ReportBuffer report_;
  CommentSession session_{.report = report_.View()};
};

// The library slot is the library code less 199. Section 3 uses page 3, slot 1; section 2 uses
// page 2, slot 2; section 10 uses page 11, slot 3.
TEST_F(SectionLibraryTest, LibraryKeysUseTheSectionsPageAndSlot) {
  Add(3, 1, 1, "Level", "Level site.");
  Add(2, 2, 1, "Stable", "Stable area.");
  Edit(3, "{F3}1{Enter}{Esc}");
  EXPECT_EQ(session_.extended[2], "Level site.");
  // Typing goes on behind the retrieved text, so " More." is appended to it.
  Edit(2, "{F3}1{Enter} More.{Esc}");
  EXPECT_EQ(session_.extended[1], "Stable area. More.");
  Edit(10, "Final words.{Alt-F3}Final{Enter}{Esc}");
  EXPECT_EQ(Find(11, 3, 1), "Final|Final words.");
}

TEST_F(SectionScreenTest, OpeningShowsTheWholeShortTextRunningOnFilled) {
  settings().FillChar = '_';
  std::string text;
  // Numbered words make a lost or shifted character visible; the cut to 266 leaves 349 - 266 = 83
  // places for the fill character.
  for (int i = 0; text.size() < 266; ++i) text += "word" + std::to_string(i) + " ";
  text.resize(266);
  FillReport(1035, text);  // section 2: 349 characters in the report
  Edit(2, "{Esc}");
  const auto& shot = console().Reads().front();
  std::string shown;
  for (int row = 0; row < 5; ++row) shown += shot.Text(row, 0, 80);
  EXPECT_EQ(shown.substr(0, 349), text + std::string(349 - 266, '_'));
  // Five rows hold 400 cells; the 51 after the field must be blank and not filled.
  EXPECT_EQ(shown.substr(349), std::string(400 - 349, ' '));
}

TEST_F(SectionScreenTest, FieldFullUntilTheNextKey) {
  struct Case {
    const char* name;
    bool insert, keep;
    std::string keys;
  };
  const Case kCases[] = {
      {"insert into a full text", true, false, "X{Left}{Esc}"},
      {"overwrite the last place kept", false, true, "{End}Z{Left}{Esc}"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    settings().InsertMode = c.insert;
    settings().KeepAtFieldEnd = c.keep;
    session_.extended[0] = std::string(1280, 'a');
    Edit(1, c.keys);
    const auto& reads = console().Reads();
    // Keeps size() - 2 from wrapping below zero and makes sure there is a read after the typed
    // key.
    ASSERT_GE(reads.size(), 3u);
    // The scripts end with {Left}{Esc}, so the last but one picture is taken when {Left} is read,
    // with the message still up; the one after it has the key line back.
    const size_t typed = reads.size() - 2;  // the read after the typed key
    EXPECT_EQ(reads[typed].Text(24, 0, 12), "Field full  ");
    EXPECT_EQ(reads[typed + 1].Text(24, 0, 80), kCommentKeyLine);
    EXPECT_EQ(session_.extended[0].size(), 1280u);
  }
  // Typing into room says nothing.
  settings().InsertMode = true;
  session_.extended[0] = "short";
  Edit(1, "X{Left}{Esc}");
  for (const auto& read : console().Reads()) EXPECT_NE(read.Text(24, 0, 10), "Field full");
}

TEST_F(SectionScreenTest, PasteThatFindsNoRoomSaysFieldFull) {
  // Only 1280 - 1250 = 30 of the 100 characters fit. The clipboard menu reports this, and the next
  // field edit opens with the message.
  session_.memory_clipboard = std::string(100, 'p');
  session_.extended[0] = std::string(1250, 'a');
  // F2, Retrieve, the memory entry; then a key.
  Edit(1, "{F2}R{Enter}{Left}{Esc}");
  EXPECT_EQ(session_.extended[0], std::string(1250, 'a') + std::string(30, 'p'));
  const auto& reads = console().Reads();
  EXPECT_EQ(reads[reads.size() - 2].Text(24, 0, 10), "Field full");
  EXPECT_EQ(reads.back().Text(24, 0, 80), kCommentKeyLine);
}

}  // namespace
}  // namespace zeb
