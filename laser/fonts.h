// The five fonts a page template can select, with the widths in dots of
// the characters blank to "~" that place right-justified and centred text.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zeb {

struct TemplateFont {
  std::string_view name;
  std::string_view selection;  // the PCL that selects the font
  std::array<uint8_t, 95> widths;  // characters 32 to 126
};

// The font named `name` (without regard to case), or nullptr.
const TemplateFont* FindTemplateFont(std::string_view name);

// The printed width in dots of `text` in `font`; characters outside 32 to
// 126 count 0.
int TextWidth(const TemplateFont& font, std::string_view text);

}  // namespace zeb
