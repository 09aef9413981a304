// Print lines of the addendum.
#include "comments/print_lines.h"

#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"

namespace zeb {

std::string NextPrintLine(std::string_view text, int width) {
  int& offset = settings().CursorOffset;
  // NextTextChunk moves the offset, so the start is kept to work out the position of a "~" inside
  // the chunk.
  const int start = offset;
  std::string line = NextTextChunk(text, width);
  if (!line.empty() && line[0] == '~') {
    // Only the "~" is used up. The blank line is " " because "" would tell the caller that the
    // text has ended.
    offset = start + 1;
    return " ";
  }
  if (const size_t tilde = line.find('~'); tilde != std::string::npos) {
    line.resize(tilde);
    // The offset stops on the "~" itself, so the next call turns it into the blank line.
    offset = start + int(tilde);
  }
  return line;
}

int CountPrintLines(std::string_view text, int width) {
  constexpr int kEnough = 5;
  settings().CursorOffset = 0;
  int lines = 0;
  while (lines < kEnough && !NextPrintLine(text, width).empty()) ++lines;
  return lines;
}

}  // namespace zeb
