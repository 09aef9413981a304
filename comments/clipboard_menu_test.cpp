#include "comments/clipboard_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "comments/comments_test_support.h"
#include "kit/screen/settings.h"

namespace zeb {
namespace {

class ClipboardTest : public testing::CommentsTest {
 protected:
  // Saves `text` under `name` through the menu.
  void SaveAs(std::string_view name, std::string_view text) {
    Keys("S" + std::string(name) + "{Enter}");
    std::string copy(text);
    ClipboardMenu(session_, copy, 1280);
  }
  // Retrieves with the keys typed into the list; returns the text that
  // `start` became.
  std::string Retrieve(std::string_view keys, std::string start = "", int width = 1280) {
    Keys("R" + std::string(keys));
    ClipboardMenu(session_, start, width);
    return start;
  }
};

TEST_F(ClipboardTest, EmptyNameUsesTheMemoryClipboard) {
  SaveAs("", "kept in memory");
  EXPECT_EQ(session_.memory_clipboard, "kept in memory");
  settings().RecordChanged = false;
  EXPECT_EQ(Retrieve("{Enter}", "Start: "), "Start: kept in memory");
  EXPECT_TRUE(settings().RecordChanged);
}

TEST_F(ClipboardTest, EscInTheNamePromptSavesNothing) {
  Keys("Sname{Esc}");
  std::string text = "some text";
  ClipboardMenu(session_, text, 1280);
  EXPECT_EQ(session_.memory_clipboard, "");
  EXPECT_EQ(Retrieve("name{Enter}"), "");  // only the memory entry is there
}

TEST_F(ClipboardTest, TypedNameSearchesWithoutRegardToCase) {
  SaveAs("Jones Farm", "Jones text");
  SaveAs("Smith Acres", "Smith text");
  SaveAs("Taylor Park", "Taylor text");
  EXPECT_EQ(Retrieve("sm{Enter}"), "Smith text");
  EXPECT_EQ(session_.last_clipboard_name, "Smith Acres");
  // After "sm" the list starts at Smith Acres, highlighted, with its text.
  const auto& shot = console().Reads().at(console().Shots() - 1);
  EXPECT_EQ(shot.Text(3, 4, 20), "Smith Acres         ");
  EXPECT_EQ(shot.Attr(3, 4), settings().InputAttr);
  EXPECT_EQ(shot.Text(4, 4, 20), "Taylor Park         ");
  EXPECT_EQ(shot.Attr(4, 4), settings().TitleAttr);
  EXPECT_EQ(shot.Text(3, 28, 12), "Smith text  ");
  EXPECT_EQ(shot.Text(24, 0, 25), "Enter Clipboard Name > sm");
  EXPECT_EQ(shot.Text(2, 4, 37), " Retrieve Text ───────┬─ Current Text");

  EXPECT_EQ(Retrieve("zz{Enter}"), "Taylor text");  // past the last name: the last entry
  EXPECT_EQ(Retrieve("sx{Backspace}{Backspace}j{Enter}", "A "), "A Jones text");
  EXPECT_EQ(Retrieve("sm{Esc}", "same"), "same");

  // The last retrieved name is offered when saving; the entry is replaced
  // after the question.
  Keys("S{Enter}Y");
  std::string text = "Jones again";
  ClipboardMenu(session_, text, 1280);
  EXPECT_TRUE(Asked("Replace [Jones Farm]? (Y/N) Y"));
  EXPECT_EQ(Retrieve("jones{Enter}"), "Jones again");
}

TEST_F(ClipboardTest, ListMovesByRowsAndPages) {
  for (int i = 1; i <= 20; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "n%02d", i);
    SaveAs(name, std::string("text ") + name);
  }
  struct Case {
    const char* keys;
    const char* chosen;
  };
  // The memory entry (empty name) comes first, then n01 to n20.
  constexpr Case kCases[] = {
      {"{Down}{Enter}", "text n01"},
      {"{Down}{Down}{Up}{Enter}", "text n01"},
      {"{Up}{Down}{Enter}", "text n01"},
      {"{PgDn}{Enter}", "text n15"},
      {"{PgDn}{PgDn}{Enter}", "text n20"},
      {"{PgDn}{PgUp}{Enter}", ""},  // back at the start: the memory entry
      {"n1{Down}{Down}{Enter}", "text n12"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(Retrieve(c.keys), c.chosen);
  }
  // Down past the last shown row scrolls the list up by one.
  Retrieve(
      "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
      "{Down}{Down}{Enter}");
  const auto& shot = console().Reads().at(console().Shots() - 1);
  EXPECT_EQ(shot.Text(17, 4, 3), "n16");
  EXPECT_EQ(shot.Text(3, 4, 3), "n02");
}

TEST_F(ClipboardTest, FullFieldTakesNothingButIsMarkedChanged) {
  SaveAs("Extra", "more words");
  settings().RecordChanged = false;
  EXPECT_EQ(Retrieve("e{Enter}", std::string(40, 'f'), 40), std::string(40, 'f'));
  EXPECT_TRUE(settings().RecordChanged);
  EXPECT_EQ(Retrieve("e{Enter}", std::string(36, 'f'), 40), std::string(36, 'f') + "more");
}

}  // namespace
}  // namespace zeb
