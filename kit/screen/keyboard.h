// Reading the keyboard outside the line editor.
#pragma once

#include <functional>

#include "platform/console/key_codes.h"

namespace zeb {

// Runs `hook` each time GetKey is about to wait, when the program's state
// is whole between two keys (a module keeps its unsaved work for a hang-up
// there); an empty one runs nothing.
void SetKeyWaitHook(std::function<void()> hook);

// Waits for a key without echo; never 0. Ctrl-C is the ordinary code 0003h.
Key GetKey();
// Whether a key is waiting (lets the user interrupt listings and printing).
bool KeyWaiting();
// a-z to A-Z, everything else unchanged.
Key UpperKey(Key key);

}  // namespace zeb
