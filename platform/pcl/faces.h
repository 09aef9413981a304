// The built-in scalable faces of the PDF printer: URW's metric-compatible
// Times, Helvetica and Courier (fonts-urw-base35), reached through cairo.
// A typeface number picks the family as a LaserJet's own faces would look.
#pragma once

#include <map>
#include <unordered_map>

#include "platform/pcl/page_model.h"

typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace zeb::pcl {

// The family for a PCL typeface number and spacing (fixed: 0, proportional: 1).
Family FamilyForTypeface(int typeface, int spacing);

// A resident proportional face's default pitch, the width of its column
// and of its blank, as a share of its height: the LaserJet's own faces'
// (CG Times for a typeface it lacks), whatever face draws them here.
double DefaultPitch(int typeface);

// The fontconfig family name cairo looks the face up by.
const char* FamilyName(Family family);

// Widths of characters, cached per face: each face is made once.
class FaceMetrics {
 public:
  FaceMetrics() = default;
  ~FaceMetrics();
  FaceMetrics(const FaceMetrics&) = delete;
  FaceMetrics& operator=(const FaceMetrics&) = delete;

  // How far `character` moves the cursor, in PCL units; a character the
  // face lacks moves it as a blank would.
  double Advance(const FaceKey& face, char32_t character);

 private:
  struct Face {
    cairo_scaled_font_t* font = nullptr;
    std::unordered_map<char32_t, double> advances;  // PCL units
  };
  // The face's entry, made on first use; text runs in one face, so the last
  // one is kept at hand.
  Face& Entry(const FaceKey& face);

  std::map<FaceKey, Face> faces_;
  FaceKey last_key_;
  Face* last_ = nullptr;
};

}  // namespace zeb::pcl
