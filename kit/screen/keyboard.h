// Reading the keyboard outside the line editor.
#pragma once

#include "platform/console/key_codes.h"

namespace zeb {

// Waits for a key without echo; never 0. Ctrl-C is the ordinary code 0003h.
Key GetKey();
// Whether a key is waiting (lets the user interrupt listings and printing).
bool KeyWaiting();
// a-z to A-Z, everything else unchanged.
Key UpperKey(Key key);

}  // namespace zeb
