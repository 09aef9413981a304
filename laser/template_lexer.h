// Splitting page template lines: the command word (compared in capitals by
// its first four letters, three for BOX and TOP), the argument text, and the
// numbers in an argument.
#pragma once

#include <string_view>
#include <vector>

namespace zeb {

enum class TemplateCommand {
  kNone,  // not a command: a comment, an empty line, a line of blanks
  kText,
  kCurs,
  kSpac,
  kJust,
  kFont,
  kHori,
  kVert,
  kBox,
  kGray,
  kPatt,
  kTop,
  kCall,
  kPrin,
};

struct TemplateLine {
  TemplateCommand command = TemplateCommand::kNone;
  // Everything after the one blank that ends the word, up to the CR or LF
  // that ends the line; blanks at its start belong to it.
  std::string_view argument;
};

// The command and argument of one line; leading blanks are skipped and the
// word ends at the first blank.
TemplateLine SplitTemplateLine(std::string_view line);

// The pieces of a position argument: the first ends at a comma or blank,
// the second at a comma or semicolon, every later one at a comma. Each piece
// starts after any separators of its own kind. At most `count` pieces; a
// missing piece is empty.
std::vector<std::string_view> SplitValues(std::string_view argument, int count);

// The leading decimal number of a piece in inches (blanks before it
// skipped, no exponent); 0 when none can be read.
float ReadInches(std::string_view piece);

// The leading whole number of a piece (blanks before it skipped),
// saturated to the 16-bit range the printer's parameters take; 0 when none
// can be read.
int ReadWhole(std::string_view piece);

}  // namespace zeb
