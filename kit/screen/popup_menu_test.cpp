/*
 * Plays scripted keys to PopupMenu on a console that records the screen at each key read, and
 * checks the returned key, the selection and the pictures. Use makes a console current, fills it
 * with a pattern and remembers the cells in before_. OpenChooseClose runs mode 0 and then mode 3
 * with one window handle and checks that those cells came back. What the menu looked like while
 * choosing is therefore read from the recorded snapshots.
 */
#include "kit/screen/popup_menu.h"

#include <gtest/gtest.h>

#include "kit/screen/memory.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/recording_console.h"

namespace zeb {
namespace {

// Menu rows start at column 18: the bar, a blank, the item text at 20.
constexpr int kRow = 5, kCol = 20;

// Tests that need a script per case build their own console and pass it to Use, which replaces
// before_ with that console's cells; console_ serves the others.
class PopupMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    // The failure counters are shared by the whole program, so a count left by one test would
    // reach the next.
    ResetAllocationFailures();
    Use(console_);
  }
  void Use(RecordingConsole& console) {
    UseConsole(console);
    // Over a blank screen a cell that was not restored could go unnoticed; the pattern shows it.
    console.FillWithPattern();
    before_ = console.AllCells();
  }
  // Opens, chooses and closes; the screen must come back as it was.
  Key OpenChooseClose(RecordingConsole& console, uint16_t& selected,
                      std::span<const Key> exits = {}, bool shadow = false) {
    WindowHandle window;
    const Key key =
        PopupMenu(kRow, kCol, menu_, selected, kMenuOpenDrawChoose, window, exits, shadow);
    shown_ = console.AllCells();
    PopupMenu(kRow, kCol, menu_, selected, kMenuClose, window, exits, shadow);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(console.AllCells(), before_);
    return key;
  }

  const Settings& s = settings();
  MenuList menu_{{"Add   ", "Browse", "Change", "Delete"}, "Pick"};
  RecordingConsole console_;
  std::vector<uint8_t> before_, shown_;
};

TEST_F(PopupMenuTest, KeysThatEndTheMenu) {
  struct Case {
    std::string_view keys;
    uint16_t selected;
    Key result;
    uint16_t after;
  };
  // `selected` is the index passed in and `after` the index expected on return. The key c from
  // item 0 gives capital C and moves the bar to 2, while F2 leaves the bar where it was.
  const Case kCases[] = {
      {"{Enter}", 0, 'A', 0},
      {"{Enter}", 2, 'C', 2},
      {"{Esc}", 1, kEsc, 1},
      {"c", 0, 'C', 2},
      {"B", 3, 'B', 1},
      {"{Down}{Down}{Enter}", 0, 'C', 2},
      {"{Up}{Enter}", 0, 'D', 3},
      {"{Down}{Enter}", 3, 'A', 0},
      {"z{F3}1{Enter}", 1, 'B', 1},  // no item starts with these: ignored
      {"{F2}", 2, kF2, 2},
      {"{Down}{F2}", 0, kF2, 1},
      {"x", 0, 'X', 0},        // an exit letter counts in either case
      {"{Enter}", 9, 'A', 0},  // a stale index starts on the first item
  };
  // No item starts with X and F2 is an extended code, so both get as far as the exit keys.
  constexpr Key kExits[] = {kF2, 'X'};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.keys << " from " << c.selected);
    RecordingConsole console(c.keys);
    Use(console);
    uint16_t selected = c.selected;
    EXPECT_EQ(OpenChooseClose(console, selected, kExits), c.result);
    EXPECT_EQ(selected, c.after);
    // No key may be left over, which shows that the menu did not end before the last one.
    EXPECT_EQ(console.KeysLeft(), 0u);
  }
}

TEST_F(PopupMenuTest, DrawsTitleItemsFrameAndShadow) {
  console_.Type("{Esc}");
  uint16_t selected = 2;
  OpenChooseClose(console_, selected, {}, true);
  // Esc is the only key read, so the single snapshot shows the finished menu before anything is
  // closed.
  ASSERT_EQ(console_.Reads().size(), 1u);
  const RecordingConsole::Snapshot& shot = console_.Reads()[0];
  EXPECT_EQ(shot.cursor_row, 26);
  // The frame is 10 cells wide: the item width of 6, a blank on each side and the two bars.
  EXPECT_EQ(shot.Bytes(4, 18, 10), "\xDAPick\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(shot.Bytes(5, 18, 10), "\xB3 Add    \xB3");
  EXPECT_EQ(shot.Bytes(7, 18, 10), "\xB3 Change \xB3");
  EXPECT_EQ(shot.Bytes(9, 18, 10), "\xC0" + std::string(8, '\xC4') + "\xD9");
  EXPECT_EQ(shot.Attr(4, 18), s.BorderAttr);
  EXPECT_EQ(shot.Attr(9, 27), s.BorderAttr);
  struct Cell {
    int col;
    uint8_t plain, highlighted;
  };
  // Columns 18 and 27 are the bars, 19 and 26 the blanks, 20 the hot letter, and 21 and 25 the
  // ends of the remaining text. Row 5 holds the plain item 0, row 7 the highlighted item 2.
  const Cell kItemCells[] = {{18, s.BorderAttr, s.BorderAttr}, {19, s.NormalAttr, s.NormalAttr},
                             {20, s.BorderAttr, s.SelectAttr}, {21, s.NormalAttr, s.SelectAttr},
                             {25, s.NormalAttr, s.SelectAttr}, {26, s.NormalAttr, s.NormalAttr},
                             {27, s.BorderAttr, s.BorderAttr}};
  for (const Cell& c : kItemCells) {
    SCOPED_TRACE(c.col);
    EXPECT_EQ(shot.Attr(5, c.col), c.plain);
    EXPECT_EQ(shot.Attr(7, c.col), c.highlighted);
  }
  // Two shadow columns right of the frame, one row under it.
  for (int r = 5; r <= 10; ++r) {
    EXPECT_EQ(shot.Attr(r, 28), 0x07) << r;
    EXPECT_EQ(shot.Attr(r, 29), 0x07) << r;
  }
  for (int c = 20; c <= 29; ++c) EXPECT_EQ(shot.Attr(10, c), 0x07) << c;
  // The shadow starts one row below the title and two columns right of the frame's left edge, so
  // these two cells keep the pattern. The added 1 picks the attribute byte of the cell.
  EXPECT_EQ(shot.Attr(4, 28), before_[Console::Offset(4, 28) + 1]);
  EXPECT_EQ(shot.Attr(10, 19), before_[Console::Offset(10, 19) + 1]);
}

TEST_F(PopupMenuTest, BothOutputPathsDrawTheSamePicture) {
  std::vector<std::vector<uint8_t>> pictures;
  for (bool bios : {false, true}) {
    SCOPED_TRACE(bios);
    // The last value stays set when the test ends; ResetSettings in SetUp puts it back for the
    // next one.
    settings().BiosOutput = bios;
    RecordingConsole console("{Down}{Down}{Up}{Esc}");
    Use(console);
    uint16_t selected = 1;
    OpenChooseClose(console, selected, {}, true);
    for (const RecordingConsole::Snapshot& shot : console.Reads())
      pictures.emplace_back(shot.cells.begin(), shot.cells.end());
  }
  // Four keys give four snapshots for each path, so picture i of the first run belongs to picture
  // i + 4 of the second.
  ASSERT_EQ(pictures.size(), 8u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(pictures[i], pictures[i + 4]) << "read " << i;
  EXPECT_NE(pictures[0], pictures[1]);  // the bar did move
}

TEST_F(PopupMenuTest, ItemsTakeTheWidthOfTheFirst) {
  // The first item has 14 characters with its trailing blank, so the second is padded to 14 and
  // the third cut to "Print everythi".
  menu_ = {{"Retrieve Text ", "Save Text", "Print everything at once"}, "Select One"};
  console_.Type("{Esc}");
  uint16_t selected = 0;
  OpenChooseClose(console_, selected);
  const RecordingConsole::Snapshot& shot = console_.Reads().at(0);
  EXPECT_EQ(shot.Bytes(4, 18, 18), "\xDASelect One\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(shot.Bytes(6, 18, 18), "\xB3 Save Text      \xB3");
  EXPECT_EQ(shot.Bytes(7, 18, 18), "\xB3 Print everythi \xB3");
}

TEST_F(PopupMenuTest, TitleLongerThanTheItemsStandsAloneWithinTheFrame) {
  struct Case {
    std::string_view item;
    std::string_view shown;
  };
  // The title has 12 characters and the limit is the item width plus 4: 8 + 4 shows all of it, 3 +
  // 4 cuts it to 7.
  constexpr Case kCases[] = {{"Abcdefgh", " Comp Files "}, {"Yes", " Comp F"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.item);
    RecordingConsole console("{Esc}");
    Use(console);
    menu_ = {{std::string(c.item)}, " Comp Files "};
    uint16_t selected = 0;
    OpenChooseClose(console, selected, {}, true);
    const RecordingConsole::Snapshot& shot = console.Reads().at(0);
    const int width = int(c.shown.size());
    EXPECT_EQ(shot.Bytes(4, 18, width), c.shown);
    // By now the menu is closed and the console shows the pattern again, so an equal byte means
    // that the title did not run past the frame.
    EXPECT_EQ(shot.Bytes(4, 18 + width, 1), console.Bytes(4, 18 + width, 1));
  }
}

TEST_F(PopupMenuTest, DrawIntoOpenWindowThenChooseOnlyThenClose) {
  // The same place and size that mode 0 would use: from the blank left of the text, four rows of 6
  // + 2 columns.
  WindowHandle window = OpenWindow(0, kRow, kCol - 1, 4, 8, s.BorderAttr, s.BorderAttr, false);
  ASSERT_NE(window, nullptr);
  uint16_t selected = 0;
  console_.Type("{Down}{Esc}");
  EXPECT_EQ(PopupMenu(kRow, kCol, menu_, selected, kMenuDrawChoose, window, {}, false), kEsc);
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(console_.Attr(6, 20), s.SelectAttr);

  PutText(4, 18, 0x07, "Z");  // choosing only must not redraw the menu
  console_.Type("{Down}{Enter}");
  EXPECT_EQ(PopupMenu(kRow, kCol, menu_, selected, kMenuChoose, window, {}, false), 'C');
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(console_.Bytes(4, 18, 1), "Z");
  // Moving the bar redraws both rows, so item 1 has its plain hot letter back while item 2 is
  // highlighted.
  EXPECT_EQ(console_.Attr(6, 20), s.BorderAttr);
  EXPECT_EQ(console_.Attr(7, 20), s.SelectAttr);

  const size_t reads = console_.Reads().size();
  // A mode above 3 must neither read a key nor close the window.
  EXPECT_EQ(PopupMenu(kRow, kCol, menu_, selected, 7, window, {}, false), 0);
  EXPECT_NE(window, nullptr);
  EXPECT_EQ(console_.Reads().size(), reads);

  EXPECT_EQ(PopupMenu(kRow, kCol, menu_, selected, kMenuClose, window, {}, false), 0);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(console_.AllCells(), before_);
}

TEST_F(PopupMenuTest, NoMemoryAsksCantAllocateSpace) {
  // One failure is enough, because the window is the first thing to ask for memory; later
  // allocations succeed again.
  FailAllocations(1);
  // The bell answers x; Enter then takes the last character of the question as its answer and ends
  // it.
  console_.Type("x{Enter}");
  uint16_t selected = 2;
  WindowHandle window;
  EXPECT_EQ(PopupMenu(kRow, kCol, menu_, selected, kMenuOpenDrawChoose, window, {}, true), 0);
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(console_.Beeps(), 1);  // x is neither Y nor N
  ASSERT_EQ(console_.Reads().size(), 2u);
  std::string line = "Cant allocate space";
  line.resize(80, ' ');
  EXPECT_EQ(console_.Reads()[0].Bytes(24, 0, 80), line);
  EXPECT_EQ(console_.Reads()[0].Attr(24, 0), s.SelectAttr);
  EXPECT_EQ(console_.AllCells(), before_);
  // The handle is still null here, and closing must leave the screen as it is.
  PopupMenu(kRow, kCol, menu_, selected, kMenuClose, window, {}, true);
  EXPECT_EQ(console_.AllCells(), before_);
  // With memory back the same menu opens and answers.
  console_.Type("{Down}{Enter}");
  // The selection is still 2, so one Down reaches item 3, Delete.
  EXPECT_EQ(OpenChooseClose(console_, selected, {}, true), 'D');
}

TEST_F(PopupMenuTest, EmptyMenuEndsOnlyByEscOrAnExitKey) {
  menu_ = {{}, "None"};
  // With no items the first four keys find nothing to choose or move to, and Esc ends the menu.
  console_.Type("{Enter}{Down}{Up}a{Esc}");
  uint16_t selected = 0;
  EXPECT_EQ(OpenChooseClose(console_, selected), kEsc);
  EXPECT_EQ(console_.KeysLeft(), 0u);
}

}  // namespace
}  // namespace zeb
