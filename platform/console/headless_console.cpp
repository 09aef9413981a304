// The headless console: keys from a script, cells back as text.
#include "platform/console/headless_console.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console/cp437.h"
#include "platform/console/key_names.h"

namespace zeb {

HeadlessConsole::HeadlessConsole(std::string_view script) { Type(script); }

void HeadlessConsole::Type(std::string_view script) {
  std::string error;
  if (!ParseKeyScript(script, keys_, error)) {
    std::fprintf(stderr, "bad key script: %s\n", error.c_str());
    std::abort();
  }
}

Key HeadlessConsole::ReadKey() {
  if (next_ < keys_.size()) return keys_[next_++];
  // Reads 1 to 200 past the end answer Esc and the 201st aborts. Type does not reset the count, so
  // it adds up over the console's life.
  if (++reads_past_end_ > kMaxReadsPastEnd) {
    std::fprintf(stderr, "key script used up and the program is still reading keys\n");
    std::abort();
  }
  return kEsc;
}

std::string HeadlessConsole::Bytes(int row, int col, int width) const {
  std::string out;
  // Stops at the right edge: width 5 from column 78 gives two bytes. The row is not checked.
  for (int c = col; c < col + width && c < kScreenCols; ++c) out += char(Char(row, c));
  return out;
}

// The result can be longer than `width` bytes, as glyphs beyond ASCII take several.
std::string HeadlessConsole::Text(int row, int col, int width) const {
  return Cp437ToUtf8(Bytes(row, col, width));
}

std::string HeadlessConsole::Screen() const {
  std::string out;
  for (int r = 0; r < kScreenRows; ++r) {
    std::string line = Row(r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // The newline goes before each row but the first, so blank rows still count and the text has
    // exactly 24 newlines.
    if (r) out += '\n';
    out += line;
  }
  return out;
}

}  // namespace zeb
