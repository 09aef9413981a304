// The pop-up menu: drawing its rows and the choosing loop.
#include "kit/screen/popup_menu.h"

#include <algorithm>
#include <string_view>

#include "kit/screen/keyboard.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb {
namespace {

constexpr char kBar = char(0xB3), kLine = char(0xC4);
constexpr char kUpperLeft = char(0xDA), kUpperRight = char(0xBF);
constexpr char kLowerLeft = char(0xC0), kLowerRight = char(0xD9);
constexpr uint8_t kShadowAttr = 0x07;
// Below the message line on row 24, so a cursor parked here is out of sight.
constexpr int kHiddenRow = 26;
constexpr Key kLastCharKey = 126;  // keys up to here may be hot letters

// Geometry and drawing of one menu. It keeps a reference to the list, so the caller's MenuList
// must outlive it, and it holds no selection: the caller says which item is highlighted.
class Menu {
 public:
  Menu(int row, int col, const MenuList& list)
      : row_(row),
        col_(col),
        list_(list),
        count_(int(list.items.size())),
        width_(list.items.empty() ? 0 : int(list.items.front().size())) {}

  int Count() const { return count_; }
  int Width() const { return width_; }
  // An empty item gives 0, which no key matches because GetKey never returns 0.
  char HotLetter(int item) const {
    const std::string& text = list_.items[item];
    return text.empty() ? '\0' : text.front();
  }

  void Draw(int selected, bool shadow) const {
    DrawTitle();
    // The shadow rectangles also cover the right bar and the bottom border, so the items and the
    // border line must be drawn after them.
    if (shadow) DrawShadow();
    for (int j = 0; j < count_; ++j) DrawItem(j, j == selected);
    PutText(row_ + count_, col_ - 2, settings().BorderAttr,
            kLowerLeft + std::string(width_ + 2, kLine) + kLowerRight);
  }

  // Both paths show the same cells. The direct one copies the whole row at once; the other writes
  // cell by cell, because the attribute can change from one cell to the next.
  void DrawItem(int item, bool highlighted) const {
    const std::vector<uint8_t> cells = ItemCells(item, highlighted);
    const int row = row_ + item, left = col_ - 2, cols = int(cells.size() / 2);
    if (!settings().BiosOutput) {
      RestoreRect(cells, row, left, 1, cols);
      return;
    }
    for (int i = 0; i < cols; ++i)
      PutText(row, left + i, cells[2 * i + 1], std::string(1, char(cells[2 * i])));
  }

 private:
  void DrawTitle() const {
    const std::string& title = list_.title;
    // A title wider than the menu is cut at the frame, since the window
    // saved no cells beyond it.
    std::string shown = title.substr(0, width_ + 4);
    // For "Pick" over a width of 6 this gives corner, title, four line characters and corner, 10
    // cells in all. A longer title takes the place of the corners too.
    if (int(title.size()) <= width_) {
      shown = kUpperLeft + title;
      shown.resize(width_ + 3, kLine);
      shown += kUpperRight;
    }
    PutText(row_ - 1, col_ - 2, settings().BorderAttr, shown);
  }

  void DrawShadow() const {
    // The extents count past the first cell: with four items of width 6 at row 5, column 20, this
    // fills rows 5 to 10 of columns 27 to 29, and the next call rows 9 and 10 of columns 20 to 28.
    ScrollRect(row_, col_ + width_ + 1, count_ + 1, 2, kShadowAttr, 0, false);
    ScrollRect(row_ + count_, col_, 1, width_ + 2, kShadowAttr, 0, false);
  }

  // One item row as cells: bar, blank, the text in the menu's width, blank,
  // bar. The hot letter stands out from the rest of the text.
  std::vector<uint8_t> ItemCells(int item, bool highlighted) const {
    const Settings& s = settings();
    std::string text = list_.items[item].substr(0, width_);
    text.resize(width_, ' ');
    const std::string row = std::string{kBar, ' '} + text + ' ' + kBar;
    std::vector<uint8_t> cells;
    cells.reserve(row.size() * 2);
    for (size_t i = 0; i < row.size(); ++i) {
      // The blanks beside the text keep this attribute even when highlighted. With a width of 6
      // the row has 10 cells and the text takes indexes 2 to 7; with a width of 0 index 2 is
      // already a blank, hence the width test below.
      uint8_t attr = s.NormalAttr;
      if (i == 0 || i + 1 == row.size())
        attr = s.BorderAttr;
      else if (i == 2 && width_ > 0)
        attr = highlighted ? s.SelectAttr : s.BorderAttr;
      else if (i > 2 && i + 2 < row.size())
        attr = highlighted ? s.SelectAttr : s.NormalAttr;
      cells.push_back(uint8_t(row[i]));
      cells.push_back(attr);
    }
    return cells;
  }

  int row_, col_;
  const MenuList& list_;
  int count_, width_;
};

// The first item that starts with `letter`, or -1.
int ItemOfLetter(const Menu& menu, Key letter) {
  // When two items share a letter the first wins. The key arrives upper-cased, so an item that
  // starts with a small letter is not found here.
  for (int j = 0; j < menu.Count(); ++j)
    if (uint8_t(menu.HotLetter(j)) == letter) return j;
  return -1;
}

void MoveBar(const Menu& menu, uint16_t& selected, int to) {
  // The old row must be redrawn before the index changes. If `to` is the current item, the second
  // draw leaves it highlighted.
  menu.DrawItem(selected, false);
  selected = uint16_t(to);
  menu.DrawItem(selected, true);
}

// Reads keys until one ends the menu, keeping `selected` and the bar in step. An item's letter is
// tried before the exit keys. In an empty menu Enter, Up and Down go on to the exit keys.
Key Choose(const Menu& menu, uint16_t& selected, std::span<const Key> exit_keys) {
  const int n = menu.Count();
  SetCursor(kHiddenRow, 0);
  for (;;) {
    Key key = GetKey();
    if (key == kEnter && n > 0) return uint8_t(menu.HotLetter(selected));
    if (key == kEsc) return kEsc;
    if (key == kUp && n > 0) {
      MoveBar(menu, selected, selected == 0 ? n - 1 : selected - 1);
    } else if (key == kDown && n > 0) {
      MoveBar(menu, selected, selected + 1 == n ? 0 : selected + 1);
    } else {
      if (key <= kLastCharKey) {
        // The exit keys are searched with this upper-cased code, so an exit letter must be listed
        // as a capital.
        key = UpperKey(key);
        if (const int item = ItemOfLetter(menu, key); item >= 0) {
          MoveBar(menu, selected, item);
          return key;
        }
      }
      if (std::find(exit_keys.begin(), exit_keys.end(), key) != exit_keys.end()) return key;
    }
    SetCursor(kHiddenRow, 0);
  }
}

}  // namespace

Key PopupMenu(int row, int col, const MenuList& list, uint16_t& selected, int mode,
              WindowHandle& window, std::span<const Key> exit_keys, bool shadow) {
  const Menu menu(row, col, list);
  // Closing comes before the checks on mode and selection, since it needs only the window.
  if (mode == kMenuClose) {
    CloseWindow(window);
    return 0;
  }
  if (mode < kMenuOpenDrawChoose || mode > kMenuChoose) return 0;
  // A selection past the end (a stale index) starts on the first item.
  const bool stale = selected >= menu.Count();
  // In an empty menu even 0 counts as stale, so the highlight below also asks for an item.
  if (stale) selected = 0;
  if (mode == kMenuOpenDrawChoose) {
    const uint8_t attr = settings().BorderAttr;
    // The interior takes in the blank on each side of the text, hence one column to the left and a
    // width two larger.
    window = OpenWindowQuietly(0, row, col - 1, menu.Count(), menu.Width() + 2, attr, attr, shadow);
    if (!window) {
      // Any answer ends the question; it is dropped and 0 returned.
      AskKey("Cant allocate space", settings().SelectAttr, "YN");
      return 0;
    }
  }
  // Choosing only leaves the picture alone, except that after a stale index the first item still
  // needs its highlight.
  if (mode != kMenuChoose)
    menu.Draw(selected, shadow);
  else if (stale && menu.Count() > 0)
    menu.DrawItem(selected, true);
  return Choose(menu, selected, exit_keys);
}

}  // namespace zeb
