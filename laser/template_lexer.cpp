// The lexical rules of page template lines.
#include "laser/template_lexer.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string>

#include "kit/screen/text_utils.h"
#include "laser/text_format.h"

namespace zeb {
namespace {

struct CommandWord {
  std::string_view word;  // compared over its whole length
  TemplateCommand command;
};

// Each word is at most four letters, the length MatchCommand cuts to. No word begins another, so
// the order of the table does not matter.
constexpr CommandWord kCommands[] = {
    {"TEXT", TemplateCommand::kText}, {"CURS", TemplateCommand::kCurs},
    {"SPAC", TemplateCommand::kSpac}, {"JUST", TemplateCommand::kJust},
    {"FONT", TemplateCommand::kFont}, {"HORI", TemplateCommand::kHori},
    {"VERT", TemplateCommand::kVert}, {"BOX", TemplateCommand::kBox},
    {"GRAY", TemplateCommand::kGray}, {"PATT", TemplateCommand::kPatt},
    {"TOP", TemplateCommand::kTop},   {"CALL", TemplateCommand::kCall},
    {"PRIN", TemplateCommand::kPrin},
};

// Ignores case and whatever follows the table word: "TEXTLINE" is cut to TEXT, and "BOXES" to
// BOXE, which starts with BOX. "TEX" is shorter than its table word and gives kNone.
TemplateCommand MatchCommand(std::string_view word) {
  const std::string upper = ToUpper(word.substr(0, 4));
  for (const CommandWord& command : kCommands) {
    if (std::string_view(upper).starts_with(command.word)) return command.command;
  }
  return TemplateCommand::kNone;
}

// Skips spaces only, not tabs. Text of nothing but spaces gives an empty view.
std::string_view SkipBlanks(std::string_view text) {
  size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

}  // namespace

TemplateLine SplitTemplateLine(std::string_view line) {
  // Cutting the line end first keeps CR and LF out of both the command word and the argument.
  // Without one, find returns npos and min keeps the whole line.
  line = line.substr(0, std::min(line.find_first_of("\r\n"), line.size()));
  line = SkipBlanks(line);
  size_t blank = line.find(' ');
  TemplateLine result;
  result.command = MatchCommand(line.substr(0, blank));
  // Only the one blank after the word is removed, so further blanks belong to the argument: "TEXT
  // abc" prints " abc".
  if (blank != std::string_view::npos) result.argument = line.substr(blank + 1);
  return result;
}

// Returns exactly `count` pieces, empty ones once the argument is used up, so callers index
// without checking. The pieces are views into the argument and must not outlive its text.
std::vector<std::string_view> SplitValues(std::string_view argument, int count) {
  std::vector<std::string_view> pieces;
  for (int i = 0; i < count; ++i) {
    // The separators depend on the position: "1 2;3,5" splits into 1, 2, 3 and 5. Separators
    // before a piece are skipped, so "1,,2" gives 1 and 2 and an empty value can't hold a place.
    std::string_view separators = i == 0 ? ", " : i == 1 ? ",;" : ",";
    size_t start = std::min(argument.find_first_not_of(separators), argument.size());
    // The limit to the size matters when only separators are left: remove_prefix must not go past
    // the end.
    argument.remove_prefix(start);
    size_t end = std::min(argument.find_first_of(separators), argument.size());
    pieces.push_back(argument.substr(0, end));
    // The separator that ended the piece is used up with it.
    argument.remove_prefix(std::min(end + 1, argument.size()));
  }
  return pieces;
}

// Reads an optional sign, digits and one decimal point, and stops at the first other character.
// There is no exponent, so "1e5" is 1; text without digits is 0.
float ReadInches(std::string_view piece) {
  piece = SkipBlanks(piece);
  size_t at = 0;
  bool negative = false;
  if (at < piece.size() && (piece[at] == '-' || piece[at] == '+')) negative = piece[at++] == '-';
  double value = 0, scale = 1;
  bool in_fraction = false;
  for (; at < piece.size(); ++at) {
    char ch = piece[at];
    if (ch == '.' && !in_fraction) {
      in_fraction = true;
    } else if (ch >= '0' && ch <= '9') {
      if (in_fraction) scale /= 10;
      // For "1.25" the value goes 1, then 1 + 2 * 0.1, then 1.2 + 5 * 0.01.
      value = in_fraction ? value + (ch - '0') * scale : value * 10 + (ch - '0');
    } else {
      break;
    }
  }
  // A number beyond the single-precision range stays at its largest value.
  value = std::min(value, double(FLT_MAX));
  return static_cast<float>(negative ? -value : value);
}

int ReadWhole(std::string_view piece) {
  int64_t value = LeadingNumber(SkipBlanks(piece));
  // Out-of-range numbers stop at the nearest 16-bit limit instead of wrapping when a caller
  // narrows them.
  return static_cast<int>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace zeb
