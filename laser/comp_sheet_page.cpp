// The comparable sheet. Positions are columns and rows of the current
// font; the lower half repeats the upper one 30 rows down.
#include "laser/comp_sheet_page.h"

#include <string>

#include "kit/screen/format_field.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "laser/page_cycle.h"
#include "laser/pcl_writer.h"
#include "laser/report_text.h"

namespace zeb {
namespace {

struct Label {
  int row, column;
  std::string_view text;
};

constexpr Label kLabels[] = {
    {1, 2, "Address"},          {1, 141, "City"},          {1, 210, "Map Ref."},
    {2, 2, "Legal"},            {3, 2, "Price"},           {3, 63, "Sq.Ft. Living"},
    {3, 107, "Price/Sq.Ft."},   {4, 2, "Lot Size"},        {4, 185, "Lot Value"},
    {5, 2, "Rooms"},            {5, 21, "Total:"},         {5, 45, "Bedrooms:"},
    {5, 73, "Baths:"},          {5, 108, "Lender"},        {6, 2, "Date of Sale"},
    {7, 2, "Location"},         {8, 2, "Site/View"},       {9, 2, "Design"},
    {10, 2, "Quality"},         {11, 2, "Age"},            {12, 2, "Condition"},
    {13, 2, "Basement"},        {15, 2, "Functional Util."}, {16, 2, "Heating/Cooling"},
    {17, 2, "Garage/Carport"},  {18, 2, "Porches, ect."},  {20, 2, "Special Energy"},
    {22, 2, "FirePlace"},       {23, 2, "Other"},          {18, 73, "Depreciation"},
    {13, 73, "Comments"},       {8, 73, "Site"},           {26, 2, "Appraiser"},
    {26, 108, "Appraisal Date"}, {26, 179, ",19"},         {26, 194, "Appraisal #"},
};

// A report field: its place, width, format and report offset (-1: the
// client of the main screen).
struct Field {
  int row, column, width;
  FieldType type;
  int offset;
};

// A marker that PutField tests before it reads the report, so it never serves as an offset.
constexpr int kClient = -1;

constexpr Field kFields[] = {
    {1, 11, 36, kLeftText, 93},     {1, 54, 16, kLeftText, 142},   {1, 76, 11, kNumberText, 215},
    {2, 11, 56, kLeftText, 158},    {3, 11, 8, kNumberText, 5534}, {3, 30, 5, kNumberText, 6685},
    {3, 45, 6, kLeftText, 5543},    {4, 11, 51, kLeftText, 1400},  {4, 70, 8, kNumberText, 5391},
    {5, 11, 2, kLeftText, 6674},    {5, 22, 2, kLeftText, 6677},   {5, 30, 4, kLeftText, 6680},
    {5, 43, 46, kLeftText, kClient},
};

// The rows of short descriptions: 7 from row 6, 12 from row 13, 13 bytes apart.
struct FieldColumn {
  int first_row, count, first_offset;
};
// The first run fills rows 6 to 12 from offsets 5589 to 5667, beside the labels "Date of Sale" to
// "Condition"; the second fills rows 13 to 24 from 6691 to 6834.
constexpr FieldColumn kColumns[] = {{6, 7, 5589}, {13, 12, 6691}};

constexpr Field kClosingFields[] = {
    {26, 11, 26, kLeftText, 8686},
    {26, 47, 17, kLeftText, 8574},
    {26, 66, 2, kLeftText, 8592},
    {26, 76, 9, kLeftText, 10},
};

// Report comments, six lines of 64 characters each at column 26.
struct Comment {
  int offset, first_row;
};
// Each first row is one below a label in column 73: "Comments" on row 13, "Depreciation" on row 18
// and "Site" on row 8.
constexpr Comment kComments[] = {{3278, 14}, {3546, 19}, {1899, 9}};

void PutField(PrinterOutput& out, const AddendumJob& job, int r0, const Field& field) {
  const std::string text =
      field.offset == kClient ? job.heading.client : ReportText(job.report, field.offset);
  out.Write(CellPosition(field.column, r0 + field.row) +
            FormatField(text, field.width, field.type, ' '));
}

// Prints one half with its rows shifted down by r0. Labels and values use different fonts, and a
// column is as wide as the current font makes it, so the two sets of columns can't be compared:
// the label "City" stands at column 141 of the small font, its value at column 54 of the soft
// font. Moving an entry to another font therefore means working out its column again.
void Half(PrinterOutput& out, const AddendumJob& job, int r0) {
  out.Write(kSmallFont);
  for (const Label& label : kLabels)
    out.Write(CellPosition(label.column, r0 + label.row).append(label.text));
  out.Write(kSoftFont9210);
  for (const Field& field : kFields) PutField(out, job, r0, field);
  for (const FieldColumn& column : kColumns) {
    for (int i = 0; i < column.count; ++i)
      PutField(out, job, r0, {column.first_row + i, 11, 11, kLeftText, column.first_offset + 13 * i});
  }
  for (const Field& field : kClosingFields) PutField(out, job, r0, field);
  for (const Comment& comment : kComments) {
    const std::string text = ReportText(job.report, comment.offset);
    // NextTextChunk is handed the same whole text six times and keeps its place in this shared
    // setting. Without the reset the next comment would start where the previous one stopped.
    settings().CursorOffset = 0;
    for (int i = 0; i < 6; ++i)
      out.Write(CellPosition(26, r0 + comment.first_row + i) + NextTextChunk(text, 64));
  }
}

// A template that runs replaces the whole sheet. When no template is named, or RunTemplate returns
// false, the built-in form is printed.
void SheetBody(PrinterOutput& out, AddendumJob& job) {
  if (!job.files.comp_template.empty() && job.templates.RunTemplate(job.files.comp_template, out))
    return;
  out.Write(FormOverlay(99));
  out.Write(kPageLines);
  Half(out, job, 0);
  Half(out, job, 30);
}

}  // namespace

// The first initialization happens before the loop, the later ones inside it. Two copies give
// initialize, page, reset, initialize, page, reset.
void PrintCompSheetPage(LaserPrinter& printer, int copies, AddendumJob& job) {
  printer.Initialize();
  for (int copy = 0; copy < copies; ++copy) {
    if (copy > 0) printer.Initialize();
    PrintPage(printer, [&](PrinterOutput& out) {
      SheetBody(out, job);
      return true;
    });
    printer.Reset();
  }
  // With no copies the loop never runs, so this reset closes the initialization sent above.
  if (copies <= 0) printer.Reset();
}

}  // namespace zeb
