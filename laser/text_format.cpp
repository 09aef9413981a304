// Capitals and padding of page texts.
#include "laser/text_format.h"

#include <cctype>

namespace zeb {

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char above 0x7F can be.
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper;
}

std::string PadRight(std::string_view text, size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string PadLeft(std::string_view text, size_t width) {
  // The test comes before the subtraction because sizes are unsigned: a longer text would wrap to
  // a huge count.
  std::string padded(text.size() < width ? width - text.size() : 0, ' ');
  return padded.append(text);
}

}  // namespace zeb
