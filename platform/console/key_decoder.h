// Terminal input bytes to PC key codes. Terminals send a function or cursor
// key as an escape sequence (xterm, tmux, rxvt and the Linux console each
// have their own forms); the decoder turns the front of the bytes read so
// far into one key, a request for more bytes, or bytes to drop.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/console/key_codes.h"

namespace zeb {

struct DecodedKey {
  enum Outcome {
    kKey,       // `key` was read from the first `used` bytes
    kNeedMore,  // the bytes may be the start of a sequence: wait for more
    kDropped,   // the first `used` bytes are no key (an unknown sequence)
  };
  Outcome outcome;
  Key key;
  size_t used;
};

// Decodes the key at the front of `input`. `complete` says that no more
// bytes are coming soon (the Esc timeout has passed): a sequence cut short
// is then a lone Esc followed by ordinary keys, and kNeedMore is never
// answered. Enter is CR or LF, Backspace 7Fh or 08h, a Ctrl letter its
// control code, UTF-8 its CP437 byte. Empty input answers kNeedMore, even
// when complete.
DecodedKey DecodeKey(std::string_view input, bool complete);

}  // namespace zeb
