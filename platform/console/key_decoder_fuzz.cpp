// Fuzzes the key decoder: any terminal bytes, read whole or a byte at a
// time, are used up in steps of at least one byte, never past the input,
// and a complete input never asks for more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/console/key_decoder.h"

namespace {

// Decodes `input` front to back as the terminal backend does when the Esc
// timeout has passed.
void DecodeComplete(std::string_view input) {
  while (!input.empty()) {
    const zeb::DecodedKey d = zeb::DecodeKey(input, true);
    if (d.outcome == zeb::DecodedKey::kNeedMore) std::abort();
    if (d.used == 0 || d.used > input.size()) std::abort();
    input.remove_prefix(d.used);
  }
}

// Feeds `input` one byte more at a time, as from a slow line: bytes taken
// are dropped from the front, a request for more waits for the next byte.
void DecodeByteByByte(std::string_view input) {
  size_t start = 0;
  for (size_t end = 1; end <= input.size(); ++end) {
    while (start < end) {
      const std::string_view pending = input.substr(start, end - start);
      const zeb::DecodedKey d = zeb::DecodeKey(pending, false);
      if (d.outcome == zeb::DecodedKey::kNeedMore) break;
      if (d.used == 0 || d.used > pending.size()) std::abort();
      start += d.used;
    }
  }
  DecodeComplete(input.substr(start));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  DecodeComplete(input);
  DecodeByteByByte(input);
  return 0;
}
