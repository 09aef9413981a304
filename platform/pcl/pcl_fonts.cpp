// Font selection, soft font downloads and the printing of characters.
#include <algorithm>
#include <cmath>

#include "platform/pcl/pcl_interpreter.h"
#include "platform/pcl/symbol_sets.h"

namespace zeb::pcl {

namespace {

// The em of URW's Courier is 0.6 of its size: the size that gives a pitch.
double MonoSizeForPitch(double pitch) { return pitch > 0 ? 120.0 / pitch : 12; }

bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// The printer moves the cursor by whole dots for a proportional character.
double RoundToDots(double units) { return std::round(units / kUnitsPerDot) * kUnitsPerDot; }

}  // namespace

void PclInterpreter::FontChanged() { font_valid_ = false; }

void PclInterpreter::FontSelected() {
  font_valid_ = false;
  env_.hmi_from_font = true;
}

double PclInterpreter::Hmi() {
  if (env_.hmi_from_font) Font();
  return env_.hmi;
}

const PclInterpreter::ActiveFont& PclInterpreter::Font() {
  if (font_valid_) return font_;
  const FontSelection& sel = env_.font;
  ActiveFont font;
  std::shared_ptr<const SoftFont> chosen;
  if (sel.id >= 0) {
    auto it = fonts_.find(sel.id);
    if (it != fonts_.end()) chosen = it->second;
  }
  if (!chosen) {
    // Selection by attributes: a downloaded bitmap font that matches them
    // all wins over the built-in faces, which match any size.
    for (const auto& [id, soft] : fonts_) {
      if (!soft->bitmap || soft->symbol_set != sel.symbol_set || soft->spacing != sel.spacing ||
          soft->typeface != sel.typeface || soft->style != sel.style ||
          soft->weight != sel.weight) {
        continue;
      }
      const bool size_fits = sel.spacing ? Near(soft->height, sel.height, 0.25)
                                         : Near(soft->pitch, sel.pitch, 0.05);
      if (size_fits) {
        chosen = soft;
        break;
      }
    }
  }
  int typeface = sel.typeface, spacing = sel.spacing, weight = sel.weight, style = sel.style;
  font.symbol_set = sel.symbol_set;
  if (chosen && chosen->bitmap) {
    font.soft = chosen;
    font.fixed = chosen->spacing == 0;
    font.pitch = chosen->pitch > 0 ? chosen->pitch : 10;
    font.symbol_set = chosen->symbol_set;
    typeface = chosen->typeface;
  } else {
    if (chosen) {  // a scalable font known by its ID: its face at the asked size
      typeface = chosen->typeface;
      spacing = chosen->spacing;
      weight = chosen->weight;
      style = chosen->style;
      font.symbol_set = chosen->symbol_set;
    }
    font.face.family = FamilyForTypeface(typeface, spacing);
    font.face.bold = weight > 0;
    font.face.italic = (style & 3) != 0;
    font.fixed = spacing == 0;
    if (font.fixed) {
      font.pitch = sel.pitch > 0 ? sel.pitch : 10;
      font.face.size_x = MonoSizeForPitch(font.pitch);
      // Line Printer keeps its own height; scalable fixed faces follow the pitch.
      font.face.size_y = typeface == 0 ? std::max(1.0, sel.height) : font.face.size_x;
    } else {
      font.face.size_x = font.face.size_y = std::max(0.25, sel.height);
    }
  }
  font_ = font;
  font_valid_ = true;
  if (!env_.hmi_from_font) return font_;
  // A selection brings the font's own column width: a fixed face's pitch,
  // a soft font's header pitch, a resident proportional face's default
  // pitch (in whole dots, as the printer keeps it).
  env_.hmi_from_font = false;
  if (font_.soft || font_.fixed) {
    env_.hmi = kUnitsPerInch / font_.pitch;
  } else {
    env_.hmi = std::max(kUnitsPerDot, RoundToDots(DefaultPitch(typeface) * font_.face.size_x * kUnitsPerPoint));
  }
  return font_;
}

void PclInterpreter::FontCommand(const PclItem& item) {
  FontSelection& sel = env_.font;
  const double v = item.value.number;
  if (item.parameterized == ')') {  // Esc)s#W: a font header for the current ID
    auto header = ReadFontHeader(item.data);
    if (!header) {
      ++unsupported_;
      return;
    }
    auto old = fonts_.find(font_id_);
    if (old != fonts_.end()) {
      font_bytes_ -= std::min(font_bytes_, old->second->bytes);
      fonts_.erase(old);
    }
    fonts_[font_id_] = std::make_shared<SoftFont>(*header);
    FontChanged();
    return;
  }
  if (item.group == 0) {
    if (item.letter == 'X') {
      sel.id = int(v);
    } else if (item.letter >= 'A' && item.letter <= 'Z' && v >= 0) {
      sel.symbol_set = SymbolSetCode(int(v), item.letter);
      sel.id = -1;
    } else {
      ++unsupported_;
      return;
    }
    FontSelected();
    return;
  }
  if (item.group != 's') {
    ++unsupported_;
    return;
  }
  switch (item.letter) {
    case 'P': sel.spacing = v != 0; break;
    case 'H': if (v > 0) sel.pitch = v; break;
    case 'V': if (v > 0) sel.height = v; break;
    case 'S': sel.style = int(v); break;
    case 'B': sel.weight = int(v); break;
    case 'T': sel.typeface = int(v); break;
    case 'W': {
      // A character for the current font ID at the current code.
      auto it = fonts_.find(font_id_);
      auto glyph = ReadCharacter(item.data);
      if (it == fonts_.end() || !glyph || char_code_ < 0 || char_code_ > 255) {
        ++unsupported_;
        return;
      }
      const size_t size = glyph->rows.size() + sizeof(Glyph);
      if (font_bytes_ + size > kMaxFontBytes) {
        if (limit_reached_.empty()) limit_reached_ = "the soft fonts need more memory than the printer has";
        return;
      }
      font_bytes_ += size;
      it->second->bytes += size;
      it->second->glyphs[size_t(char_code_)] = std::make_shared<const Glyph>(std::move(*glyph));
      FontChanged();
      return;
    }
    default: ++unsupported_; return;
  }
  sel.id = -1;
  FontSelected();
}

void PclInterpreter::DropTemporaryFonts() {
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (it->second->permanent) {
      ++it;
    } else {
      font_bytes_ -= std::min(font_bytes_, it->second->bytes);
      it = fonts_.erase(it);
    }
  }
}

void PclInterpreter::FontManagement(const PclItem& item) {
  const int v = int(item.value.number);
  if (item.letter == 'D') {
    font_id_ = v;
    return;
  }
  if (item.letter == 'E') {
    char_code_ = v;
    return;
  }
  auto current = fonts_.find(font_id_);
  switch (v) {
    case 0: fonts_.clear(); font_bytes_ = 0; break;
    case 1: DropTemporaryFonts(); break;
    case 2: if (current != fonts_.end()) fonts_.erase(current); break;
    case 3:
      if (current != fonts_.end() && char_code_ >= 0 && char_code_ <= 255) {
        current->second->glyphs[size_t(char_code_)].reset();
      }
      break;
    case 4: if (current != fonts_.end()) current->second->permanent = false; break;
    case 5: if (current != fonts_.end()) current->second->permanent = true; break;
    case 6: {
      // The font now selected takes the current ID, as a temporary font.
      const ActiveFont& active = Font();
      auto copy = std::make_shared<SoftFont>();
      if (active.soft) {
        *copy = *active.soft;
        copy->permanent = false;
      } else {
        copy->bitmap = false;
        copy->symbol_set = active.symbol_set;
        copy->spacing = env_.font.spacing;
        copy->typeface = env_.font.typeface;
        copy->weight = env_.font.weight;
        copy->style = env_.font.style;
      }
      fonts_[font_id_] = copy;
      break;
    }
    default: ++unsupported_; return;
  }
  FontChanged();
}

// The face of the text hidden under a soft font's bitmaps: one face of
// the font's height for the whole run, its characters as wide as the
// font's columns, so that the words of a narrow font do not run into each
// other in the text.
FaceKey PclInterpreter::HiddenFace(const ActiveFont& font) const {
  FaceKey hidden;
  hidden.size_y = font.soft->height > 0 ? font.soft->height : 12;
  hidden.size_x = env_.hmi > 0 ? MonoSizeForPitch(kUnitsPerInch / env_.hmi) : hidden.size_y;
  return hidden;
}

void PclInterpreter::AddCharacter(const FaceKey& face, bool hidden, char32_t character) {
  // Blanks leave no ink, yet stand in the text so that words stay apart
  // for search and copy.
  if (character == 0) return;
  // A visible run goes on only while nothing was drawn over it; a hidden
  // one goes on past the bitmaps it lies under.
  const bool last_is_text = !page_.order.empty() && page_.order.back().kind == Page::Mark::kText;
  TextRun* run = hidden ? (page_.texts.empty() ? nullptr : &page_.texts.back())
                        : (last_is_text ? &page_.texts[page_.order.back().index] : nullptr);
  if (!run || !(run->face == face) || run->hidden != hidden || run->y != env_.y) {
    page_.texts.push_back({face, hidden, env_.y, {}});
    Mark(Page::Mark::kText, page_.texts.size() - 1);
    run = &page_.texts.back();
  }
  run->characters.push_back({character, env_.x});
}

void PclInterpreter::Print(uint8_t byte) {
  EndRaster();  // text ends raster graphics
  const ActiveFont& font = Font();
  double advance = 0;
  std::shared_ptr<const Glyph> glyph;
  char32_t character = 0;
  // A blank moves by the HMI in every font, so an Esc&k#H spaces the
  // words of a proportional line too.
  const bool blank = SymbolSetCharacter(font.symbol_set, byte) == U' ';
  if (font.soft) {
    glyph = font.soft->glyphs[byte];
    advance = font.fixed || blank ? env_.hmi : (glyph ? glyph->advance * kUnitsPerDot : 0);
  } else {
    character = SymbolSetCharacter(font.symbol_set, byte);
    if (character == 0) return;
    advance = font.fixed || blank ? env_.hmi : RoundToDots(metrics_.Advance(font.face, character));
  }
  if (env_.wrap && env_.x + advance > env_.right_margin + 1) {
    CarriageReturn();
    LineFeed();
  }
  // Without wrapping, text runs on past the right margin to the edge of
  // the logical page, where the printer drops it.
  if (env_.x + advance > LogicalPageOf(*env_.paper, env_.orientation).width + 1) return;
  if (page_.order.size() >= kMaxMarksPerPage) {
    if (limit_reached_.empty()) limit_reached_ = "a page holds more marks than a page may take";
    return;
  }
  if (glyph && glyph->width > 0 && glyph->height > 0) {
    page_.glyphs.push_back({env_.x + glyph->left_offset * kUnitsPerDot,
                            env_.y - glyph->top_offset * kUnitsPerDot, glyph});
    Mark(Page::Mark::kGlyph, page_.glyphs.size() - 1);
    // The character itself, hidden under its bitmap.
    AddCharacter(HiddenFace(font), true, SymbolSetCharacter(font.symbol_set, byte));
  } else if (character != 0) {
    AddCharacter(font.face, false, character);
  } else if (blank) {
    AddCharacter(HiddenFace(font), true, U' ');  // the blank between bitmap words, for search
  }
  if (env_.underline) Underline(env_.x, env_.x + advance);
  env_.x += advance;
  last_advance_ = advance;
  at_first_line_ = false;
}

}  // namespace zeb::pcl
