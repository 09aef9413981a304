// The window where the user types the captions of the extra photograph
// page: two lines for each of three photographs.
#pragma once

#include "laser/photo_pages.h"

namespace zeb {

// Edits the run's captions in a window over the screen, which is restored
// afterwards. Returns true on F7 (print the page), false on Esc or when
// the window cannot be opened.
bool EditExtraPhotoCaptions(ExtraPhotoCaptions& captions);

}  // namespace zeb
