/*
 * Turns stored comp records, the report's subject column and its grid cells into the plain numbers
 * the analysis works on. Comp and subject both pass through FillShared, so the figures they have
 * in common are read by the same rules; site and months are set by the callers. A figure that
 * cannot be read stays empty, while a missing date or grid price becomes 0. For comparables kept
 * in the record file, ReadStoredGrid lays their areas over a copy of the report, which
 * GridComparables can then read like any other report.
 */
#include "market/analysis/report_sales.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "kit/screen/dates.h"
#include "kit/screen/text_utils.h"
#include "market/analysis/field_reading.h"
#include "market/comps/grid_transfer.h"
#include "market/report/file_number_key.h"
#include "market/report/grid_fields.h"
#include "market/report/market_record.h"
#include "market/report/report_fields.h"
#include "market/report/store_record.h"
#include "platform/recordmgr/record_file.h"

namespace zeb::analysis {
namespace {

using comps::CompRecord;

// The whole part of a cell's number, as the grid's arithmetic reads it.
double CellNumber(std::string_view text) {
  // The fraction is cut toward zero, not rounded: 1250.75 counts as 1250 and -12.9 as -12. A cell
  // without digits counts as 0.
  const std::string digits = NumericText(text);
  return digits.empty() ? 0.0 : std::trunc(std::strtod(digits.c_str(), nullptr));
}

// Zero and negative values mean no figure, and NaN fails the comparison too.
std::optional<double> Positive(double v) {
  if (v > 0) return v;
  return std::nullopt;
}

// The figures the comp record and the grid share.
void FillShared(const CompRecord& comp, std::array<std::optional<double>, kVariables>& f) {
  f[kLivingArea] = Positive(comp.LivingArea());
  // A count of zero leaves the slot as it was, so callers pass figures that start empty.
  if (comp.Bedrooms() > 0) f[kBedrooms] = double(comp.Bedrooms());
  f[kBaths] = ReadBaths(comp.Text(comps::kBaths));
  f[kGarageStalls] = ReadGarageStalls(comp.Text(comps::kGarage));
  f[kAge] = ReadAge(comp.Text(comps::kAge)).Used();
}

}  // namespace

Sale SaleFromComp(const CompRecord& comp, int effective_year) {
  Sale sale;
  sale.id = Trim(comp.Text(comps::kId));
  sale.neighborhood = Trim(comp.Text(comps::kNeighborhood));
  std::string address = comp.StreetNumber() > 0 ? std::to_string(comp.StreetNumber()) + " " : "";
  if (!Trim(comp.Text(comps::kDirection)).empty())
    address += Trim(comp.Text(comps::kDirection)) + " ";
  sale.address = Trim(address + Trim(comp.Text(comps::kStreetName)));
  sale.price = comp.SalesPrice();
  const DateRecord closed = comp.Date(comps::kClosedDate);
  // A date without a day is placed on the 15th, which keeps the error to about half a month. A
  // date failing these bounds leaves closed_day at 0, and FigureAt then gives no months.
  if (closed.year >= 1900 && closed.month >= 1 && closed.month <= 12)
    sale.closed_day = JulianDay(closed.year, closed.month, closed.day == 0 ? 15 : closed.day);
  FillShared(comp, sale.figures);
  // The age text has precedence; the year built only fills a gap. Built in 1990 with effective
  // year 1998 gives 8.
  if (!sale.figures[kAge] && comp.YearBuilt() > 1700 && comp.YearBuilt() <= effective_year)
    sale.figures[kAge] = double(effective_year - comp.YearBuilt());
  const float acres = comp.SiteAcres();
  // The finite test is needed because infinity would pass the comparison with zero.
  sale.figures[kSite] = std::isfinite(acres) && acres > 0
                            ? std::optional<double>(acres)
                            : ReadSiteAcres(comp.Text(comps::kSiteView));
  return sale;
}

Subject SubjectFromReport(ConstReportView report) {
  CompRecord comp;
  comps::ImportSubject(report, comp);
  Subject subject;
  FillShared(comp, subject.figures);
  // Replaces the garage figure FillShared has just set, so this must come after it.
  subject.figures[kGarageStalls] = ReadGarageStalls(
      report.Text(report::Page2SubjectColumn().description[report::kGarageCarport]));
  subject.figures[kSite] = ReadSiteAcres(report.Text(report::kLotSize));
  if (!subject.figures[kSite])
    subject.figures[kSite] = ReadSiteAcres(report.Text(report::Page1SubjectColumn().site_view));
  // The subject is valued at the effective date itself, so its months are 0, not unknown.
  subject.figures[kMonths] = 0.0;
  return subject;
}

int32_t EffectiveDay(ConstReportView report) {
  const std::string text = Trim(report.Text(report::kAppraisalDate));
  if (text.size() != 8) return 0;
  // Length alone is not enough: "1997 3 5" also has eight characters, and atoi would skip the
  // blanks and accept it.
  for (char c : text)
    if (c < '0' || c > '9') return 0;
  const int year = std::atoi(text.substr(0, 4).c_str()),
            month = std::atoi(text.substr(4, 2).c_str()),
            day = std::atoi(text.substr(6, 2).c_str());
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  return JulianDay(year, month, day);
}

std::vector<GridComparable> GridComparables(ConstReportView report, int first) {
  std::vector<GridComparable> out;
  for (int k = 0; k < report::kGridColumns; ++k) {
    const report::Page1Comparable& p1 = report::Page1Column(k);
    const report::Page2Comparable& p2 = report::Page2Column(k);
    GridComparable c;
    c.number = first + k;
    c.sales_price = CellNumber(report.Text(p1.sales_price));
    c.adjusted_price = CellNumber(report.Text(p1.adjusted_price));
    // Sizes are summed, not signed amounts: +5,000 and -3,000 give 8,000 gross, where the net
    // would be 2,000.
    double gross = std::fabs(CellNumber(report.Text(report::ExtraAdjustment(k))));
    for (const ReportField& f : p1.adjustment) gross += std::fabs(CellNumber(report.Text(f)));
    gross += std::fabs(CellNumber(report.Text(p2.room_adjustment)));
    gross += std::fabs(CellNumber(report.Text(p2.living_area_adjustment)));
    for (const ReportField& f : p2.adjustment) gross += std::fabs(CellNumber(report.Text(f)));
    c.gross_adjustment = gross;
    out.push_back(c);
  }
  return out;
}

// Fails before `grid` is touched, so on any status but kOk the caller's buffer is unchanged.
Status ReadStoredGrid(const std::string& host_path, ConstReportView report, ReportBuffer& grid) {
  std::unique_ptr<RecordFile> file;
  if (Status s = RecordFile::Open(host_path, true, file); s != kOk) return s;
  StoreKey key = MakeStoreKey(FileNumberKey(report), kMarketRecordType);
  std::array<uint8_t, 64> key_buffer{};
  std::copy(key.begin(), key.end(), key_buffer.begin());
  MarketRecord record;
  // Holds the buffer's capacity going into Get and is used as the record's length afterwards.
  uint16_t length = uint16_t(MarketRecord::kBufferSize);
  const Status s = file->Get(KeyQuery::kEqual, 0, false, key_buffer, record.Bytes(), length);
  // A record longer than the buffer is accepted, and the part that fitted is used.
  if (s != kOk && s != kDataBufferTooShort) return s;
  auto bytes = record.Bytes();
  if (bytes[MarketRecord::kLayout] != 0 && length > MarketRecord::kLayout + 1) {
    // The previous layout stood one byte lower from offset 80 on.
    std::copy_backward(bytes.begin() + MarketRecord::kLayout, bytes.begin() + length - 1,
                       bytes.begin() + length);
    bytes[MarketRecord::kLayout] = 0;
  }
  // The whole report goes first; the three copies below then replace only the grid areas, and the
  // remaining fields stay those of the report.
  std::copy(report.Bytes().begin(), report.Bytes().end(), grid.Bytes().begin());
  auto out = grid.Bytes();
  std::copy_n(bytes.begin() + MarketRecord::kPage1, MarketRecord::kPage1Size,
              out.begin() + report::kPage1ColumnsOffset);
  std::copy_n(bytes.begin() + MarketRecord::kPage2, MarketRecord::kPage2Size,
              out.begin() + report::kPage2ColumnsOffset);
  std::copy_n(bytes.begin() + MarketRecord::kExtraAdjustments, MarketRecord::kExtraAdjustmentsSize,
              out.begin() + report::ExtraAdjustment(0).offset);
  return kOk;
}

}  // namespace zeb::analysis
