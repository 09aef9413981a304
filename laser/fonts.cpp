// The template font table. The widths are those of the printer's resident
// fonts at the given sizes, in dots.
#include "laser/fonts.h"

#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

// The fixed-pitch font asks for 12 characters an inch (12.0000h), and 25 dots each make that 300
// dots an inch.
constexpr std::array<uint8_t, 95> kFixedPitchWidths = [] {
  std::array<uint8_t, 95> widths{};
  widths.fill(25);
  return widths;
}();

// Each width list runs in character order from the blank, so a character's index is its code less
// 32: "A" is 65, index 33, 32 dots in HVB10. A list that is one number short still compiles; the
// characters after the gap then take their neighbour's width and "~" gets 0.
constexpr TemplateFont kFonts[] = {
    {"HVB10", "\x1B&l0O\x1B(0U\x1B(s1p9.8400v0s3b4T",
     {11, 16, 22, 25, 25, 39, 32, 13, 16, 16, 18, 26, 13, 16, 13, 13, 25, 25, 25, 25,
      25, 25, 25, 25, 25, 25, 16, 16, 26, 26, 26, 27, 42, 32, 32, 32, 32, 30, 27, 34,
      32, 13, 25, 32, 27, 37, 32, 34, 30, 34, 32, 30, 27, 32, 30, 41, 30, 30, 27, 16,
      13, 16, 26, 25, 13, 25, 27, 25, 27, 25, 16, 27, 27, 13, 13, 25, 13, 39, 27, 27,
      27, 27, 18, 25, 16, 27, 25, 34, 25, 25, 23, 18, 13, 18, 26}},
    {"HVB12", "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T",
     {13, 18, 26, 30, 30, 46, 38, 16, 18, 18, 21, 31, 16, 18, 16, 16, 30, 30, 30, 30,
      30, 30, 30, 30, 30, 30, 18, 18, 31, 31, 31, 32, 51, 38, 38, 38, 38, 35, 32, 41,
      38, 16, 30, 38, 32, 43, 38, 41, 35, 41, 38, 35, 32, 38, 35, 49, 35, 35, 32, 18,
      16, 18, 31, 30, 16, 30, 32, 30, 32, 30, 18, 32, 32, 16, 16, 30, 16, 46, 32, 32,
      32, 32, 21, 30, 18, 32, 30, 41, 30, 30, 27, 21, 16, 21, 31}},
    {"HVB8", "\x1B&l0O\x1B(0U\x1B(s1p7.9200v0s3b4T",
     {9,  13, 18, 20, 20, 31, 26, 11, 13, 13, 15, 21, 11, 13, 11, 11, 20, 20, 20, 20,
      20, 20, 20, 20, 20, 20, 13, 13, 21, 21, 21, 22, 34, 26, 26, 26, 26, 24, 22, 28,
      26, 11, 20, 26, 22, 30, 26, 28, 24, 28, 26, 24, 22, 26, 24, 33, 24, 24, 22, 13,
      11, 13, 21, 20, 11, 20, 22, 20, 22, 20, 13, 22, 22, 11, 11, 20, 11, 31, 22, 22,
      22, 22, 15, 20, 13, 22, 20, 28, 20, 20, 18, 15, 11, 15, 21}},
    {"HCB7", "\x1B&l0O\x1B(0U\x1B(s1p6.96v0s3b12T",
     {8,  11, 11, 15, 15, 25, 20, 9,  11, 11, 15, 15, 11, 11, 11, 9,  15, 15, 15, 15,
      15, 15, 15, 15, 15, 15, 9,  9,  15, 15, 15, 15, 25, 17, 17, 17, 19, 15, 15, 19,
      19, 9,  14, 17, 15, 24, 19, 19, 17, 19, 19, 17, 15, 19, 17, 25, 17, 17, 15, 11,
      8,  11, 15, 15, 9,  15, 15, 14, 15, 15, 9,  15, 15, 9,  9,  14, 9,  24, 15, 15,
      15, 15, 11, 14, 9,  15, 14, 20, 14, 14, 12, 9,  8,  9,  15}},
    {"CRB10", "\x1B&l0O\x1B(0U\x1B(s0p12.0000h9.8400v0s3b3T", kFixedPitchWidths},
};

}  // namespace

// FindNoCase gives a position counted from 1, so 1 means a match at the start, and the equal
// lengths turn that into a match of the whole name: "hvb10" is found, "HVB1" is not. The pointer
// leads into the constant table and stays valid for the whole run.
const TemplateFont* FindTemplateFont(std::string_view name) {
  for (const TemplateFont& font : kFonts) {
    if (font.name.size() == name.size() && FindNoCase(name, font.name) == 1) return &font;
  }
  return nullptr;
}

// For "AI!" in HVB10 this adds 32, 13 and 16 to get 61 dots. An empty text gives 0, and a control
// or accented character is passed over without affecting its neighbours.
int TextWidth(const TemplateFont& font, std::string_view text) {
  int width = 0;
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 32 && c <= 126) width += font.widths[c - 32];
  }
  return width;
}

}  // namespace zeb
