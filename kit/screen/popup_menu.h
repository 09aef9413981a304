// A framed vertical list of choices with a highlight bar, hot letters and a
// title in the top border, drawn in its own pop-up window.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kit/screen/window.h"
#include "platform/console/key_codes.h"

namespace zeb {

// The items of a menu and its title. Every item is shown in the width of
// the first one (longer ones are cut, shorter ones padded with blanks);
// the first character of an item is its hot letter.
struct MenuList {
  std::vector<std::string> items;
  std::string title;
};

enum MenuMode : int {
  kMenuOpenDrawChoose = 0,  // open the window, draw the menu, choose
  kMenuDrawChoose = 1,      // draw into the window opened earlier, choose
  kMenuChoose = 2,          // choose only: the menu is on the screen
  kMenuClose = 3,           // close the menu's window
};

// Runs the menu whose first item is at `row` with its text at `col` (the
// frame bar stands at col - 2, the title row at row - 1). `selected` is the
// highlighted item on entry (an index past the last item starts on the
// first) and on return. `window` receives the window that mode 0 opens and
// is closed and nulled by mode 3.
// Choosing ends with: Enter, the hot letter of the highlighted item; Esc,
// 27; a key up to 126, upper-cased, that an item starts with, that code
// (the item becomes the highlighted one); a key in `exit_keys` (keys up to
// 126 compared upper-cased), that code. Up and Down move the bar and wrap at
// both ends; other keys are ignored. Modes 3 and above choose nothing and
// return 0. When mode 0 has no memory for the window, "Cant allocate space"
// is asked on row 24 and 0 returned.
Key PopupMenu(int row, int col, const MenuList& menu, uint16_t& selected, int mode,
              WindowHandle& window, std::span<const Key> exit_keys, bool shadow);

}  // namespace zeb
