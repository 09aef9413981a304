// The page template interpreter. Each command line becomes PCL on the
// output at once. The interpreter's state (cursor, spacing, justification,
// font, gray level, pattern) lives as long as the interpreter, which the
// module keeps for its whole run: nothing resets it between templates,
// pages or copies.
#pragma once

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <string_view>

#include "laser/fonts.h"
#include "laser/merge_table.h"
#include "laser/printer_output.h"

namespace zeb {

enum class Justification { kLeft, kRight, kCentre };

struct TemplateState {
  float x = 0;  // inches
  float y = 0;
  float line_spacing = 0.16667f;  // six lines to the inch
  bool text_since_cursor = false;
  Justification justification = Justification::kLeft;
  const TemplateFont* font = nullptr;
  int16_t gray_level = 0;  // 0: no shading
  int16_t pattern = 0;     // 0: no cross-hatching
};

// Template lines are read in pieces of at most this many characters.
inline constexpr size_t kTemplateLinePiece = 489;

class TemplateInterpreter {
 public:
  // `merge` and `report` (the report image, or empty) must outlive the
  // interpreter.
  TemplateInterpreter(const MergeTable& merge, std::span<const uint8_t> report)
      : merge_(merge), report_(report) {}

  // Interprets one line (its text ends at a NUL, CR or LF).
  void RunLine(std::string_view line, PrinterOutput& out);

  // Interprets the template file at `host_path` line by line; a line
  // longer than kTemplateLinePiece is taken as several. Returns false, with
  // nothing sent, when the file cannot be opened. Does not eject the page.
  bool RunTemplate(const std::string& host_path, PrinterOutput& out);

  // As RunTemplate, on the lines of `in`.
  void RunLines(std::istream& in, PrinterOutput& out);

  const TemplateState& state() const { return state_; }

 private:
  void Text(std::string_view argument, PrinterOutput& out);
  void Font(std::string_view argument, PrinterOutput& out);
  void Justify(std::string_view argument);
  void Rule(std::string_view argument, bool horizontal, PrinterOutput& out);
  void Box(std::string_view argument, PrinterOutput& out);

  const MergeTable& merge_;
  std::span<const uint8_t> report_;
  TemplateState state_;
};

// Rings the bell and shows "Invalid Font Name " at the screen's cursor.
void ShowInvalidFontName();

}  // namespace zeb
