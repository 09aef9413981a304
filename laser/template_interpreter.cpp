// The template commands and the PCL each one sends.
#include "laser/template_interpreter.h"

#include <algorithm>
#include <fstream>

#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "laser/field_expansion.h"
#include "laser/pcl_writer.h"
#include "laser/template_lexer.h"
#include "laser/text_format.h"
#include "platform/dos/data_file.h"

namespace zeb {
namespace {

constexpr double kDotsPerInch = 300.0;

// 1.5 inches become 450 dots. The product is a double, so even the largest float stays finite.
double ToDots(float inches) { return inches * kDotsPerInch; }

}  // namespace

void ShowInvalidFontName() {
  TheConsole().Beep();
  ConsoleWrite("Invalid Font Name ");
}

// Splits the line and acts on its command at once. CURS, SPAC, JUST, GRAY and PATT change only the
// state and send nothing; their effect shows in later TEXT, CALL or BOX lines. A line without a
// known command is ignored.
void TemplateInterpreter::RunLine(std::string_view line, PrinterOutput& out) {
  line = UpToNul(line);
  const TemplateLine parsed = SplitTemplateLine(line);
  const std::string_view arg = parsed.argument;
  switch (parsed.command) {
    case TemplateCommand::kText: return Text(arg, out);
    case TemplateCommand::kCurs: {
      std::vector<std::string_view> values = SplitValues(arg, 2);
      // SplitValues returns exactly two pieces whatever the argument holds, so both indexes are
      // valid; a missing value reads as 0.
      state_.x = ReadInches(values[0]);
      state_.y = ReadInches(values[1]);
      // Makes the next TEXT print at this position and not one line below it.
      state_.text_since_cursor = false;
      return;
    }
    case TemplateCommand::kSpac: state_.line_spacing = ReadInches(arg); return;
    case TemplateCommand::kJust: return Justify(arg);
    case TemplateCommand::kFont: return Font(arg, out);
    case TemplateCommand::kHori: return Rule(arg, true, out);
    case TemplateCommand::kVert: return Rule(arg, false, out);
    case TemplateCommand::kBox: return Box(arg, out);
    // ReadWhole has already limited the value to 16 bits, so the cast here and in PATT loses
    // nothing.
    case TemplateCommand::kGray: state_.gray_level = int16_t(ReadWhole(arg)); return;
    case TemplateCommand::kPatt: state_.pattern = int16_t(ReadWhole(arg)); return;
    case TemplateCommand::kTop: out.Write(TopMargin48(ReadWhole(arg))); return;
    case TemplateCommand::kCall:
      // The macro is placed at the cursor, which CALL does not move.
      out.Write(DotPosition(ToDots(state_.x), ToDots(state_.y)));
      out.Write(TemplateCallMacro(ReadWhole(arg)));
      return;
    case TemplateCommand::kPrin: out.Write(kFormFeed); return;
    case TemplateCommand::kNone: return;
  }
}

bool TemplateInterpreter::RunTemplate(const std::string& host_path, PrinterOutput& out) {
  if (CheckDataFile(host_path) != DataFileStatus::kOk) return false;  // a FIFO would hang
  std::ifstream file(host_path, std::ios::binary);
  if (!file) return false;
  RunLines(file, out);
  return true;
}

// Collects characters up to a line feed or the piece limit and runs each piece as a line of its
// own. The last line needs no line feed.
void TemplateInterpreter::RunLines(std::istream& in, PrinterOutput& out) {
  std::string piece;
  char ch;
  while (in.get(ch)) {
    piece.push_back(ch);
    // The rest of an overlong line must begin with a command word to have any effect. After
    // exactly 489 characters, a remaining line end runs as an empty line and does nothing.
    if (ch == '\n' || piece.size() == kTemplateLinePiece) {
      RunLine(piece, out);
      piece.clear();
    }
  }
  if (!piece.empty()) RunLine(piece, out);
}

void TemplateInterpreter::Text(std::string_view argument, PrinterOutput& out) {
  // Fields are expanded first because the width for justification is that of the printed text.
  const std::string text = ExpandFields(argument, merge_, report_);
  // The spacing is added before printing, so a SPAC between two TEXT lines already applies to the
  // second. The new y stays in the state.
  if (state_.text_since_cursor) state_.y += state_.line_spacing;
  double x = ToDots(state_.x);
  if (state_.justification != Justification::kLeft) {
    const int width = state_.font == nullptr ? 0 : TextWidth(*state_.font, text);
    // With the cursor at 2400 dots and a width of 75, right gives 2325 and centre 2362.5; dividing
    // by 2.0 keeps the half dot. Text up to two dots wide is not moved.
    if (width > 2) x -= state_.justification == Justification::kRight ? width : width / 2.0;
    // Text wider than the room to its left starts at the left edge instead of at a negative
    // position.
    x = std::max(x, 0.0);
  }
  out.Write(DotPosition(x, ToDots(state_.y)));
  out.Write(text);
  state_.text_since_cursor = true;
}

// An unknown name sends nothing and leaves the earlier font in force, both for printing and for
// measuring widths.
void TemplateInterpreter::Font(std::string_view argument, PrinterOutput& out) {
  const TemplateFont* font = FindTemplateFont(argument);
  if (font == nullptr) {
    ShowInvalidFontName();
    return;
  }
  state_.font = font;
  out.Write(font->selection);
}

void TemplateInterpreter::Justify(std::string_view argument) {
  // Four letters decide, so RIGHT and RIGH are the same. Any other word keeps the current
  // justification.
  const std::string word = ToUpper(argument.substr(0, 4));
  if (word == "LEFT") state_.justification = Justification::kLeft;
  if (word == "RIGH") state_.justification = Justification::kRight;
  if (word == "CENT") state_.justification = Justification::kCentre;
}

// The position and length are in inches but the thickness is in dots. The rule has its own
// position and leaves the cursor alone.
void TemplateInterpreter::Rule(std::string_view argument, bool horizontal, PrinterOutput& out) {
  std::vector<std::string_view> values = SplitValues(argument, 4);
  const double x = ToDots(ReadInches(values[0])), y = ToDots(ReadInches(values[1]));
  const double length = ToDots(ReadInches(values[2]));
  const int thickness = ReadWhole(values[3]);
  out.Write(DotPosition(x, y));
  // A vertical rule is the same call with width and height exchanged: length 3 and thickness 5
  // give 5 by 900 dots.
  out.Write(horizontal ? SolidRule(length, thickness) : SolidRule(thickness, length));
}

void TemplateInterpreter::Box(std::string_view argument, PrinterOutput& out) {
  // The height comes before the width in the argument, and the thickness, in dots, is last.
  std::vector<std::string_view> values = SplitValues(argument, 5);
  const double x = ToDots(ReadInches(values[0])), y = ToDots(ReadInches(values[1]));
  const double height = ToDots(ReadInches(values[2])), width = ToDots(ReadInches(values[3]));
  const int thickness = ReadWhole(values[4]);
  // Thickness 0 leaves out the outline, while shading and pattern are still drawn.
  if (thickness != 0) {
    out.Write(DotPosition(x, y) + SolidRule(width, thickness));
    out.Write(DotPosition(x, y) + SolidRule(thickness, height));
    // The right side starts at x + width, so the bottom rule is longer by one thickness to close
    // that corner: width 900 and thickness 4 give 904.
    out.Write(DotPosition(x, y + height) + SolidRule(thickness + width, thickness));
    out.Write(DotPosition(x + width, y) + SolidRule(thickness, height));
  }
  if (state_.gray_level != 0)
    out.Write(DotPosition(x, y) + ShadedArea(width, height, state_.gray_level));
  if (state_.pattern != 0) out.Write(DotPosition(x, y) + PatternArea(width, height, state_.pattern));
}

}  // namespace zeb
