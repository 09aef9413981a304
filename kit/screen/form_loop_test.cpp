/*
 * Drives FormLoop with scripted keys on a headless console and checks the screen text, the bound
 * variables and the shared settings afterwards. The fixture owns one variable per field, and the
 * loop edits these through values_, so a test can read count_ or code_ directly after an edit.
 * Settings are reset and the console installed before a test body runs, because constructing a
 * FormLoop already draws. Tests queue their keys with Keys and then call EditCurrent, Move or Run,
 * which take them in order.
 */
#include "kit/screen/form_loop.h"

#include <gtest/gtest.h>

#include <array>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

// The enumerators are positions in kFields and values_, so all three must keep the same order.
enum Field { kName, kCount, kDate, kCode, kFieldCount };

constexpr FieldDescriptor kFields[kFieldCount] = {
    // row col wid  up     down    left   right   type
    {2, 10, 6, kCode, kCount, kName, kCount, kLeftText},
    {3, 10, 4, kName, kDate, kName, kDate, kInteger16},
    {4, 10, 8, kCount, kCode, kCount, kCode, kDateText},
    {5, 10, 3, kDate, 9, kDate, kName, kRightText},  // Down leads beyond the table: field 0
};

class FormLoopTest : public ::testing::Test {
 protected:
  // The settings outlive a single test, so they are reset here before the fill character is
  // chosen. The dot makes padding visible in the expected texts.
  void SetUp() override {
    ResetSettings();
    settings().FillChar = '.';
    UseConsole(console_);
  }

  // Keys for the next edits; every read after them answers Esc.
  void Keys(std::string_view script) { console_.Type(script); }

  HeadlessConsole console_;
  std::string name_ = "Smith";
  int16_t count_ = 0;
  std::string date_ = "19880315";
  std::array<uint8_t, 4> code_ = {'A', 'B', 0, 0};  // a text inside a byte record
  // Declared after the variables it is built from, since members are initialised in declaration
  // order.
  const FieldValue values_[kFieldCount] = {name_, count_, date_, std::span<uint8_t>(code_)};
};

TEST_F(FormLoopTest, ShowsEveryFieldAtRest) {
  // Set beforehand so that the last expectation proves the constructor clears it.
  settings().RecordChanged = true;
  FormLoop form(kFields, values_);
  EXPECT_EQ(console_.Text(2, 10, 6), "Smith.");
  EXPECT_EQ(console_.Text(3, 10, 4), "....");
  EXPECT_EQ(console_.Text(4, 10, 8), "03/15/88");
  EXPECT_EQ(console_.Text(5, 10, 3), ".AB");
  EXPECT_EQ(console_.Attr(3, 10), settings().FieldAttr);
  EXPECT_EQ(form.Current(), kName);
  EXPECT_FALSE(settings().RecordChanged);
}

TEST_F(FormLoopTest, EnterGoesDownTheTableAndPastTheLastToTheFirst) {
  FormLoop form(kFields, values_);
  Keys("{Enter}{Enter}{Enter}{Enter}");
  const int want[] = {kCount, kDate, kCode, kName};
  for (int next : want) {
    form.Move(form.EditCurrent());
    EXPECT_EQ(form.Current(), next);
  }
}

TEST_F(FormLoopTest, ArrowsGoToTheirTargets) {
  // End precedes Right so that the cursor is at the end of the text when Right is read. The Left
  // case starts at offset 0, where the Move before it put the cursor.
  struct Case { std::string_view key; int from, to; };
  constexpr Case kCases[] = {
      {"{Up}", kName, kCode},   {"{Down}", kName, kCount}, {"{End}{Right}", kName, kCount},
      {"{Left}", kCount, kName}, {"{Down}", kCode, kName},  {"{Up}", kDate, kCount},
      {"{F2}", kDate, kDate},   // a key the screen does not act on keeps the field
  };
  FormLoop form(kFields, values_);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.key);
    form.SetCurrent(c.from);
    Keys(c.key);
    form.Move(form.EditCurrent());
    EXPECT_EQ(form.Current(), c.to);
  }
}

TEST_F(FormLoopTest, CheckKeepsTheFieldForAnotherEdit) {
  FormLoop form(kFields, values_);
  form.SetCurrent(kCount);
  int checks = 0;
  const FormLoop::Check at_least_one = [&](int field, Key) {
    ++checks;
    EXPECT_EQ(field, kCount);
    return count_ >= 1;
  };
  // The first Enter leaves 0 and is refused, typing 0 is refused again, and 12 passes, which makes
  // three checks for one EditCurrent call.
  Keys("{Enter}0{Enter}12{Enter}");
  EXPECT_EQ(form.EditCurrent(at_least_one), kEnter);
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(count_, 12);
  EXPECT_EQ(console_.Text(3, 10, 4), "..12");
  EXPECT_EQ(console_.Attr(3, 10), settings().FieldAttr);
}

TEST_F(FormLoopTest, RunEndsOnEscOrAScreenKey) {
  {
    FormLoop form(kFields, values_, {kF2});
    // Two Enters lead from kName to kDate, and F2 returns from there without a move.
    Keys("{Enter}{Enter}{F2}");
    EXPECT_EQ(form.Run(), kF2);
    EXPECT_EQ(form.Current(), kDate);
  }
  FormLoop form(kFields, values_);
  // Without F2 among the screen keys, Run goes on after it: Down reaches kCount, F2 stays there
  // and Esc ends the loop.
  Keys("{Down}{F2}{Esc}");
  EXPECT_EQ(form.Run(), kEsc);
  EXPECT_EQ(form.Current(), kCount);
}

TEST_F(FormLoopTest, RecordChangedOnlyAfterAChange) {
  {
    FormLoop form(kFields, values_);
    Keys("{Enter}{Enter}{Enter}{Esc}");
    form.Run();
    EXPECT_FALSE(settings().RecordChanged);
  }
  FormLoop form(kFields, values_);
  // Up from kName leads to kCode, where the typed text replaces AB. Enter then wraps to kName, and
  // Esc ends Run there.
  Keys("{Up}{Del}XY{Enter}{Esc}");
  form.Run();
  EXPECT_TRUE(settings().RecordChanged);
  EXPECT_EQ(code_, (std::array<uint8_t, 4>{'X', 'Y', 0, 0}));
  EXPECT_EQ(console_.Text(5, 10, 3), ".XY");
}

TEST_F(FormLoopTest, CursorIsKeptWithinTheField) {
  FormLoop form(kFields, values_);
  form.SetCurrent(kCode);
  settings().CursorOffset = 40;
  // Offset 40 is clamped to 2 in this field of width 3, so Z lands behind A and B instead of
  // replacing them.
  Keys("Z{Enter}");
  form.EditCurrent();
  EXPECT_EQ(code_, (std::array<uint8_t, 4>{'A', 'B', 'Z', 0}));  // typed on the last position
}

TEST_F(FormLoopTest, MovingResetsTheCursor) {
  FormLoop form(kFields, values_);
  Keys("{End}{Down}");
  form.Move(form.EditCurrent());
  EXPECT_EQ(settings().CursorOffset, 0);
  Keys("{End}{F2}");
  form.SetCurrent(kName);
  form.Move(form.EditCurrent());
  // Smith has five characters, so End puts the cursor at offset 5, which is also the last position
  // of the field of width 6.
  EXPECT_EQ(settings().CursorOffset, 5);  // the field is kept, and so is the cursor
}

TEST_F(FormLoopTest, NoFieldsNoEdit) {
  FormLoop form({}, {});
  EXPECT_EQ(form.Run(), kEsc);
  // Reads beyond the script answer Esc as well, so the returned key alone would not show that no
  // edit took place; the count of such reads does.
  EXPECT_EQ(console_.ReadsPastEnd(), 0);
}

}  // namespace
}  // namespace zeb
