/*
 * Reads a PCL byte stream item by item and turns it into pages of marks. Feed hands its bytes to
 * Run, which charges each item against the work limit and passes it to Act; from there it goes to
 * printing, a control code or the handler for its command family. The handlers share env_, the
 * state a reset restores, and page_, the sheet being filled, so their order is the order of the
 * bytes. EjectPage stamps page_ with the current paper and orientation, hands out the copies and
 * starts afresh, which is why commands that change either must eject a marked page first.
 */
#include "platform/pcl/pcl_interpreter.h"

#include <algorithm>
#include <cmath>

#include "platform/pcl/symbol_sets.h"

namespace zeb::pcl {

namespace {

constexpr double kHalfInch = kUnitsPerInch / 2;
constexpr double kDefaultVmi = kUnitsPerInch / 6;
constexpr int kMaxCopies = 999;

// The grey a LaserJet prints for a shading request: its eight levels.
int PrintedShade(int percent) {
  // The first row whose up_to reaches the request wins, so the rows must stay in rising order: 5
  // falls to the row of 10 and prints 10, 20 prints 15, 21 prints 30. Above 99 the loop finds no
  // row and the shade is solid.
  constexpr struct {
    int up_to, printed;
  } kLevels[] = {{0, 0}, {2, 2}, {10, 10}, {20, 15}, {35, 30}, {55, 45}, {80, 70}, {99, 90}};
  for (const auto& level : kLevels) {
    if (percent <= level.up_to) return level.printed;
  }
  return 100;
}

}  // namespace

PclInterpreter::PclInterpreter() { ResetEnvironment(); }

void PclInterpreter::Feed(std::span<const uint8_t> bytes) {
  // The allowance adds up over all Feeds, as does the work in items_, so a large font file fed
  // first brings its own share for what follows.
  work_limit_ += 16 * uint64_t(bytes.size());
  Run(bytes, 0);
}

void PclInterpreter::EndJob() { EjectIfMarked(); }

void PclInterpreter::UseLinePrinterPage(int lines) {
  // Stored as well as applied, because ResetEnvironment applies it again after each reset in the
  // job.
  line_printer_lines_ = std::clamp(lines, 0, 255);
  ApplyLinePrinterPage();
}

void PclInterpreter::UseTrayPaper(int code) {
  tray_paper_ = &PaperForCode(code);
  ResetEnvironment();
}

void PclInterpreter::ApplyLinePrinterPage() {
  if (line_printer_lines_ == 0) return;
  // The printer's own top margin stays: the page is as long as the setup
  // says, on the tray's paper or on legal when that is too short for it.
  const double wanted = line_printer_lines_ * env_.vmi;
  // The height left for text below the half-inch top margin, with no bottom margin taken off.
  const auto room = [&](const Paper& paper) {
    return LogicalPageOf(paper, env_.orientation).length - kHalfInch;
  };
  // 66 lines at 6 to the inch need 11 inches, more than letter has below its margin, so legal is
  // taken. A tray paper that is too short but still roomier than legal is kept.
  if (room(*env_.paper) < wanted && room(PaperForCode(3)) > room(*env_.paper)) env_.paper = &PaperForCode(3);
  DefaultMargins();
  // Must follow DefaultMargins, which sets a text length of its own. Lines that fit on neither
  // paper are cut to the room there is.
  env_.text_length = std::min(wanted, room(*env_.paper));
}

bool PclInterpreter::Budget(uint64_t cost) {
  items_ += cost;
  if (items_ <= work_limit_) return true;
  // The first reason stays; later limits do not overwrite it.
  if (limit_reached_.empty()) limit_reached_ = "the job asks for more work than a page may take";
  return false;
}

size_t PclInterpreter::FeedConsumed() const {
  if (!feeding_) return 0;
  // A definition keeps its bytes until it ends (inside a macro its start
  // counts in the macro's bytes: smaller, so more is kept, never less).
  return defining_ ? std::min(feeding_->position(), define_start_) : feeding_->position();
}

void PclInterpreter::Run(std::span<const uint8_t> bytes, int depth) {
  PclReader reader(bytes);
  const PclReader* outer = feeding_;
  // Only the outermost run is the one FeedConsumed measures. A macro's reader walks the macro's
  // own bytes, and its position would say nothing about the caller's buffer.
  if (depth == 0) feeding_ = &reader;
  for (PclItem item = reader.Next(); item.kind != PclItem::kEnd; item = reader.Next()) {
    // The bytes a command carries cost as they are read.
    if (!Budget(1 + item.data.size() / 16)) break;
    Act(item, reader, depth);
  }
  unsupported_ += reader.malformed();
  if (depth == 0) feeding_ = outer;
  if (defining_ && depth == 0) {
    // A definition the file did not end: what was read is the macro.
    defining_ = false;
  }
}

void PclInterpreter::Act(const PclItem& item, PclReader& reader, int depth) {
  if (defining_) {
    // Inside a macro definition only its end (and a reset) are acted on.
    const bool end = item.kind == PclItem::kParameter && item.parameterized == '&' &&
                     item.group == 'f' && item.letter == 'X' && item.value.number == 1;
    const bool reset = item.kind == PclItem::kTwoChar && item.byte == 'E';
    if (!end && !reset) return;
    // The end of a definition is finished here and must not reach the switch below, which would
    // act on it again. A reset goes on to the switch, so that the printer is reset as well.
    MacroControl(item, reader, depth);
    if (!reset) return;
  }
  switch (item.kind) {
    case PclItem::kByte:
      // NUL prints nothing; bytes from 32 up, those above 127 included, go to Print.
      if (item.byte < 32 && item.byte != 0) {
        Control(item.byte);
      } else if (item.byte != 0) {
        Print(item.byte);
      }
      break;
    case PclItem::kTwoChar: TwoChar(item.byte); break;
    case PclItem::kParameter: Parameter(item, reader, depth); break;
    case PclItem::kEnd: break;
  }
}

void PclInterpreter::Control(uint8_t byte) {
  switch (byte) {
    case '\r':
      CarriageReturn();
      // Line termination: 1 adds a line feed to CR, 2 adds a carriage return to LF and FF, 3 does
      // both.
      if (env_.line_termination == 1 || env_.line_termination == 3) LineFeed();
      break;
    case '\n':
      if (env_.line_termination >= 2) CarriageReturn();
      LineFeed();
      break;
    case '\f':
      if (env_.line_termination >= 2) CarriageReturn();
      EjectPage();
      break;
    case '\b':
      env_.x = std::max(env_.left_margin, env_.x - last_advance_);
      break;
    case '\t': {
      const double hmi = Hmi();
      // An HMI of 0 is allowed, so the stop falls back to columns of 10 pitch; otherwise the next
      // line would divide by zero.
      const double stop = 8 * (hmi > 0 ? hmi : kUnitsPerInch / 10);
      // Goes to the next stop counted from the left margin: from column 1 to column 8, from column
      // 8 to column 16. The small addend keeps a cursor that rounding left just short of a stop
      // from being sent to that same stop.
      env_.x = env_.left_margin + (std::floor((env_.x - env_.left_margin) / stop + 1e-6) + 1) * stop;
      ClampCursor();
      break;
    }
    default:
      break;  // SO, SI and the rest: nothing to print
  }
}

void PclInterpreter::TwoChar(uint8_t c) {
  switch (c) {
    case 'E': Reset(); break;
    case '9':
      env_.left_margin = 0;
      env_.right_margin = LogicalPageOf(*env_.paper, env_.orientation).width;
      break;
    // Half a line down. Unlike LineFeed it does not eject at the end of the text; the cursor is
    // held at the foot of the page.
    case '=': env_.y += env_.vmi / 2; ClampCursor(); break;
    case 'Y': case 'Z': break;  // display functions: nothing on paper
    default: ++unsupported_; break;
  }
}

void PclInterpreter::Parameter(const PclItem& item, PclReader& reader, int depth) {
  const char p = item.parameterized, g = item.group;
  if (p == '&' && g == 'l') return PageControl(item);
  if ((p == '&' && (g == 'a' || g == 'k' || g == 'd' || g == 's')) || (p == '*' && g == 'p')) {
    return CursorControl(item);
  }
  if (p == '&' && g == 'f') return MacroControl(item, reader, depth);
  if (p == '&' && g == 'p' && item.letter == 'X') {
    // Transparent data: each byte is printed as a character, even those that are control codes
    // elsewhere.
    for (uint8_t byte : item.data) Print(byte);
    return;
  }
  // Besides the primary font's commands, this takes Esc)s#W, which carries a soft font's header
  // and so matters although the secondary font is not used.
  if (p == '(' || (p == ')' && g == 's' && item.letter == 'W')) return FontCommand(item);
  if (p == ')') return;  // the secondary font: never shifted to here
  if (p == '*' && g == 'c') {
    // Esc*c is shared by two families: these three letters manage soft fonts, the others describe
    // or draw rectangles.
    if (item.letter == 'D' || item.letter == 'E' || item.letter == 'F') return FontManagement(item);
    return RectangleCommand(item);
  }
  if (p == '*' && (g == 't' || g == 'r' || g == 'b')) return RasterCommand(item);
  if (p == '*' && g == 'v') return;  // transparency modes: marks are drawn transparent anyway
  if (p == '%') {
    if (item.letter == 'X' && item.value.number == -12345) return Reset();
    if (item.letter == 'A') return;
  }
  ++unsupported_;
}

void PclInterpreter::PageControl(const PclItem& item) {
  const double v = item.value.number;
  switch (item.letter) {
    case 'O': {
      const int o = int(v);
      // Selecting the orientation already in force changes nothing, so margins and cursor survive
      // it.
      if (o < 0 || o > 3 || Orientation(o) == env_.orientation) return;
      // Eject before the change: EjectPage stamps the page with env_'s orientation, and the marks
      // so far were placed for the old one.
      EjectIfMarked();
      env_.orientation = Orientation(o);
      DefaultMargins();
      return;
    }
    case 'A': {
      const Paper& paper = PaperForCode(int(v));
      // Papers are compared by address, which relies on PaperForCode giving the same lasting
      // object for the same paper; env_ keeps the pointer.
      if (&paper == env_.paper) return;
      EjectIfMarked();
      env_.paper = &paper;
      DefaultMargins();
      return;
    }
    case 'E': {
      const double top = v * env_.vmi;
      // A top margin off the page is ignored and the old one stays.
      if (v < 0 || top > LogicalPageOf(*env_.paper, env_.orientation).length) return;
      env_.top_margin = top;
      if (at_first_line_) env_.y = FirstLine();
      // A new top margin also resets the text length, down to half an inch above the foot: on 11
      // inches, 6 lines of 1/6 inch leave 9.5 inches. A text length command must therefore come
      // after it.
      env_.text_length = std::max(0.0, LogicalPageOf(*env_.paper, env_.orientation).length -
                                           top - kHalfInch);
      return;
    }
    case 'F': {
      const double length = v * env_.vmi;
      // Given in lines, and refused when top margin and text together would run off the page.
      if (v >= 0 && env_.top_margin + length <= LogicalPageOf(*env_.paper, env_.orientation).length) {
        env_.text_length = length;
      }
      return;
    }
    case 'D':
      if (v > 0) env_.vmi = kUnitsPerInch / v;
      if (at_first_line_) env_.y = FirstLine();
      return;
    case 'C':
      // The spacing comes in 48ths of an inch, so 8 gives 6 lines to the inch. The cap at the page
      // length keeps a huge value from throwing the cursor arithmetic far off.
      if (v >= 0) env_.vmi = std::min(v * kUnitsPerInch / 48, LogicalPageOf(*env_.paper, env_.orientation).length);
      if (at_first_line_) env_.y = FirstLine();
      return;
    case 'L': env_.perforation_skip = v != 0; return;
    case 'X': copies_ = std::clamp(int(v), 1, kMaxCopies); return;
    case 'H':
      if (v == 0) EjectIfMarked();
      return;
    case 'G': case 'M': case 'S': case 'U': case 'Z': case 'T': return;  // bins, media, duplex
    default: ++unsupported_; return;
  }
}

void PclInterpreter::CursorControl(const PclItem& item) {
  const double v = item.value.number;
  // A written sign makes a move relative: 360 is a position, +360 and -360 are distances from the
  // cursor.
  const bool relative = item.value.signed_;
  auto move_x = [&](double units) { env_.x = relative ? env_.x + units : units; };
  // Absolute Y counts from the top margin, while absolute X counts from the logical page's left
  // edge and not from the left margin.
  auto move_y = [&](double units) { env_.y = relative ? env_.y + units : env_.top_margin + units; };
  if (item.parameterized == '*') {  // Esc*p: dots
    if (item.letter == 'X') move_x(v * kUnitsPerDot);
    else if (item.letter == 'Y') move_y(v * kUnitsPerDot);
    else if (item.letter != 'R') ++unsupported_;
    ClampCursor();
    return;
  }
  switch (item.group) {
    case 'a':
      switch (item.letter) {
        case 'C': move_x(v * Hmi()); break;
        case 'R':
          if (relative) env_.y += v * env_.vmi;
          else env_.y = env_.top_margin + v * env_.vmi + 0.75 * env_.vmi;
          break;
        case 'H': move_x(v * kUnitsPerDecipoint); break;
        case 'V': move_y(v * kUnitsPerDecipoint); break;
        case 'L': {
          const double margin = v * Hmi();
          // A margin at or past the right one is ignored, so that left stays below right.
          if (margin < env_.right_margin) env_.left_margin = std::max(0.0, margin);
          break;
        }
        case 'M': {
          // The right margin is the right edge of the named column, hence the added 1: column 79
          // at 10 pitch ends at 8 inches.
          const double margin = (v + 1) * Hmi();
          const double width = LogicalPageOf(*env_.paper, env_.orientation).width;
          if (margin > env_.left_margin) env_.right_margin = std::min(margin, width);
          break;
        }
        default: ++unsupported_; break;
      }
      break;
    case 'k':
      if (item.letter == 'H') {
        if (v >= 0) {
          // In 120ths of an inch: 12 gives 10 columns to the inch.
          env_.hmi = v * kUnitsPerInch / 120;
          env_.hmi_from_font = false;  // set after a selection, it wins over the font's
        }
      } else if (item.letter == 'G') {
        if (v >= 0 && v <= 3) env_.line_termination = int(v);
      } else if (item.letter == 'S') {
        env_.font.pitch = v == 2 ? 16.67 : v == 4 ? 12 : 10;
        FontSelected();
      } else {
        ++unsupported_;
      }
      return;  // spacing, not a move
    case 'd':
      if (item.letter == 'D') env_.underline = true;
      else if (item.letter == '@') env_.underline = false;
      else ++unsupported_;
      return;
    case 's':
      if (item.letter == 'C') env_.wrap = v == 0;
      else ++unsupported_;
      return;
    default: ++unsupported_; break;
  }
  ClampCursor();
}

void PclInterpreter::RectangleCommand(const PclItem& item) {
  // Negative sizes count as 0, and a rectangle without width or height is not drawn.
  const double v = std::max(0.0, item.value.number);
  switch (item.letter) {
    case 'A': env_.rect_width = v * kUnitsPerDot; return;
    case 'B': env_.rect_height = v * kUnitsPerDot; return;
    case 'H': env_.rect_width = v * kUnitsPerDecipoint; return;
    case 'V': env_.rect_height = v * kUnitsPerDecipoint; return;
    // Read according to the later fill command: a percentage for fill 2, a hatch number from 1 to
    // 6 for fill 3.
    case 'G': env_.pattern_id = int(v); return;
    case 'P': {
      AreaFill area;
      const LogicalPage logical = LogicalPageOf(*env_.paper, env_.orientation);
      // A rectangle is cut at the logical page, as the printer clips it.
      area.x = env_.x;
      area.y = env_.y;
      area.width = std::min(env_.rect_width, logical.width - env_.x);
      area.height = std::min(env_.rect_height, logical.length - env_.y);
      if (area.width <= 0 || area.height <= 0) return;
      const int fill = int(v);
      if (fill == 0) {
        area.kind = AreaFill::kShade;
        area.level = 100;
      } else if (fill == 1) {
        area.kind = AreaFill::kWhite;
      } else if (fill == 2) {
        area.kind = AreaFill::kShade;
        area.level = PrintedShade(std::clamp(env_.pattern_id, 0, 100));
        if (area.level == 0) return;  // 0 % shading prints nothing
      } else if (fill == 3) {
        if (env_.pattern_id < 1 || env_.pattern_id > 6) return;
        area.kind = AreaFill::kHatch;
        area.level = env_.pattern_id;
      } else {
        ++unsupported_;  // user-defined patterns
        return;
      }
      AddArea(area);
      return;
    }
    default: ++unsupported_; return;
  }
}

void PclInterpreter::Mark(Page::Mark::Kind kind, size_t index) {
  // The index points into the page's list for that kind, so the mark must be pushed there before
  // it is entered here.
  page_.order.push_back({kind, index});
}

void PclInterpreter::AddArea(const AreaFill& area) {
  // Beyond the cap the area is dropped and the reason noted, but the job goes on.
  if (page_.order.size() >= kMaxMarksPerPage) {
    if (limit_reached_.empty()) limit_reached_ = "a page holds more marks than a page may take";
    return;
  }
  page_.areas.push_back(area);
  Mark(Page::Mark::kArea, page_.areas.size() - 1);
}

void PclInterpreter::Underline(double from, double to) {
  constexpr double kDepth = 5 * kUnitsPerDot, kThickness = 3 * kUnitsPerDot;
  // A character that moves the cursor back is underlined over the span it crosses.
  const double left = std::min(from, to), right = std::max(from, to);
  if (right - left <= 0) return;
  // A rule grows only while it is the page's latest mark, on the same baseline and touching the
  // new span; anything else starts a new one. Two characters that each step back 100 dots from
  // 1200 give 1100 to 1200, then 1000 to 1200 as one rule.
  if (!page_.order.empty() && page_.order.back().kind == Page::Mark::kArea) {
    AreaFill& last = page_.areas[page_.order.back().index];
    const double last_right = last.x + last.width;
    if (last.kind == AreaFill::kShade && last.height == kThickness &&
        std::abs(last.y - (env_.y + kDepth)) < 1 && left <= last_right + 1 && right >= last.x - 1) {
      last.x = std::min(last.x, left);
      last.width = std::max(last_right, right) - last.x;
      return;
    }
  }
  AddArea({left, env_.y + kDepth, right - left, kThickness, AreaFill::kShade, 100});
}

void PclInterpreter::ResetEnvironment() {
  env_ = Environment();
  // The paper has no default of its own and DefaultMargins dereferences it, so it is set first;
  // the line spacing too must be there before the first line is worked out.
  env_.paper = tray_paper_;
  env_.font = FontSelection{kRoman8};
  env_.vmi = kDefaultVmi;
  env_.hmi = kUnitsPerInch / 10;
  DefaultMargins();
  FontChanged();
  // Last, since it may change the paper and text length just set.
  ApplyLinePrinterPage();
}

void PclInterpreter::DefaultMargins() {
  const LogicalPage logical = LogicalPageOf(*env_.paper, env_.orientation);
  env_.top_margin = kHalfInch;
  // Half an inch off at top and foot: 11 inches leave 10, or 60 lines at 6 to the inch.
  env_.text_length = std::max(0.0, logical.length - 2 * kHalfInch);
  env_.left_margin = 0;
  env_.right_margin = logical.width;
  env_.x = 0;
  env_.y = FirstLine();
  at_first_line_ = true;
}

// The baseline lies three quarters down the first line: 36 + 9 = 45 points with the defaults.
double PclInterpreter::FirstLine() const { return env_.top_margin + 0.75 * env_.vmi; }

void PclInterpreter::ClampCursor() {
  // Once a move has come through here, a later line spacing or top margin no longer shifts the
  // cursor. A bare carriage return does not count as such a move.
  at_first_line_ = false;
  const LogicalPage logical = LogicalPageOf(*env_.paper, env_.orientation);
  env_.x = std::clamp(env_.x, 0.0, logical.width);
  env_.y = std::clamp(env_.y, 0.0, logical.length);
}

void PclInterpreter::CarriageReturn() { env_.x = env_.left_margin; }

void PclInterpreter::LineFeed() {
  env_.y += env_.vmi;
  if (env_.perforation_skip && env_.y > env_.top_margin + env_.text_length + 1) {
    EjectPage();
    return;
  }
  ClampCursor();
}

void PclInterpreter::EjectIfMarked() {
  if (in_overlay_) return;
  // An open or empty raster is settled first, so that it alone does not make a page count as
  // marked.
  EndRaster();
  DropEmptyRasters();
  if (!page_.empty()) EjectPage();
}

void PclInterpreter::EjectPage() {
  if (in_overlay_) return;  // a form feed inside the form itself
  EndRaster();
  // The overlay runs after the page's own marks and before the copies are made, so each copy
  // carries the form.
  RunOverlay(0);
  EndRaster();  // the form may leave a graphic of its own open
  DropEmptyRasters();
  page_.paper = env_.paper;
  page_.orientation = env_.orientation;
  for (int i = 0; i < copies_; ++i) {
    // Each copy holds every mark again: copies cost as the marks do.
    if (!Budget(1 + page_.order.size())) break;
    if (page_count_ >= kMaxPages) {
      if (limit_reached_.empty()) limit_reached_ = "the job has more pages than a PDF may take";
      break;
    }
    ++page_count_;
    if (sink_) {
      sink_(page_);
    } else {
      pages_.push_back(page_);
    }
  }
  page_ = Page();
  raster_page_bytes_ = 0;
  env_.x = env_.left_margin;
  env_.y = FirstLine();
  at_first_line_ = true;
}

void PclInterpreter::Reset() {
  if (in_overlay_) return;
  // Before anything is cleared: the last page still needs its paper, its number of copies and its
  // overlay.
  EjectIfMarked();
  ResetEnvironment();
  raster_ = Raster();
  copies_ = 1;
  overlay_ = false;
  pushed_.clear();
  defining_ = false;
  DropTemporaryFonts();
  DropTemporaryMacros();
  // Needed again after the fonts are dropped, as the font in use may have been one of them. The
  // work count, the page count and any limit reached outlast a reset.
  FontChanged();
}

}  // namespace zeb::pcl
