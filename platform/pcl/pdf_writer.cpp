/*
 * Draws a list of pages into a PDF through one cairo context. WritePdf opens the surface, then for
 * each page sets the sheet size, resets the transform and walks the page's marks in their stored
 * order, so a later mark lands on top of an earlier one. The draw functions work in PCL units on
 * the logical page and wrap their settings in a save and restore, so neither an operator nor a
 * clip leaks into the next mark. A cache of glyph bitmaps is shared by the whole document.
 */
#include "platform/pcl/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <map>
#include <memory>

#include "platform/console/cp437.h"
#include "platform/pcl/faces.h"

namespace zeb::pcl {

namespace {

constexpr double kPointsPerUnit = 1 / kUnitsPerPoint;

// Bitmaps drawn once per glyph, reused for every place it is printed.
class GlyphSurfaces {
 public:
  ~GlyphSurfaces() {
    for (auto& [glyph, surface] : surfaces_) cairo_surface_destroy(surface);
  }
  cairo_surface_t* For(const Glyph* glyph) {
    auto it = surfaces_.find(glyph);
    if (it != surfaces_.end()) return it->second;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A1, glyph->width, glyph->height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // A surface in an error state has no pixel memory. It is still cached, so the destructor
    // releases it like the others.
    if (data) {
      for (int y = 0; y < glyph->height; ++y) {
        // Cairo's stride is a multiple of four bytes, so each row can be addressed as 32-bit
        // words.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        std::memset(row, 0, size_t(stride));
        for (int x = 0; x < glyph->width; ++x) {
          // A1 pixels are bits of native 32-bit words, least significant first here.
          if (glyph->Ink(x, y)) row[x / 32] |= uint32_t(1) << (x % 32);
        }
      }
    }
    // Cairo must be told that the pixels were changed behind its back, just as the flush had to
    // come before the direct access.
    cairo_surface_mark_dirty(s);
    surfaces_.emplace(glyph, s);
    return s;
  }

 private:
  std::map<const Glyph*, cairo_surface_t*> surfaces_;
};

// The sheet as it is read: a landscape page is a landscape PDF page, so a
// viewer shows it upright. Puts the logical page's coordinates (PCL units
// from its top left corner) onto it.
void SheetSize(const Page& page, double& w, double& h) {
  w = page.paper->width * kPointsPerUnit;
  h = page.paper->length * kPointsPerUnit;
  if (IsLandscape(page.orientation)) std::swap(w, h);
}

void SetPageTransform(cairo_t* cr, const Page& page, double w, double h) {
  const LogicalPage logical = LogicalPageOf(*page.paper, page.orientation);
  // The context lives through the whole document and a new page keeps the old matrix, so without
  // this reset the transforms would pile up.
  cairo_identity_matrix(cr);
  if (page.orientation == Orientation::kReversePortrait ||
      page.orientation == Orientation::kReverseLandscape) {
    // Cairo applies the transform given last to a coordinate first: the logical offset, then the
    // scaling to points, then this half turn. The turn sends (x, y) in points to (w - x, h - y),
    // which is why it comes before the scale, while w and h still count in points.
    cairo_translate(cr, w, h);
    cairo_rotate(cr, M_PI);
  }
  cairo_scale(cr, kPointsPerUnit, kPointsPerUnit);
  cairo_translate(cr, logical.offset, 0);
}

// Only adds lines to the current path; DrawArea clips and strokes them. Levels 1 to 4 select one
// direction each, 5 combines the two straight ones and 6 the two diagonals. Any other level adds
// nothing, so the area stays unmarked.
void HatchPath(cairo_t* cr, const AreaFill& a) {
  constexpr double kStep = kUnitsPerInch / 25;
  const int pattern = a.level;
  const bool horizontal = pattern == 1 || pattern == 5;
  const bool vertical = pattern == 2 || pattern == 5;
  const bool rising = pattern == 3 || pattern == 6;
  const bool falling = pattern == 4 || pattern == 6;
  if (horizontal) {
    for (double y = a.y; y <= a.y + a.height; y += kStep) {
      cairo_move_to(cr, a.x, y);
      cairo_line_to(cr, a.x + a.width, y);
    }
  }
  if (vertical) {
    for (double x = a.x; x <= a.x + a.width; x += kStep) {
      cairo_move_to(cr, x, a.y);
      cairo_line_to(cr, x, a.y + a.height);
    }
  }
  // The diagonals run at 45 degrees, so their starting offsets must cover width plus height to
  // reach the far corner: an area 100 by 50 needs offsets from 0 to 150. Lines overhang the sides
  // and rely on the caller's clip.
  const double span = a.width + a.height;
  // Measured along the edge, diagonals stand 1.414 steps apart, which leaves one step between them
  // at right angles, the same density as the straight hatches.
  for (double d = 0; d <= span; d += kStep * 1.414) {
    if (rising) {
      cairo_move_to(cr, a.x + d, a.y + a.height);
      cairo_line_to(cr, a.x + d - a.height, a.y);
    }
    if (falling) {
      cairo_move_to(cr, a.x + d - a.height, a.y + a.height);
      cairo_line_to(cr, a.x + d, a.y);
    }
  }
}

void DrawArea(cairo_t* cr, const AreaFill& a) {
  cairo_save(cr);
  cairo_rectangle(cr, a.x, a.y, a.width, a.height);
  if (a.kind == AreaFill::kWhite) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  } else if (a.kind == AreaFill::kShade) {
    // Shading lets what is under it show through, as the printer's
    // transparent patterns do: darken, never cover.
    const double grey = 1 - a.level / 100.0;
    // Level 30 gives grey 0.7, so white turns to 0.7 and black stays black. From level 100 the
    // source is black, as cairo clamps negative components to 0, and painting over gives the same
    // result as multiplying.
    cairo_set_operator(cr, a.level >= 100 ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_fill(cr);
  } else {
    // Clipping also clears the path, so the rectangle itself is not stroked along with the hatch
    // lines.
    cairo_clip(cr);
    HatchPath(cr, a);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2 * kUnitsPerDot);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void DrawText(cairo_t* cr, const TextRun& run) {
  cairo_save(cr);
  cairo_select_font_face(cr, FamilyName(run.face.family),
                         run.face.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         run.face.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t size;
  // The context is already scaled to PCL units, so the point size is converted to units here.
  // Separate x and y sizes allow a face to be narrowed or widened.
  cairo_matrix_init_scale(&size, run.face.size_x * kUnitsPerPoint, run.face.size_y * kUnitsPerPoint);
  cairo_set_font_matrix(cr, &size);
  if (run.hidden) {
    // White multiplied changes nothing on the page, yet the text is there.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, 1, 1, 1);
  } else {
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  // Fetched after the face and the font matrix are set, since it is resolved from both. The
  // context owns it, so it is not destroyed here.
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(run.characters.size());
  // Characters are looked up one at a time so that each keeps the x position the page gave it,
  // instead of following the advances of the substituted font. A character whose lookup fails or
  // gives no glyph is left out, and the others do not move.
  for (const TextRun::Placed& placed : run.characters) {
    std::string utf8;
    AppendUtf8(utf8, placed.character);
    cairo_glyph_t* found = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font, placed.x, run.y, utf8.c_str(), int(utf8.size()),
                                         &found, &count, nullptr, nullptr, nullptr) ==
            CAIRO_STATUS_SUCCESS &&
        count > 0) {
      glyphs.push_back({found[0].index, placed.x, run.y});
    }
    cairo_glyph_free(found);
  }
  cairo_show_glyphs(cr, glyphs.data(), int(glyphs.size()));
  cairo_restore(cr);
}

void DrawGlyph(cairo_t* cr, const GlyphMark& mark, GlyphSurfaces& surfaces) {
  cairo_save(cr);
  cairo_translate(cr, mark.x, mark.y);
  // Makes one bitmap pixel one printer dot. The mark's position is the top left corner of the
  // raster, because the mask is placed at 0, 0 after the translation.
  cairo_scale(cr, kUnitsPerDot, kUnitsPerDot);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The bitmap serves as a mask: set bits are painted black and clear bits leave the page beneath
  // untouched.
  cairo_mask_surface(cr, surfaces.For(mark.glyph.get()), 0, 0);
  cairo_restore(cr);
}

}  // namespace

std::string WritePdf(const std::vector<Page>& pages, const std::string& path) {
  const Page blank;
  const std::vector<Page> one_blank{blank};
  const std::vector<Page>& out = pages.empty() ? one_blank : pages;
  double first_w, first_h;
  SheetSize(out.front(), first_w, first_h);
  // Cairo wants a size at creation, so the first page supplies it; the loop then sets it again for
  // each page.
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), first_w, first_h);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    std::string error = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return error;
  }
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "zebpdf");
  cairo_t* cr = cairo_create(surface);
  GlyphSurfaces surfaces;
  for (const Page& page : out) {
    double w, h;
    SheetSize(page, w, h);
    // Cairo takes a new size only before anything is drawn on the current page, so this must stay
    // ahead of the marks.
    cairo_pdf_surface_set_size(surface, w, h);
    SetPageTransform(cr, page, w, h);
    for (const Page::Mark& mark : page.order) {
      // The index counts within the list of the mark's own kind, so text 0 and area 0 are
      // different marks.
      switch (mark.kind) {
        case Page::Mark::kText: DrawText(cr, page.texts[mark.index]); break;
        case Page::Mark::kGlyph: DrawGlyph(cr, page.glyphs[mark.index], surfaces); break;
        case Page::Mark::kArea: DrawArea(cr, page.areas[mark.index]); break;
      }
    }
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the file, so the status is read after it; checked earlier, it
  // would miss a failure in those last writes.
  cairo_surface_finish(surface);
  std::string error;
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(surface));
  }
  cairo_surface_destroy(surface);
  return error;
}

}  // namespace zeb::pcl
