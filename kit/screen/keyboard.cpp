/*
 * Passes key reads to the current console and runs one replaceable hook before each GetKey read;
 * KeyWaiting only polls and leaves the hook alone.
 */
#include "kit/screen/keyboard.h"

#include <utility>

#include "kit/screen/video.h"

namespace zeb {
namespace {

std::function<void()>& KeyWaitHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SetKeyWaitHook(std::function<void()> hook) { KeyWaitHook() = std::move(hook); }

Key GetKey() {
  if (KeyWaitHook()) KeyWaitHook()();
  return TheConsole().ReadKey();
}

bool KeyWaiting() { return TheConsole().KeyWaiting(); }

Key UpperKey(Key key) { return key >= 'a' && key <= 'z' ? Key(key - 32) : key; }

}  // namespace zeb
