/*
 * Maps PCL typeface numbers to three drawable families and measures characters in them through
 * cairo. Advance asks Entry for the scaled font of a face, then looks the width up in that face's
 * own table and measures only on a miss. Widths come back unrounded in PCL units, so rounding to
 * dots is left to the caller.
 */
#include "platform/pcl/faces.h"

#include <cairo.h>

#include <string>
#include <tuple>

#include "platform/console/cp437.h"

namespace zeb::pcl {

bool FaceKey::operator<(const FaceKey& o) const {
  // Both sizes take part, so one family at two sizes gets two cache entries.
  return std::tie(family, bold, italic, size_x, size_y) <
         std::tie(o.family, o.bold, o.italic, o.size_x, o.size_y);
}

Family FamilyForTypeface(int typeface, int spacing) {
  switch (typeface) {
    case 0:      // Line Printer
    case 3:      // Courier
    case 6:      // Letter Gothic
    case 4099:   // Courier (scalable)
    case 4102:   // Letter Gothic (scalable)
      return Family::kMono;
    case 4:      // Helvetica
    case 52:     // Univers
    case 4148:   // Univers (scalable)
    case 16602:  // Arial
    case 24580:  // Helvetica (scalable)
      return Family::kSans;
    case 5:      // Times Roman
    case 4101:   // CG Times
    case 16901:  // Times New Roman
    case 25093:  // Times (scalable)
      return Family::kRoman;
    default:
      // A typeface the printer lacks: the face of the same spacing it falls
      // back on.
      return spacing ? Family::kRoman : Family::kMono;
  }
}

// Helvetica at 12 points gives 0.278 * 12 * 100 = 333.6 units, which the font selection rounds to
// 14 dots, 336 units.
double DefaultPitch(int typeface) {
  switch (typeface) {
    case 4: case 16602: case 24580: return 0.278;  // Helvetica, Arial
    case 52: case 4148: return 0.332;              // Univers
    case 16901: case 25093: return 0.25;           // Times New Roman, Times
    default: return 0.2953;                        // CG Times
  }
}

const char* FamilyName(Family family) {
  switch (family) {
    case Family::kRoman: return "Nimbus Roman";
    case Family::kSans: return "Nimbus Sans";
    case Family::kMono: return "Nimbus Mono PS";
  }
  return "Nimbus Mono PS";
}

FaceMetrics::~FaceMetrics() {
  for (auto& [key, face] : faces_) cairo_scaled_font_destroy(face.font);
}

FaceMetrics::Face& FaceMetrics::Entry(const FaceKey& key) {
  // The kept pointer stays good because a std::map never moves its entries on insertion and none
  // is erased.
  if (last_ && key == last_key_) return *last_;
  Face& face = faces_[key];
  if (!face.font) {
    cairo_font_face_t* font_face = cairo_toy_font_face_create(
        FamilyName(key.family), key.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
        key.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, key.size_x, key.size_y);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinted metrics would round advances to whole units, here whole points.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    face.font = cairo_scaled_font_create(font_face, &size, &identity, options);
    cairo_font_options_destroy(options);
    // The scaled font holds its own reference to the face.
    cairo_font_face_destroy(font_face);
  }
  last_key_ = key;
  last_ = &face;
  return face;
}

double FaceMetrics::Advance(const FaceKey& key, char32_t character) {
  Face& face = Entry(key);
  auto it = face.advances.find(character);
  if (it != face.advances.end()) return it->second;
  std::string utf8;
  AppendUtf8(utf8, character);
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(face.font, utf8.c_str(), &extents);
  // With the identity matrix extents are in points: a 0.6 em advance at 12 points is 7.2, so 720
  // units.
  double advance = extents.x_advance * kUnitsPerPoint;
  // The test for a blank ends the recursion when the blank itself has no width.
  if (advance <= 0 && character != U' ') advance = Advance(key, U' ');
  face.advances.emplace(character, advance);
  return advance;
}

}  // namespace zeb::pcl
