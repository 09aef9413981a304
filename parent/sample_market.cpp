// Three more closed sales of the sample neighborhood as comparables 4-6,
// adjusted so that their adjusted prices bracket the final value, and the
// second sample report.
#include "parent/sample_market.h"

#include <array>

#include "kit/services/init_settings.h"
#include "market/report/grid_fields.h"
#include "market/report/market_report.h"
#include "market/report/report_fields.h"
#include "market/totals.h"
#include "parent/parent_fields.h"
#include "parent/sample_init_file.h"

namespace zeb {
namespace {

using namespace report;

// One sale's texts, stored as written with commas and signs. The arrays are indexed by grid row,
// so a description and its adjustment share an index, and an empty string holds the place of a row
// without an entry.
struct MarketSale {
  const char* address1;
  const char* proximity;
  const char* price;
  const char* data_source;
  std::array<const char*, kPage1Rows> descriptions;
  std::array<const char*, kPage1Rows> adjustments;
  const char* rooms, *bedrooms, *baths, *living_area, *living_area_adjustment;
  std::array<const char*, kPage2Rows> rows;
  std::array<const char*, kPage2Rows> row_adjustments;
};

// Living area is adjusted at $20 a foot against the subject's 1,650 sf: 1,610 sf is 40 short and
// gets +800, 1,780 sf is 130 over and gets -2,600. With the other entries the first sale nets
// +3,300, which takes 139,900 to 143,200; the second nets -12,100 (138,900) and the third +6,700
// (143,200). A changed price or adjustment moves these results, which have to stay around the
// final value of 143,000.
const std::array<MarketSale, kGridColumns> kMarketSales = {{
    {"1310 Maple Ridge Dr.", "0.1 mile E", "139,900", "MLS #98-2231 / Deed",
     {"Conv", "None", "03/98", "Suburban", "70x120/Avg", "2Sty/Colon", "Average", "10 yrs",
      "Average"},
     {"", "", "", "", "", "", "", "", ""},
     "7", "3", "2.5", "1,610", "+800",
     {"Full 800sf", "Unfinished", "Average", "FA/CAC", "2 Car Att.", "Deck", "", "Ins Window", "",
      "1 Fpl", "None", ""},
     {"", "+2,500", "", "", "", "", "", "", "", "", "", ""}},
    {"77 Quail Hollow Ct.", "0.5 mile NW", "151,000", "MLS #98-1877 / Agent",
     {"Conv", "None", "01/98", "Suburban", "80x140/Avg", "2Sty/Colon", "Good", "6 yrs", "Good"},
     {"", "", "", "", "-1,500", "", "-3,000", "", "-2,000"},
     "8", "4", "2.5", "1,780", "-2,600",
     {"Full 890sf", "50% Finish", "Average", "FA/CAC", "3 Car Att.", "Deck", "Scr Porch",
      "Ins Window", "", "1 Fpl", "None", ""},
     {"", "", "", "", "-2,000", "", "-1,000", "", "", "", "", ""}},
    {"1402 Linden Park Ave.", "0.3 mile SW", "136,500", "MLS #98-2410 / Deed",
     {"FHA", "Seller pd pts", "04/98", "Suburban", "70x125/Avg", "2Sty/Colon", "Average",
      "14 yrs", "Fair"},
     {"", "-1,500", "", "", "", "", "", "+1,000", "+3,000"},
     "7", "3", "2", "1,640", "+200",
     {"Full 820sf", "50% Finish", "Average", "FA/CAC", "2 Car Att.", "Patio", "", "None", "",
      "None", "None", ""},
     {"", "", "", "", "", "+1,000", "", "+1,000", "", "+2,000", "", ""}},
}};

// Replaces grid column `k` (0 to kGridColumns - 1) by sale `k`. Both pages' parts of the column
// are cleared first, so that a field not set here keeps nothing of the comparable that stood
// there.
void FillMarketSale(const ReportView& report, int k) {
  const MarketSale& sale = kMarketSales[size_t(k)];
  report.Clear(kPage1ColumnsOffset + kPage1ColumnSize * size_t(k), kPage1ColumnSize);
  report.Clear(kPage2ColumnsOffset + kPage2ColumnSize * size_t(k), kPage2ColumnSize);
  const Page1Comparable& p = Page1Column(k);
  report.SetText(p.address1, sale.address1);
  report.SetText(p.address2, "Westerville, OH");
  report.SetText(p.proximity, sale.proximity);
  report.SetText(p.sales_price, sale.price);
  report.SetText(p.data_source, sale.data_source);
  for (int r = 0; r < kPage1Rows; ++r) {
    report.SetText(p.description[size_t(r)], sale.descriptions[size_t(r)]);
    report.SetText(p.adjustment[size_t(r)], sale.adjustments[size_t(r)]);
  }
  const Page2Comparable& q = Page2Column(k);
  report.SetText(q.total_rooms, sale.rooms);
  report.SetText(q.bedrooms, sale.bedrooms);
  report.SetText(q.baths, sale.baths);
  report.SetText(q.living_area, sale.living_area);
  report.SetText(q.living_area_adjustment, sale.living_area_adjustment);
  for (int r = 0; r < kPage2Rows; ++r) {
    report.SetText(q.description[size_t(r)], sale.rows[size_t(r)]);
    report.SetText(q.adjustment[size_t(r)], sale.row_adjustments[size_t(r)]);
  }
  // The report may carry a database ID from the comparable replaced, as FillComparable stores one;
  // these sales have none.
  report.SetText(CompId(k), "");
  report.SetText(ExtraAdjustment(k), "");
  // Both calls get only the report and the column, so they have to follow the texts they compute
  // from.
  ComputePricePerSqFt(report, k);
  ComputeTotals(report, k);
}

}  // namespace

// The copy comes first, since it would overwrite the four fields set after it. Everything else,
// comparables and comments included, stays as in `first`.
void FillSecondSampleReport(const ConstReportView& first, const ReportView& report) {
  std::copy(first.Bytes().begin(), first.Bytes().end(), report.MutableBytes().begin());
  report.SetText(kFileNumber, "98-0431");
  report.SetText(parent::kBorrower, "Michael & Susan Okafor");
  report.SetText(kSubjectAddress, "1288 Maple Ridge Drive");
  // The second address line keeps the "Ridge Dr." copied from the first report.
  report.SetText(Page1SubjectColumn().address1, "1288 Maple");
}

Status WriteSampleMarketReport(const std::string& dir, ConstReportView report) {
  // The arithmetic runs with the sample's settings, and the store is found
  // from the market path less the program name at its end: here the
  // sample directory itself.
  const InitSettings saved = init_settings();
  // Assigning the whole object replaces MarketPath too, so the path is set after it.
  init_settings() = SampleInitSettings();
  init_settings().MarketPath = dir + "/ZEBMKT2";
  ReportBuffer copy;
  // FillMarketSale overwrites the grid columns; working on a copy leaves the caller's report with
  // its own comparables.
  std::copy(report.Bytes().begin(), report.Bytes().end(), copy.Bytes().begin());
  for (int k = 0; k < kGridColumns; ++k) FillMarketSale(copy.View(), k);
  const Status status = SaveMarketReport(copy.View(),
                                         {"Sales in Maple Ridge are steady; marketing time is "
                                          "about 60 days and concessions are rare.",
                                          ""});
  // The settings outlive this call, so they are put back before the status is returned, after a
  // failed save as well.
  init_settings() = saved;
  return status;
}

}  // namespace zeb
