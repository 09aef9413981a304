/*
 * Plays key scripts to EditLine and EditText on a headless console and compares the text, the
 * ending key, the cursor index and the screen cells. Most edits go through the fixture's Edit,
 * which places the field at (5, 10) and the cursor where the case wants it; the wrapping tests
 * call EditLine themselves to choose the row and column. Settings are reset before each test and
 * then shared by its edits, so the tests set the insert and field-end modes before the script that
 * depends on them. The word moves are tested at the end as plain functions, without a console.
 */
#include "kit/screen/field_editor.h"

#include <gtest/gtest.h>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

constexpr uint8_t kAttr = 0x4F;

class FieldEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    UseConsole(console_);
  }

  // Runs EditLine on `text` at (5, 10) with the keys of `script`, the
  // cursor starting at `start`.
  Key Edit(std::string& text, int width, std::string_view script, int start = 0) {
    // The whole script is queued before the edit starts, as EditLine does not return until it has
    // read an ending key.
    console_.Type(script);
    settings().CursorOffset = start;
    return EditLine(text, 5, 10, width, kAttr);
  }

  HeadlessConsole console_;
};

TEST_F(FieldEditorTest, TypingTheLastPositionAutoSkipsOrStays) {
  std::string text;
  EXPECT_EQ(Edit(text, 2, "ab"), 0);
  EXPECT_EQ(text, "ab");
  // Auto-skip leaves the cursor on the position just typed, not one past it.
  EXPECT_EQ(settings().CursorOffset, 1);
  // The third cell lies outside the field of two and must stay blank.
  EXPECT_EQ(console_.Text(5, 10, 3), "ab ");
  EXPECT_EQ(console_.Attr(5, 11), kAttr);

  settings().KeepAtFieldEnd = true;
  text.clear();
  EXPECT_EQ(Edit(text, 2, "abc{Enter}"), kEnter);
  EXPECT_EQ(text, "ac");  // the cursor stayed on the last position
  EXPECT_EQ(settings().CursorOffset, 1);
}

TEST_F(FieldEditorTest, BackspaceAtTheStartEndsOrIsIgnored) {
  std::string text = "ab";
  EXPECT_EQ(Edit(text, 5, "{Backspace}"), kBackspace);
  settings().KeepAtFieldEnd = true;
  EXPECT_EQ(Edit(text, 5, "{Backspace}{Esc}"), kEsc);
  EXPECT_EQ(text, "ab");
  // Ignored keys and plain ending keys change nothing, so the record stays unmarked.
  EXPECT_FALSE(settings().RecordChanged);
}

TEST_F(FieldEditorTest, DeletingMovesTheRestLeft) {
  std::string text = "abcd";
  // From index 2 Backspace removes "b" and leaves the cursor on "c" at 1, which Del then removes.
  EXPECT_EQ(Edit(text, 6, "{Backspace}{Del}{Enter}", 2), kEnter);
  EXPECT_EQ(text, "ad");
  EXPECT_EQ(settings().CursorOffset, 1);
  EXPECT_EQ(console_.Text(5, 10, 6), "ad    ");
  EXPECT_TRUE(settings().EditChanged);
  EXPECT_TRUE(settings().RecordChanged);
  EXPECT_EQ(Edit(text, 6, "{End}{Del}{Enter}"), kEnter);  // nothing under the cursor
  EXPECT_EQ(text, "ad");
}

TEST_F(FieldEditorTest, InsertAndOverwrite) {
  struct Case { bool insert; std::string text; int start; std::string_view keys; std::string result; };
  // The last case inserts on the last position: "abcdXe" is cut back to "abcdX", so the old last
  // character is the one lost.
  const Case kCases[] = {
      {false, "abcde", 1, "XY{Enter}", "aXYde"},
      {true, "abc", 1, "XY{Enter}", "aXYbc"},
      {true, "abcde", 1, "X{Enter}", "aXbcd"},  // a full field loses its last character
      {false, "ab", 2, "c{Enter}", "abc"},
      {true, "abcde", 4, "X{Esc}", "abcdX"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.result);
    settings().InsertMode = c.insert;
    // The last case types on the last position, where auto-skip would end the edit and leave its
    // Esc unread.
    settings().KeepAtFieldEnd = true;
    std::string text = c.text;
    Edit(text, 5, c.keys, c.start);
    EXPECT_EQ(text, c.result);
    EXPECT_EQ(console_.Text(5, 10, 5), c.result + std::string(5 - c.result.size(), ' '));
  }
}

TEST_F(FieldEditorTest, InsTogglesInsertModeAndEnds) {
  std::string text = "ab";
  // The toggle has happened by the time the key is returned, and a second Ins undoes it.
  EXPECT_EQ(Edit(text, 5, "{Ins}"), kIns);
  EXPECT_TRUE(settings().InsertMode);
  EXPECT_EQ(Edit(text, 5, "{Ins}"), kIns);
  EXPECT_FALSE(settings().InsertMode);
}

TEST_F(FieldEditorTest, CursorKeysMoveInsideAndEndAtTheEdges) {
  struct Case { std::string_view keys; int start; Key ended; int offset; };
  // Each movement key appears twice where it can do both: at the edge it ends the edit with the
  // index unchanged, elsewhere it moves and Esc ends. Tab is returned without moving, and the
  // control code 1 is ignored.
  constexpr Case kCases[] = {
      {"{Left}", 0, kLeft, 0},        {"{Left}{Esc}", 2, kEsc, 1},
      {"{Right}", 3, kRight, 3},      {"{Right}{Esc}", 1, kEsc, 2},
      {"{Home}", 0, kHome, 0},        {"{Home}{Esc}", 2, kEsc, 0},
      {"{End}", 3, kEnd, 3},          {"{End}{Esc}", 0, kEsc, 3},
      {"{Up}", 1, kUp, 1},            {"{Down}", 1, kDown, 1},
      {"{Enter}", 1, kEnter, 1},      {"{Tab}", 1, kTab, 1},
      {"{F2}", 1, kF2, 1},            {"{0x0001}{Esc}", 1, kEsc, 1},
      {"{Right}", 9, kRight, 3},      // a cursor beyond the text starts at its end
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    std::string text = "abc";
    EXPECT_EQ(Edit(text, 8, c.keys, c.start), c.ended);
    EXPECT_EQ(settings().CursorOffset, c.offset);
    EXPECT_EQ(text, "abc");
  }
  // A full field has its last position at 3 but its length at 4, so here the test on the last
  // position ends the edit, not the one on the length.
  std::string full = "abcd";
  EXPECT_EQ(Edit(full, 4, "{Right}", 3), kRight);  // on the last position
  EXPECT_EQ(Edit(full, 4, "{End}", 3), kEnd);
}

TEST_F(FieldEditorTest, WrappedFieldFromColumn40) {
  std::string text(100, '.');
  // From 5, Down goes to 85 and Z moves on to 86; Up goes to 6 and Y to 7; Enter goes to 40 and W
  // to 41, where Esc ends.
  console_.Type("{Down}Z{Up}Y{Enter}W{Esc}");
  settings().CursorOffset = 5;
  settings().KeepAtFieldEnd = true;
  EXPECT_EQ(EditLine(text, 3, 40, 120, kAttr), kEsc);
  EXPECT_EQ(text[85], 'Z');   // Down from 5: one row of 80 further
  EXPECT_EQ(text[6], 'Y');    // Up from 86
  EXPECT_EQ(text[40], 'W');   // Enter: the first index of the next row
  EXPECT_EQ(console_.Bytes(3, 40, 40), text.substr(0, 40));
  // Indexes 40 to 99 hold text; 100 to 119 are empty positions of the field and are drawn as
  // blanks.
  EXPECT_EQ(console_.Bytes(4, 0, 80), text.substr(40, 60) + std::string(20, ' '));
  EXPECT_EQ(console_.Attr(4, 79), kAttr);
  EXPECT_EQ(console_.Attr(5, 0), 0x07);  // 120 characters use two rows only
  EXPECT_EQ(console_.CursorRow(), 4);
  // The cursor is at index 41: column 40 + 41 = 81, less one row of 80.
  EXPECT_EQ(console_.CursorCol(), 1);

  std::string short_text(50, '.');
  EXPECT_EQ(Edit(short_text, 120, "{Down}", 5), kDown);  // index 85 is beyond the text
  // Index 45 is on the second screen row, but a move up needs a full row of 80 before it, so the
  // key ends the edit.
  EXPECT_EQ(Edit(short_text, 120, "{Up}", 45), kUp);
}

TEST_F(FieldEditorTest, WrapFollowsTheMargins) {
  settings().LeftMargin = 10;
  // Margins 10 and 29 make rows of 20. The first row of the field, from column 20, holds ten
  // characters, and Down from 2 leads to 22.
  settings().RightMargin = 29;
  std::string text(30, 'x');
  console_.Type("{Down}Q{Esc}");
  settings().CursorOffset = 2;
  settings().KeepAtFieldEnd = true;
  EditLine(text, 2, 20, 30, kAttr);
  EXPECT_EQ(text[22], 'Q');
  // This row starts with index 10, so index 22 is its thirteenth cell.
  EXPECT_EQ(console_.Text(3, 10, 20), std::string(12, 'x') + "Q" + std::string(7, 'x'));
}

TEST_F(FieldEditorTest, ShowFieldFillsOrWraps) {
  settings().FillChar = '_';
  ShowField("ab", 1, 5, 4, 0x30);
  EXPECT_EQ(console_.Text(1, 5, 5), "ab__ ");
  EXPECT_EQ(console_.Attr(1, 8), 0x30);
  // Marks the row below, so that blanks drawn by the field can be told from cells it did not
  // touch.
  PutText(7, 0, 0x07, std::string(80, '#'));
  // 90 cells from column 70 reach past the margin: ten on row 6 and all 80 of row 7. The text
  // covers the first ten and 35 more.
  ShowField(std::string(45, 'w'), 6, 70, 90, 0x30);
  EXPECT_EQ(console_.Text(6, 70, 10), std::string(10, 'w'));
  EXPECT_EQ(console_.Text(7, 0, 36), std::string(35, 'w') + " ");  // blanks, not old cells
  EXPECT_EQ(console_.Text(7, 79, 1), " ");
}

TEST_F(FieldEditorTest, EditTextMovesByWordsAndCuts) {
  std::string text = "one two three";
  console_.Type("{Tab}X{Tab}{Shift-Tab}{Shift-Tab}Y{End}{Left}{Left}{Ctrl-End}{Up}");
  // Set opposite to the `keep_at_end` passed below, so that the check at the end shows the setting
  // was put back.
  settings().KeepAtFieldEnd = false;
  EXPECT_EQ(EditText(text, 5, 10, 20, kAttr, true, "HPKM"), kUp);
  // Tab to 4, X over "t", Tab to 8, Shift-Tab to 4 and then 0, Y over "o",
  // End and two Lefts to 11, where Ctrl-End cuts.
  EXPECT_EQ(text, "Yne Xwo thr");
  EXPECT_FALSE(settings().KeepAtFieldEnd);
}

TEST_F(FieldEditorTest, EditTextEndsOnlyOnItsKeys) {
  struct Case { bool keep; std::string_view keys; Key ended; };
  // F2 and PgDn are extended keys outside "HPKM", so they are passed over until Esc. Ins edits on
  // as well, while Down is in the list and ends.
  constexpr Case kCases[] = {
      {false, "{Backspace}", kBackspace}, {true, "{Backspace}{Enter}", kEnter},
      {false, "{F2}{PgDn}{Esc}", kEsc},   {false, "{Ins}{Down}", kDown},
      {true, "abcdef{Esc}", kEsc},        {false, "abcde", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    std::string text;
    console_.Type(c.keys);
    settings().CursorOffset = 0;
    EXPECT_EQ(EditText(text, 5, 10, 5, kAttr, c.keep, "HPKM"), c.ended);
    EXPECT_EQ(console_.KeysLeft(), 0u);
  }
}

TEST_F(FieldEditorTest, CtrlEndMarksTheRecordChanged) {
  std::string text = "abcdef";
  console_.Type("{Right}{Right}{Ctrl-End}{Esc}");
  settings().CursorOffset = 0;
  EXPECT_EQ(EditText(text, 5, 10, 10, kAttr, false, ""), kEsc);
  EXPECT_EQ(text, "ab");
  // No character was typed or deleted, so this mark comes from the cut alone.
  EXPECT_TRUE(settings().RecordChanged);
  // The cut characters are gone from the screen because EditText went back into EditLine, which
  // redraws the field.
  EXPECT_EQ(console_.Text(5, 10, 10), "ab        ");
}

TEST(WordMoveTest, NextAndPreviousWordStart) {
  EXPECT_EQ(NextWordStart("one two", 0), 4);
  EXPECT_EQ(NextWordStart("one  two", 1), 4);  // past one blank only
  // With no blank ahead the move goes to the end of the text.
  EXPECT_EQ(NextWordStart("one", 1), 3);
  EXPECT_EQ(PreviousWordStart("one two", 6), 4);
  EXPECT_EQ(PreviousWordStart("one two", 4), 0);
  // Index 9 is the first letter of "three", so the move goes back over the blank to "two" at 5.
  EXPECT_EQ(PreviousWordStart("one  two three", 9), 5);
  EXPECT_EQ(PreviousWordStart("", 3), 0);
  EXPECT_EQ(PreviousWordStart("one", 0), 0);
}

}  // namespace
}  // namespace zeb
