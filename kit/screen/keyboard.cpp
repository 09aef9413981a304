/*
 * Reads keys from the current console and upper-cases plain letters.
 */
#include "kit/screen/keyboard.h"

#include "kit/screen/video.h"

namespace zeb {

Key GetKey() { return TheConsole().ReadKey(); }

bool KeyWaiting() { return TheConsole().KeyWaiting(); }

Key UpperKey(Key key) { return key >= 'a' && key <= 'z' ? Key(key - 32) : key; }

}  // namespace zeb
