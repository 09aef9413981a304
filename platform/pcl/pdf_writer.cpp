/*
 * Draws page models as PDF pages through cairo and streams the result to a file descriptor.
 * AddPage sizes the sheet, sets a transform that lets marks be drawn in PCL units, and paints the
 * marks in their listed order. The pages share one cairo context, so the Draw functions save and
 * restore its state around their work. The bytes pass through WriteToSink into FileSink, which
 * remembers the first write error until Finish reports it. Pages must be added before Finish, and
 * the descriptor must stay open until Finish has run.
 */
#include "platform/pcl/pdf_writer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

// A 1-bit cairo mask of a bitmap that has width, height and Ink(x, y).
template <typename Bitmap>
cairo_surface_t* MaskOf(const Bitmap& bitmap) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A1, bitmap.width, bitmap.height);
  // cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards, or it
  // may work from stale contents.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // Null when cairo could not create the surface; the surface is then returned in its error state,
  // and the caller still has to destroy it.
  if (data) {
    for (int y = 0; y < bitmap.height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
      std::memset(row, 0, size_t(stride));
      // Pixel 37 of a row, for example, is bit 5 of word 1.
      for (int x = 0; x < bitmap.width; ++x) {
        // A1 pixels are bits of native 32-bit words, least significant first here.
        if (bitmap.Ink(x, y)) row[x / 32] |= uint32_t(1) << (x % 32);
      }
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// Bitmaps drawn once per glyph, reused for every place it is printed. The
// glyphs are held, so an address is never taken for another glyph's; a
// job that keeps loading new fonts starts the cache afresh now and then.
class GlyphSurfaces {
 public:
  ~GlyphSurfaces() { Clear(); }
  // The cache keeps ownership of the surface returned: use it before the next call, which may
  // clear the cache, and do not destroy it.
  cairo_surface_t* For(const std::shared_ptr<const Glyph>& glyph) {
    auto it = surfaces_.find(glyph);
    if (it != surfaces_.end()) return it->second;
    if (surfaces_.size() >= kMaxKept) Clear();
    cairo_surface_t* s = MaskOf(*glyph);
    surfaces_.emplace(glyph, s);
    return s;
  }

 private:
  static constexpr size_t kMaxKept = 4096;
  void Clear() {
    for (auto& [glyph, surface] : surfaces_) cairo_surface_destroy(surface);
    surfaces_.clear();
  }
  std::map<std::shared_ptr<const Glyph>, cairo_surface_t*> surfaces_;
};

// The sheet as it is read: a landscape page is a landscape PDF page, so a
// viewer shows it upright. Puts the logical page's coordinates (PCL units
// from its top left corner) onto it.
void SheetSize(const Page& page, double& w, double& h) {
  w = page.paper->width * kPointsPerUnit;
  h = page.paper->length * kPointsPerUnit;
  if (IsLandscape(page.orientation)) std::swap(w, h);
}

// cairo applies the last transform set to a point first: the logical page's offset is added in PCL
// units, then units become points, then a reverse orientation turns the sheet half round. On a 612
// x 792 sheet the turn takes (10, 20) to (602, 772).
void SetPageTransform(cairo_t* cr, const Page& page, double w, double h) {
  const LogicalPage logical = LogicalPageOf(*page.paper, page.orientation);
  // The context still carries the previous page's transform, which would otherwise add up with
  // this one.
  cairo_identity_matrix(cr);
  if (page.orientation == Orientation::kReversePortrait ||
      page.orientation == Orientation::kReverseLandscape) {
    cairo_translate(cr, w, h);
    cairo_rotate(cr, M_PI);
  }
  cairo_scale(cr, kPointsPerUnit, kPointsPerUnit);
  cairo_translate(cr, logical.offset, 0);
}

// Adds the lines of patterns 1 to 6 to the current path, 25 to the inch; 5 joins 1 and 2, and 6
// joins 3 and 4. Another level adds nothing. The diagonals run out past the sides of the area, so
// the caller has to clip first.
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
  // A diagonal shifts sideways by the area's height on its way, so the starting points must span
  // width plus height to reach both far corners. Stepping by the square root of 2 along the edge
  // leaves kStep between the lines, measured across them.
  const double span = a.width + a.height;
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
    // Level 30 gives grey 0.7: white paper becomes 0.7 and black stays black. Full shading is
    // plain black, for which painting over gives the same result as multiplying.
    cairo_set_operator(cr, a.level >= 100 ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, grey, grey, grey);
    cairo_fill(cr);
  } else {
    // Clipping also uses up the rectangle's path, so the stroke below draws the hatch lines
    // without an outline.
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
  // The size is in PCL units because the page transform scales it back to points; separate x and y
  // sizes allow a face to be stretched or narrowed.
  cairo_matrix_init_scale(&size, run.face.size_x * kUnitsPerPoint, run.face.size_y * kUnitsPerPoint);
  cairo_set_font_matrix(cr, &size);
  if (run.hidden) {
    // White multiplied changes nothing on the page, yet the text is there.
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, 1, 1, 1);
  } else {
    cairo_set_source_rgb(cr, 0, 0, 0);
  }
  // Taken only after face and size are set, since it reflects both; the context owns it, so it is
  // not released here.
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(run.characters.size());
  // Characters are converted one at a time and put at their own x, so spacing comes from the page
  // model and not from the font's advances. One that yields no glyph is left out without moving
  // the others.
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
  cairo_scale(cr, kUnitsPerDot, kUnitsPerDot);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_mask_surface(cr, surfaces.For(mark.glyph), 0, 0);
  cairo_restore(cr);
}

void DrawRaster(cairo_t* cr, const RasterImage& image) {
  if (image.width <= 0 || image.height <= 0) return;
  cairo_surface_t* mask = MaskOf(image);
  cairo_save(cr);
  cairo_translate(cr, image.x, image.y);
  // One image pixel in PCL units: at a resolution of 75 it is 1/75 inch.
  const double pixel = kUnitsPerInch / image.resolution;
  cairo_scale(cr, pixel, pixel);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);  // dots stay square, as printed
  cairo_mask(cr, pattern);
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
  cairo_surface_destroy(mask);
}

// Where cairo's output goes: gathered into large writes to the file (cairo
// hands over a few bytes at a time), keeping the first failure.
struct FileSink {
  static constexpr size_t kBuffer = 64 * 1024;
  int fd = -1;
  int error = 0;
  std::vector<unsigned char> buffer;

  // Writes until the buffer is out, carrying on after short or interrupted writes. A write of 0
  // bytes counts as EIO, so the loop cannot spin. After a failure, later data is dropped
  // unwritten, which keeps the buffer from growing.
  void Flush() {
    const unsigned char* data = buffer.data();
    size_t length = buffer.size();
    while (length > 0 && error == 0) {
      const ssize_t n = ::write(fd, data, length);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? errno : EIO;
        break;
      }
      data += n;
      length -= size_t(n);
    }
    buffer.clear();
  }
};

cairo_status_t WriteToSink(void* closure, const unsigned char* data, unsigned int length) {
  auto* sink = static_cast<FileSink*>(closure);
  sink->buffer.insert(sink->buffer.end(), data, data + length);
  if (sink->buffer.size() >= FileSink::kBuffer) sink->Flush();
  // Success may only mean that the bytes are buffered; their write error then shows at a later
  // flush.
  return sink->error == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

struct PdfWriter::State {
  // cairo holds this member's address as its stream closure, so State must not move while the
  // surface is in use.
  FileSink sink;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  GlyphSurfaces glyphs;
  bool finished = false;
};

PdfWriter::PdfWriter(int fd) : state_(std::make_unique<State>()) {
  state_->sink.fd = fd;
  // The first page sets its own size; letter until then.
  state_->surface = cairo_pdf_surface_create_for_stream(WriteToSink, &state_->sink,
                                                        LetterPaper().width * kPointsPerUnit,
                                                        LetterPaper().length * kPointsPerUnit);
  cairo_pdf_surface_set_metadata(state_->surface, CAIRO_PDF_METADATA_CREATOR, "zebpdf");
  state_->cr = cairo_create(state_->surface);
}

PdfWriter::~PdfWriter() {
  // An error found here is lost; call Finish to learn of it.
  if (!state_->finished) Finish();
}

void PdfWriter::AddPage(const Page& page) {
  cairo_t* cr = state_->cr;
  double w, h;
  SheetSize(page, w, h);
  // cairo takes a new size only before anything is drawn on the current page.
  cairo_pdf_surface_set_size(state_->surface, w, h);
  SetPageTransform(cr, page, w, h);
  // Order matters: a white area hides the marks before it but not those after it.
  for (const Page::Mark& mark : page.order) {
    switch (mark.kind) {
      case Page::Mark::kText: DrawText(cr, page.texts[mark.index]); break;
      case Page::Mark::kGlyph: DrawGlyph(cr, page.glyphs[mark.index], state_->glyphs); break;
      case Page::Mark::kArea: DrawArea(cr, page.areas[mark.index]); break;
      case Page::Mark::kRaster: DrawRaster(cr, page.rasters[mark.index]); break;
    }
  }
  cairo_show_page(cr);
}

std::string PdfWriter::Finish() {
  // A repeated call returns an empty text even if the first one failed.
  if (state_->finished) return "";
  state_->finished = true;
  cairo_destroy(state_->cr);
  // This makes cairo write the rest of the PDF into the sink, so the last Flush has to follow it.
  cairo_surface_finish(state_->surface);
  state_->sink.Flush();
  std::string error;
  // The sink's errno comes first because it names the cause, where cairo would only report a write
  // error.
  if (state_->sink.error != 0) {
    error = std::strerror(state_->sink.error);
  } else if (cairo_surface_status(state_->surface) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(state_->surface));
  }
  cairo_surface_destroy(state_->surface);
  return error;
}

std::string WritePdf(const std::vector<Page>& pages, const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return std::strerror(errno);
  PdfWriter writer(fd);
  if (pages.empty()) writer.AddPage(Page());
  for (const Page& page : pages) writer.AddPage(page);
  std::string error = writer.Finish();
  // A failed close can be the first sign of lost data, but it does not replace an earlier error.
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  return error;
}

}  // namespace zeb::pcl
