/*
 * Turns runs of changed cells into terminal bytes, appended to the caller's string; nothing is
 * sent from here. Draw positions the cursor through MoveTo, then passes each cell's attribute to
 * SetStyle and adds its glyph. The object remembers the style, cursor place and visibility the
 * terminal will have after those bytes, and emits only differences. The strings must therefore
 * reach the terminal complete and in order. Terminfo must be loaded before construction, since the
 * constructor already queries it.
 */
#include "platform/console/terminal_output.h"

#include <curses.h>
#include <term.h>

#include "platform/console/cp437.h"

namespace zeb {
namespace {

// tigetstr answers null for an absent capability and -1 for a name that is no string capability;
// both become null, so callers test one value.
const char* Capability(const char* name) {
  const char* value = tigetstr(name);
  return value == nullptr || value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

void Append(std::string& out, const char* text) {
  if (text != nullptr) out += text;
}

// The parameters of an "ESC [ params m" sequence, or false.
bool SgrParameters(const char* sequence, std::string& params) {
  if (sequence == nullptr) return false;
  const std::string s = sequence;
  if (s.size() < 4 || s.compare(0, 2, "\x1b[") != 0 || s.back() != 'm') return false;
  // Drops the two leading bytes and the final 'm': ESC [ 1 m gives "1". The digit check below
  // refuses strings holding a second sequence, which could not be merged into one.
  params = s.substr(2, s.size() - 3);
  return params.find_first_not_of("0123456789;") == std::string::npos;
}

// The result is copied because tparm returns a buffer that its next call may overwrite.
std::string Parameterized(const char* name, int value) {
  const char* cap = Capability(name);
  if (cap == nullptr) return {};
  const char* text = tparm(cap, value, 0, 0, 0, 0, 0, 0, 0, 0);
  return text == nullptr ? std::string() : std::string(text);
}

}  // namespace

TerminalOutput::TerminalOutput(int colors) : colors_(colors) {
  std::string params;
  // The combined form is used only if every capability it would merge is a plain SGR. Colours are
  // probed with one sample each, and not at all when the terminal has none.
  ansi_ = SgrParameters(Capability("bold"), params) && SgrParameters(Capability("blink"), params) &&
          SgrParameters(Capability("rev"), params) &&
          (colors_ == 0 || (SgrParameters(Parameterized("setaf", 7).c_str(), params) &&
                            SgrParameters(Parameterized("setab", 0).c_str(), params)));
}

// The unknown values match no request, so the next style starts with a reset, and the next move
// and cursor visibility are sent in full.
void TerminalOutput::Forget() {
  style_known_ = false;
  row_ = col_ = -1;
  cursor_visible_ = -1;
}

void TerminalOutput::SetStyle(const TerminalStyle& style, std::string& out) {
  if (style_known_ && style == style_) return;
  // An attribute is turned off only by a reset, which then takes the
  // colours too.
  const bool reset = !style_known_ || (style_.bold && !style.bold) || (style_.blink && !style.blink) ||
                     (style_.reverse && !style.reverse);
  // A reset loses both colours, so they are sent again even if unchanged. With 8 colours, going
  // from 0x1F to 0x07 ends bold and yields ESC [ 0;37;40 m on an ANSI terminal, though the
  // foreground stays 7.
  const bool fg = reset || style.foreground != style_.foreground;
  const bool bg = reset || style.background != style_.background;
  if (ansi_) {
    std::string params = reset ? "0" : "", p;
    const auto add = [&](const std::string& sequence) {
      if (SgrParameters(sequence.c_str(), p)) params += (params.empty() ? "" : ";") + p;
    };
    if (style.bold && (reset || !style_.bold)) add(Capability("bold"));
    if (style.blink && (reset || !style_.blink)) add(Capability("blink"));
    if (style.reverse && (reset || !style_.reverse)) add(Capability("rev"));
    if (fg && style.foreground >= 0) add(Parameterized("setaf", style.foreground));
    if (bg && style.background >= 0) add(Parameterized("setab", style.background));
    out += "\x1b[" + params + "m";
  } else {
    // The reset must come first, as it would wipe out anything set before it.
    if (reset) Append(out, Capability("sgr0"));
    if (style.bold && (reset || !style_.bold)) Append(out, Capability("bold"));
    if (style.blink && (reset || !style_.blink)) Append(out, Capability("blink"));
    if (style.reverse && (reset || !style_.reverse)) Append(out, Capability("rev"));
    if (fg && style.foreground >= 0) out += Parameterized("setaf", style.foreground);
    if (bg && style.background >= 0) out += Parameterized("setab", style.background);
  }
  style_ = style;
  style_known_ = true;
}

void TerminalOutput::MoveTo(int row, int col, std::string& out) {
  if (row == row_ && col == col_) return;
  if (const char* cup = Capability("cup")) out += tparm(cup, row, col, 0, 0, 0, 0, 0, 0, 0);
  row_ = row;
  col_ = col;
}

void TerminalOutput::Draw(const uint8_t* cells, const CellRun& run, std::string& out) {
  MoveTo(run.row, run.col, out);
  for (int i = 0; i < run.length; ++i) {
    const size_t at = 2 * (size_t(run.row) * kScreenCols + size_t(run.col + i));
    SetStyle(StyleOfAttr(cells[at + 1], colors_), out);
    AppendUtf8(out, Cp437Glyph(cells[at]));
  }
  // Counts one column per glyph. At the right edge the place becomes unknown, which forces the
  // next MoveTo to send a position.
  col_ += run.length;
  // Past the last column terminals differ (a pending wrap or not).
  if (col_ >= kScreenCols) row_ = col_ = -1;
}

void TerminalOutput::ShowCursor(bool visible, std::string& out) {
  // The initial -1 equals neither 0 nor 1, so the first request is sent whichever it is.
  if (cursor_visible_ == int(visible)) return;
  Append(out, Capability(visible ? "cnorm" : "civis"));
  cursor_visible_ = int(visible);
}

void TerminalOutput::Clear(std::string& out) {
  SetStyle(StyleOfAttr(0x07, colors_), out);  // cleared cells take the current colours
  Append(out, Capability("clear"));
  // The clear capability also homes the cursor, so its place is known again.
  row_ = col_ = 0;
}

}  // namespace zeb
