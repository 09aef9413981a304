// Terminal input bytes to PC key codes. Terminals send a function or cursor
// key as an escape sequence (xterm, tmux, rxvt and the Linux console each
// have their own forms); the decoder turns the front of the bytes read so
// far into one key, a request for more bytes, or bytes to drop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console/key_codes.h"

namespace zeb {

// What a dropped sequence still has to come: the bytes after it belong to
// it up to its end, however they arrive.
enum class Unfinished {
  kNone,
  kSequence,   // an over-long CSI or SS3: parameters up to a final byte
  kString,     // an OSC, DCS, APC, PM or SOS string: up to BEL or ESC \ (ST)
  kStringEnd,  // a string ended at an ESC that came last: a '\' next is its ST
};

struct DecodedKey {
  enum Outcome {
    kKey,       // `key` was read from the first `used` bytes
    kNeedMore,  // the bytes may be the start of a sequence: wait for more
    kDropped,   // the first `used` bytes are no key (an unknown sequence)
  };
  Outcome outcome;
  Key key;
  size_t used;
  Unfinished rest = Unfinished::kNone;  // with kDropped: what is still to come
};

// Decodes the key at the front of `input`. `complete` says that no more
// bytes are coming soon (the Esc timeout has passed): a sequence cut short
// is then a lone Esc followed by ordinary keys, and kNeedMore is never
// answered. Enter is CR or LF, Backspace 7Fh or 08h, a Ctrl letter its
// control code, UTF-8 its CP437 byte. Empty input answers kNeedMore, even
// when complete.
// Control strings from the terminal (a colour query's answer "ESC ] ...
// BEL") and sequences longer than any key are dropped whole; when their
// end is not in `input` yet, `rest` says so.
DecodedKey DecodeKey(std::string_view input, bool complete);

// Decodes `input` that continues an unfinished sequence: the part that
// still belongs to it is dropped (its `rest` says whether it goes on), and
// once it has ended the next key is decoded as DecodeKey does.
DecodedKey DecodeAfter(Unfinished unfinished, std::string_view input, bool complete);

// The bytes read from a terminal, decoded into keys in order.
class KeyDecoder {
 public:
  void Add(std::string_view bytes) { pending_.append(bytes); }

  // Takes the next key from the bytes added so far, dropping what is no
  // key. `complete` as for DecodeKey. False when no whole key is there yet.
  bool Next(bool complete, Key& key);

  // Drops what is no key at the front; whether bytes that may be a key
  // remain (a sequence cut short counts: it may end as Esc).
  bool KeyWaiting();

  // Whether bytes wait to be decoded (the Esc timeout runs only then).
  bool Pending() const { return !pending_.empty(); }

 private:
  std::string pending_;
  Unfinished unfinished_ = Unfinished::kNone;
};

}  // namespace zeb
