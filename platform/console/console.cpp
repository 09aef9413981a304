// The shared part of every console: video memory starts as the PC's does,
// blanks in light grey on black.
#include "platform/console/console.h"

namespace zeb {

Console::Console() {
  for (size_t i = 0; i < kScreenBytes; i += 2) {
    cells_[i] = ' ';
    cells_[i + 1] = 0x07;
  }
}

}  // namespace zeb
