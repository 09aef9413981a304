/*
 * Types key scripts into a headless console and checks what EditField makes of them for each kind
 * of value: the ending key, the stored value and the text left on the screen. The fixture's Edit
 * queues a script, runs one edit from cursor 0 and expects every key to be used up, so an edit
 * that ends too early fails there. Settings are reset before each test but carry over between the
 * edits inside one, so a setting made at the top of a test holds for the edits below it.
 */
#include "kit/screen/edit_field.h"

#include <gtest/gtest.h>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

constexpr uint8_t kAttr = 0x4F;

class EditFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings are shared state, so without this the insert mode or changed flags of one test
    // would reach the next.
    ResetSettings();
    UseConsole(console_);
  }

  // Edits `value` at (4, 10) with the keys of `script`; returns the ending key.
  template <typename Value>
  Key Edit(Value& value, int width, FieldType type, std::string_view script,
           bool stay_on_back = false, std::string_view exit_keys = "HPKM") {
    console_.Type(script);
    // EditLine starts at the index the previous edit left behind, which would put the next script
    // in the middle of the field.
    settings().CursorOffset = 0;
    const Key key = EditField(value, 4, 10, width, kAttr, type, stay_on_back, exit_keys);
    EXPECT_EQ(console_.KeysLeft(), 0u);
    return key;
  }

  HeadlessConsole console_;
};

TEST_F(EditFieldTest, CentsFromTypedAmounts) {
  struct Case { std::string_view keys; int32_t cents; };
  // "$3." has no digit after the point and gets two zeros; "-.05" has none before it and keeps its
  // sign.
  constexpr Case kCases[] = {
      {"12.5{Enter}", 1250}, {"1,234.56{Enter}", 123456}, {"7{Enter}", 7},
      {"1234{Enter}", 1234}, {"$3.{Enter}", 300},          {"-.05{Enter}", -5},
      {"{Enter}", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    int32_t value = 0;
    EXPECT_EQ(Edit(value, 10, kCents, c.keys), kEnter);
    EXPECT_EQ(value, c.cents);
  }
}

TEST_F(EditFieldTest, EditTextOfEachKind) {
  int32_t cents = 12345;
  // Esc stores the text as well, so the unchanged 12345 below proves that the value survives the
  // trip to "123.45" and back.
  Edit(cents, 10, kCents, "{Esc}");
  EXPECT_EQ(console_.Text(4, 10, 10), "123.45    ");
  EXPECT_EQ(cents, 12345);

  int16_t small = -25;
  Edit(small, 6, kNumber16, "{Esc}");
  EXPECT_EQ(console_.Text(4, 10, 6), "-25   ");
  EXPECT_EQ(small, -25);

  float real = 3.25f;
  Edit(real, 8, kRealNumber1, "{Esc}");
  EXPECT_EQ(console_.Text(4, 10, 8), "3.2     ");  // type 151 edits one decimal

  int16_t zero = 0;
  Edit(zero, 4, kInteger16, "{Esc}");
  EXPECT_EQ(console_.Text(4, 10, 4), "    ");
}

TEST_F(EditFieldTest, IntegersAndRealsFromTypedText) {
  // "99999" fills the field of five. With the setting off, its last digit would end the edit with
  // 0 and leave Enter unread.
  settings().KeepAtFieldEnd = true;
  int16_t small = 5;
  Edit(small, 5, kInteger16, "{Del}{Enter}");
  EXPECT_EQ(small, 0);  // an empty text stores 0
  Edit(small, 5, kInteger16, "99999{Enter}");
  EXPECT_EQ(small, 32767);
  // Typed over the "32767" of the edit before, this leaves "-12x7"; reading stops at the x.
  Edit(small, 5, kInteger16, "-12x{Enter}");
  EXPECT_EQ(small, -12);

  int32_t large = 0;
  Edit(large, 12, kNumber32, "1,234,567{Enter}");
  EXPECT_EQ(large, 1234567);

  float real = 0.0f;
  Edit(real, 8, kReal2, "3.14{Enter}");
  EXPECT_FLOAT_EQ(real, 3.14f);
  // Ctrl-End at cursor 0 empties the field first; otherwise the "4" of "3.14" would stay behind
  // the typed "+2.".
  Edit(real, 8, kReal2, "{Ctrl-End}+2.{Enter}");
  EXPECT_FLOAT_EQ(real, 2.0f);
  Edit(real, 8, kReal2, "{Ctrl-End}abc{Enter}");
  EXPECT_FLOAT_EQ(real, 0.0f);
}

TEST_F(EditFieldTest, DatesOfBothKinds) {
  // With today in 2025 the window reaches to 2045, so the typed 88 means 1988.
  ScopedToday today(DateRecord{1, 6, 2025});
  DateRecord record;
  EXPECT_EQ(Edit(record, 8, kDateRecord, "031588"), 0);
  EXPECT_EQ(record, (DateRecord{15, 3, 1988}));
  // "03" fills the month and skips to the day, where two Dels remove "15". One empty part is
  // enough to clear the whole date.
  Edit(record, 8, kDateRecord, "03{Del}{Del}{Enter}");  // the day emptied
  EXPECT_EQ(record, DateRecord{});

  std::string text = "19880315";
  // The first Right moves inside the month and the second leaves it. "01" then replaces the day
  // and skips to the year, where Enter ends.
  EXPECT_EQ(Edit(text, 8, kDateText, "{Right}{Right}01{Enter}"), kEnter);
  EXPECT_EQ(text, "19880301");
}

TEST_F(EditFieldTest, KeysThatEditOnAndKeysThatEnd) {
  struct Case { std::string_view keys; bool stay; std::string_view exit_keys; Key ended; };
  // In the first case "e" fills the field and "f" overwrites it, both auto-skips being edited past
  // because of `stay`. The last two cases name the scan code of a key that would otherwise edit
  // on.
  constexpr Case kCases[] = {
      {"abcdef{Esc}", true, "HPKM", kEsc},        {"abcde", false, "HPKM", 0},
      {"{Backspace}", false, "HPKM", kBackspace}, {"{Backspace}{Enter}", true, "HPKM", kEnter},
      {"{Ins}{Ins}{Tab}{PgDn}", false, "", kPgDn}, {"{F2}", false, "", kF2},
      {"{Shift-Tab}", false, "\x0F", kShiftTab},  {"{Ins}", false, "R", kIns},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    std::string text;
    EXPECT_EQ(Edit(text, 5, kLeftText, c.keys, c.stay, c.exit_keys), c.ended);
  }
  EXPECT_TRUE(settings().InsertMode);  // toggled twice, then once more by the last case
}

TEST_F(EditFieldTest, TabGoesToTheNextWordWithinTheField) {
  std::string text = "ab   cd";
  // W lands on the last position, where auto-skip would end the edit before Shift-Tab is read.
  settings().KeepAtFieldEnd = true;
  Edit(text, 9, kLeftText, "{Tab}X{Tab}Y{Tab}{Tab}W{Shift-Tab}Z{Enter}");
  // Tab to 5 (X over c), Tab to the end (7, Y appended), Tab on the last
  // position stays there (W), Shift-Tab to 5 (Z).
  EXPECT_EQ(text, "ab   ZdYW");
}

TEST_F(EditFieldTest, CtrlEndCutsAndMarksTheRecord) {
  std::string text = "abcdef";
  EXPECT_EQ(Edit(text, 8, kLeftText, "{Right}{Right}{Right}{Ctrl-End}{Enter}"), kEnter);
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(settings().RecordChanged);
}

}  // namespace
}  // namespace zeb
