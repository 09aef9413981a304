// A LaserJet's reading of a print job: the PCL state (page, margins,
// cursor, fonts, soft fonts, macros, rectangles) and the pages it prints.
// Plain text is a job without escape sequences: Courier 10 pitch, 6 lines
// to the inch, a new page when the text length is used up. Commands this
// printer does not act on are skipped safely and counted.
//
// Memory is bounded: soft fonts and macros the printer cannot hold are
// refused as a printer with full memory refuses them, macros nest at most
// kMaxMacroDepth deep, a job prints at most kMaxPages pages, and the work
// one job may cause (macro calls included) is bounded too.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/pcl/faces.h"
#include "platform/pcl/page_model.h"
#include "platform/pcl/paper.h"
#include "platform/pcl/pcl_reader.h"
#include "platform/pcl/soft_font.h"

namespace zeb::pcl {

constexpr int kMaxMacroDepth = 8;
constexpr size_t kMaxPages = 5000;
constexpr size_t kMaxFontBytes = 64u << 20;
constexpr size_t kMaxMacroBytes = 16u << 20;
constexpr size_t kMaxMarksPerPage = 2'000'000;
constexpr size_t kMaxRasterBytesPerPage = 64u << 20;
// The work one job may cause: bytes and commands acted on, macro calls
// included, at most this many plus 16 for each byte fed.
constexpr uint64_t kBaseWork = 1'000'000;

class PclInterpreter {
 public:
  PclInterpreter();

  // Reads bytes into the printer, as one more file of the same job: font
  // and form files first, then the job itself. Pages are ejected as the
  // bytes say.
  void Feed(std::span<const uint8_t> bytes);

  // The end of the job: a page with marks on it is ejected.
  void EndJob();

  // The work the job may cause before what it feeds (kBaseWork unless set);
  // set before the first Feed.
  void LimitWork(uint64_t base) { work_limit_ = base; }

  // A line printer's page for a job of plain text: `lines` lines at 6 to
  // the inch from the top of the sheet (letter up to 66 lines, legal
  // beyond), instead of the LaserJet's 60 below a half-inch margin. Set
  // before the job is fed; 0 keeps the LaserJet's page.
  void UseLinePrinterPage(int lines);

  // Hands each page to `sink` as it is ejected (each copy once) instead of
  // keeping it, so a long job holds one page at a time. Set before the
  // job is fed.
  void SendPagesTo(std::function<void(const Page&)> sink) { sink_ = std::move(sink); }

  // The pages kept (none when they go to a sink), and how many were ejected.
  // While Feed runs (from a page sink, say): how many of its bytes the
  // printer no longer needs, so that a caller may release them.
  size_t FeedConsumed() const;

  // The paper in the tray (an Esc&l#A code): the page of the job until it
  // selects one itself, and again after each reset. Set before the job is fed.
  void UseTrayPaper(int code);

  const std::vector<Page>& pages() const { return pages_; }
  std::vector<Page> TakePages() { return std::move(pages_); }
  size_t page_count() const { return page_count_; }

  // Commands recognised as PCL but not acted on, and malformed sequences.
  int unsupported() const { return unsupported_; }
  // Why output was cut short (pages, memory, work), empty when it was not.
  const std::string& limit_reached() const { return limit_reached_; }

 private:
  struct FontSelection {
    int symbol_set;
    int spacing = 0;
    double pitch = 10;
    double height = 12;
    int style = 0;
    int weight = 0;
    int typeface = 3;
    int id = -1;  // selected by soft font ID (Esc(#X) while not -1
  };
  struct Environment {
    const Paper* paper;
    Orientation orientation = Orientation::kPortrait;
    double top_margin = 0, text_length = 0, left_margin = 0, right_margin = 0;
    double vmi = 0, hmi = 0;
    // A font was selected since the HMI was last set: the HMI is the new
    // font's own once the font is known (Hmi()).
    bool hmi_from_font = true;
    FontSelection font;
    int line_termination = 0;
    bool perforation_skip = true;
    bool wrap = false;
    bool underline = false;
    double x = 0, y = 0;
    double rect_width = 0, rect_height = 0;
    int pattern_id = 0;
  };
  struct ActiveFont {
    std::shared_ptr<const SoftFont> soft;  // a bitmap soft font, or null
    FaceKey face;
    bool fixed = true;
    double pitch = 10;
    int symbol_set = 0;
  };
  // Raster graphics in progress: rows go into the page's raster `image`.
  struct Raster {
    bool active = false;
    int resolution = 75;
    int compression = 0;
    int source_width = 0, source_height = 0;  // 0: as wide as the page allows, any height
    bool at_cursor = false;                   // Esc*r1A: start at the cursor, else the left edge
    double left = 0;
    int rows = 0;                             // rows advanced, Y offsets included
    size_t image = 0;
    std::vector<uint8_t> seed;                // the last row, for delta row compression
  };
  struct Macro {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    bool permanent = false;
  };

  void Run(std::span<const uint8_t> bytes, int depth);
  void Act(const PclItem& item, PclReader& reader, int depth);
  void Control(uint8_t byte);
  void TwoChar(uint8_t c);
  void Parameter(const PclItem& item, PclReader& reader, int depth);
  void PageControl(const PclItem& item);
  void CursorControl(const PclItem& item);
  void FontCommand(const PclItem& item);
  void FontManagement(const PclItem& item);
  void RectangleCommand(const PclItem& item);
  void MacroControl(const PclItem& item, PclReader& reader, int depth);
  void RasterCommand(const PclItem& item);

  // Raster graphics.
  bool StartRaster();
  void TransferRow(std::span<const uint8_t> data);
  void SkipRows(int rows);
  void EndRaster();
  void DropEmptyRasters();

  // Printing.
  void Print(uint8_t byte);
  void AddCharacter(const FaceKey& face, bool hidden, char32_t character);
  FaceKey HiddenFace(const ActiveFont& font) const;
  const ActiveFont& Font();
  // The font's description changed (a download, a deletion): it is looked up again.
  void FontChanged();
  // A font selection: looked up again, and the HMI follows the new font.
  void FontSelected();
  // The column width, the selected font's until an Esc&k#H after the selection.
  double Hmi();
  void Mark(Page::Mark::Kind kind, size_t index);
  void AddArea(const AreaFill& area);
  void Underline(double from, double to);

  // Cursor and page.
  void ResetEnvironment();
  void ApplyLinePrinterPage();
  void DefaultMargins();
  void ClampCursor();
  void LineFeed();
  void CarriageReturn();
  double FirstLine() const;
  void EjectPage();
  void EjectIfMarked();
  void RunOverlay(int depth);
  void DropTemporaryFonts();
  void DropTemporaryMacros();
  void Reset();
  // Counts `cost` against the job's work; false once it is used up.
  bool Budget(uint64_t cost);

  Environment env_;
  ActiveFont font_;
  bool font_valid_ = false;
  double last_advance_ = 0;
  // The cursor still stands where the page put it: a new line spacing or
  // top margin moves it to the first line they give.
  bool at_first_line_ = true;
  Page page_;
  std::vector<Page> pages_;
  std::function<void(const Page&)> sink_;
  size_t page_count_ = 0;
  Raster raster_;
  size_t raster_page_bytes_ = 0;
  const PclReader* feeding_ = nullptr;  // the reader of the Feed running
  int copies_ = 1;
  int line_printer_lines_ = 0;
  const Paper* tray_paper_ = &LetterPaper();

  std::map<int, std::shared_ptr<SoftFont>> fonts_;
  size_t font_bytes_ = 0;
  int font_id_ = 0;
  int char_code_ = 0;
  FaceMetrics metrics_;

  std::map<int, Macro> macros_;
  size_t macro_bytes_ = 0;
  int macro_id_ = 0;
  bool overlay_ = false;
  int overlay_id_ = 0;
  bool in_overlay_ = false;
  bool defining_ = false;
  size_t define_start_ = 0;
  std::vector<std::pair<double, double>> pushed_;

  uint64_t items_ = 0;
  uint64_t work_limit_ = kBaseWork;
  int unsupported_ = 0;
  std::string limit_reached_;
};

}  // namespace zeb::pcl
