// The merge line table. Lines the laser module reads by number keep the
// meaning it gives them; the others carry the rest of the subject for the
// page templates, which refer to them by number.
#include "parent/merge_lines.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "kit/screen/format_field.h"
#include "kit/screen/text_utils.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"
#include "parent/parent_fields.h"

namespace zeb {
namespace {

using namespace report;
using namespace parent;

constexpr std::array<int, 6> kBlockStarts{59, 80, 101, 135, 156, 177};
// Must stay the index of adjusted_price in the list of ComparableCell, since LineOf picks the cell
// to format by this number.
constexpr int kAdjustedPriceCell = 20;

struct FieldLine {
  int line;
  ReportField field;
};

// Lines outside the comparable blocks that hold one field.
constexpr FieldLine kFieldLines[] = {
    {1, kAppraisalDate},     {2, kFileNumber},        {3, kCensusTract},
    {4, kCaseNumberText},    {5, kAppraisalFee},      {6, kMapReference},
    {7, kSubjectAddress},    {8, kNeighborhoodName},  {9, kSubjectCity},
    {10, kSubjectCounty},    {11, kSubjectState},     {12, kSubjectZip},
    {13, kLegalDescription}, {14, kBorrower},         {15, kPropertyType},
    {16, kLotSize},          {17, kSiteValue},        {18, kCostApproachValue},
    {19, kSalesComparisonValue}, {20, kIncomeApproachValue}, {21, kFirmLicense},
    {22, kLender},           {23, kCurrentOwner},     {24, kClientName},
    {25, kClientAddress1},   {26, kClientAddress2},   {27, kClientAddress3},
    {28, kLenderAddress},
    // 29-58: the subject's grid column.
    {57, kNeighborhoodMinPrice}, {58, kNeighborhoodMaxPrice},
    {122, kMarketRent},      {123, kGrossRentMultiplier}, {124, kLineBelowValue},
    {125, kAgencyInstructions},
    // 126: the date of the value estimate, 130: the inspection.
    {127, kFinalValue},      {128, kAppraiser},       {129, kReviewAppraiser},
    {131, kFirmName},        {132, kFirmAddress1},    {133, kFirmAddress2},
    {134, kFirmPhone},
};

std::vector<FieldLine> SubjectGridLines() {
  const Page1Subject& s = Page1SubjectColumn();
  const Page2Subject& t = Page2SubjectColumn();
  std::vector<FieldLine> lines{
      {29, s.address1},   {30, s.address2}, {31, s.sales_price}, {32, s.price_per_sq_ft},
      {33, s.data_source}, {34, s.date_of_sale}, {35, s.location}, {36, s.site_view},
      {37, s.design},     {38, s.quality},  {39, s.age},         {40, s.condition},
      {41, t.total_rooms}, {42, t.bedrooms}, {43, t.baths},      {44, t.living_area}};
  for (int r = 0; r < kPage2Rows; ++r) lines.push_back({45 + r, t.description[size_t(r)]});
  return lines;
}

// A later set replaces an earlier one without any error, so the field lines, grid lines, composed
// lines and comparable blocks must keep to separate numbers.
std::vector<MergeEntry> BuildTable() {
  std::vector<MergeEntry> table(kMergeLineCount);
  for (int n = 1; n <= kMergeLineCount; ++n) table[size_t(n - 1)].line = n;
  // Line numbers count from 1 and the vector from 0. The 0 that callers pass as the entry's own
  // line is replaced here.
  auto set = [&](int line, MergeEntry e) { e.line = line; table[size_t(line - 1)] = e; };
  for (const FieldLine& f : kFieldLines) set(f.line, {0, MergeSource::kField, f.field});
  for (const FieldLine& f : SubjectGridLines()) set(f.line, {0, MergeSource::kField, f.field});
  set(126, {0, MergeSource::kValueAsOfDate, kValueAsOfDate});
  set(130, {0, MergeSource::kInspection, kDidInspectBox});
  for (int c = 0; c < int(kBlockStarts.size()); ++c)
    for (int cell = 0; cell < kComparableBlockLines; ++cell)
      set(kBlockStarts[size_t(c)] + cell, {0, MergeSource::kComparable, {}, c, cell});
  return table;
}

// "May 12" and "98" give "May 12, 1998"; an empty year leaves "May 12" without a comma.
std::string ValueAsOfDate(const ConstReportView& report) {
  std::string date(report.Text(kValueAsOfDate));
  const std::string_view year = report.Text(kValueAsOfYear);
  if (!year.empty()) date += ", 19" + std::string(year);
  return date;
}

// The DID box is tested first, so it wins when both are checked. With neither checked the line is
// empty.
std::string Inspection(const ConstReportView& report) {
  if (report.Checked(kDidInspectBox)) return "DID";
  if (report.Checked(kDidNotInspectBox)) return "DID NOT";
  return "";
}

std::string LineOf(const MergeEntry& e, const ConstReportView& report,
                   const ConstReportView* comps_4_to_6) {
  switch (e.source) {
    case MergeSource::kField: return std::string(report.Text(e.field));
    case MergeSource::kValueAsOfDate: return ValueAsOfDate(report);
    case MergeSource::kInspection: return Inspection(report);
    case MergeSource::kComparable: {
      const ConstReportView* grid = e.comparable < kGridColumns ? &report : comps_4_to_6;
      if (grid == nullptr) return "";
      // The remainder picks the column in either grid: with three columns, comparable 4 reads
      // column 1 of comps_4_to_6.
      const std::string_view text = grid->Text(ComparableCell(e.comparable % kGridColumns, e.cell));
      // The market data module stores the adjusted price as bare digits:
      // written as the grid shows it ("143,200"), as for the other prices.
      if (e.cell == kAdjustedPriceCell) return Trim(FormatField(text, 16, kNumberText, ' '));
      return std::string(text);
    }
  }
  return "";
}

}  // namespace

// A c outside 0-5 gives the first block's start, 59, instead of reading past the array.
int ComparableBlockStart(int c) { return kBlockStarts[size_t(c >= 0 && c < 6 ? c : 0)]; }

// The position in this list is the cell number and so the line within a block; reordering it moves
// lines in merge.dat. Cells 14-17 come from the page 2 column, between the age and condition rows
// of page 1. A cell out of range gives address1.
ReportField ComparableCell(int k, int cell) {
  const Page1Comparable& p = Page1Column(k);
  const Page2Comparable& q = Page2Column(k);
  const std::array<ReportField, kComparableBlockLines> cells{
      p.address1, p.address2, p.proximity, p.sales_price, p.price_per_sq_ft, p.data_source,
      p.description[kFinancing1], p.description[kFinancing2], p.description[kLocationRow],
      p.description[kSiteViewRow], p.description[kDesignRow], p.description[kDateOfSaleRow],
      p.description[kQualityRow], p.description[kAgeRow], q.total_rooms, q.bedrooms, q.baths,
      q.living_area, p.description[kConditionRow], p.net_adjustment, p.adjusted_price};
  return cells[size_t(cell >= 0 && cell < kComparableBlockLines ? cell : 0)];
}

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::vector<MergeEntry>& MergeLineTable() {
  static const std::vector<MergeEntry> table = BuildTable();
  return table;
}

std::vector<std::string> MergeLines(const ConstReportView& report,
                                    const ConstReportView* comps_4_to_6) {
  std::vector<std::string> lines;
  for (const MergeEntry& e : MergeLineTable()) {
    std::string line = LineOf(e, report, comps_4_to_6);
    // CR and LF are replaced one for one, so a CR LF pair leaves two blanks. A line end left in
    // would shift every later line of the file.
    for (char& c : line)
      if (c == '\r' || c == '\n') c = ' ';
    lines.push_back(std::move(line));
  }
  return lines;
}

bool WriteMergeFile(const ConstReportView& report, const std::string& path,
                    const ConstReportView* comps_4_to_6) {
  // The temporary file lies beside the target, so the rename stays within one directory.
  const std::string temporary = path + ".new";
  {
    // Binary mode writes CR LF exactly as given. The enclosing block closes the stream before the
    // rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& line : MergeLines(report, comps_4_to_6)) out << line << "\r\n";
    // Flushing brings out a write error still hidden in the buffer before the state is tested. The
    // same test catches a file that could not be opened.
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code error;
  // With an error_code the rename reports failure instead of throwing, and the temporary file is
  // then removed.
  std::filesystem::rename(temporary, path, error);
  if (error) std::remove(temporary.c_str());
  return !error;
}

}  // namespace zeb
