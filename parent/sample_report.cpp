// The sample appraisal: 1247 Maple Ridge Drive, a 1,650 square foot
// colonial, with three closed sales of the same subdivision adjusted in the
// grid so that the adjusted prices bracket the final value.
#include "parent/sample_report.h"

#include <cstdio>
#include <string>

#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"
#include "parent/parent_fields.h"
#include "parent/sample_sales.h"

namespace zeb {
namespace {

using namespace report;
using namespace parent;

struct FieldText {
  ReportField field;
  const char* text;
};

// The texts go in as written, with no formatting on the way: the fee has its cents, the date is
// year, month and day run together, and the living area has no comma, although the grid has
// "1,650". Area and address recur in FillSubject, so the two have to be kept in step.
const FieldText kGeneral[] = {
    {kFileNumber, "98-0412"},
    {kCaseNumberText, "Lender Case #4417-0982"},
    {kSubjectAddress, "1247 Maple Ridge Drive"},
    {kSubjectCity, "Westerville"},
    {kSubjectCounty, "Franklin"},
    {kSubjectState, "OH"},
    {kSubjectZip, "43081"},
    {kLegalDescription, "Lot 42, Maple Ridge Section 3, Plat Book 71, Page 18"},
    {kMapReference, "23-C4"},
    {kCensusTract, "0071.20"},
    {kBorrower, "Daniel R. & Karen L. Hollister"},
    {kCurrentOwner, "Thomas J. & Ellen M. Brandt"},
    {kLender, "Buckeye Federal Savings Bank"},
    {kLenderAddress, "4100 Northpointe Blvd., Columbus, OH 43219"},
    {kAppraisalFee, "325.00"},
    {kAppraisalDate, "19980512"},
    {kPropertyType, "SFR"},
    {kNeighborhoodName, "Maple Ridge"},
    {kIncomeApproachNote, "Not developed"},
    {kNeighborhoodMinPrice, "95"},
    {kNeighborhoodMaxPrice, "210"},
    {kLotSize, "70 x 125 (8,750 sf), rectangular, level"},
    {kClientName, "Buckeye Federal Savings Bank"},
    {kClientAddress1, "Attn: Mortgage Loan Department"},
    {kClientAddress2, "4100 Northpointe Blvd."},
    {kClientAddress3, "Columbus, OH 43219"},
    {kFirmName, "Kessler Appraisal Services"},
    {kFirmAddress1, "221 Park Meadow Road, Suite 4"},
    {kFirmAddress2, "Westerville, OH 43081"},
    {kFirmPhone, "Phone (614) 555-0147  Fax (614) 555-0148"},
    {kFirmLicense, "Ohio Certified Residential #412345"},
    {kCostApproachLayout, "0"},
    {kCostLivingArea, "1650"},
    {kCostAmount, "96,525"},
    {kSecondCostAmount, "12,800"},
    {kSiteValue, "32,000"},
    {kCostApproachValue, "144,600"},
};

// Adjacent literals join into one text, so each piece but the last ends in a space. The prose
// quotes figures set elsewhere: the age of 12 and effective age of 8 are "12 E8" in FillSubject,
// and the $20 per sf is the "20.00" there.
const FieldText kComments[] = {
    {kNeighborhoodComments,
     "Maple Ridge is a stable subdivision of two-story and ranch homes built 1982-1992, "
     "convenient to schools, shopping along Schrock Road and the I-270 outerbelt. No adverse "
     "influences were noted. Homes are well maintained and marketing times are typically "
     "under 90 days."},
    {kSiteComments,
     "Typical interior lot with public water, sewer and underground utilities. No apparent "
     "adverse easements or encroachments. The site is not in a FEMA flood hazard area "
     "(Zone C, panel 0215 G)."},
    {kAdditionalFeatures,
     "Wood deck of 240 sf, covered front porch, partially finished basement recreation room, "
     "updated kitchen with new counters (1996), insulated windows throughout."},
    {kDepreciationComments,
     "Physical depreciation is normal wear for a 12-year-old home; roof replaced 1995. No "
     "functional or external obsolescence was observed. Effective age is estimated at 8 "
     "years of a 60-year total economic life."},
    {kMarketConditions,
     "Market values in the area have been stable to slightly increasing over the past year. "
     "Conventional fixed-rate financing near 7.0% is readily available; seller concessions "
     "are not typical and no sales with concessions were used."},
    {kCostApproachComments,
     "Cost estimates are based on Marshall & Swift residential cost data, adjusted to the "
     "local market. Site value is supported by recent lot sales in the subdivision. "
     "Depreciation is estimated by the age-life method."},
    {kSalesComparisonComments,
     "All three sales are in the subject subdivision and closed within the past four months. "
     "Adjustments for living area at $20 per sf, basement finish, garage and baths are "
     "derived from paired sales. Equal weight is given to all three."},
    {kConditionsOfAppraisal,
     "This appraisal is made as is. No personal property was included in the estimate of "
     "value."},
    {kFinalReconciliation,
     "The sales comparison approach best reflects the actions of buyers and sellers and is "
     "given most weight; the cost approach supports it. The income approach was not "
     "developed, as single-family homes in the area are rarely rented."},
};

// The date is split here into month with day and a two-digit year, and has to agree with
// kAppraisalDate. The value is entered, not worked out from the grid, where the adjusted prices
// are 143,000, 143,800 and 143,200.
const FieldText kReconciliation[] = {
    {kSalesComparisonValue, "143,000"},
    {kAgencyInstructions, "Per Buckeye Federal instructions and FNMA guidelines"},
    {kDateFiled, "May 12"},
    {kYearFiled, "98"},
    {kValueAsOfDate, "May 12"},
    {kValueAsOfYear, "98"},
    {kFinalValue, "143,000"},
    {kAppraiser, "Margaret A. Kessler"},
    {kReviewAppraiser, "Robert J. Linwood"},
};

void FillSubject(const ReportView& report) {
  const Page1Subject& s = Page1SubjectColumn();
  const FieldText page1[] = {
      {s.address1, "1247 Maple"}, {s.address2, "Ridge Dr."}, {s.sales_price, "142,500"},
      {s.price_per_sq_ft, "86.36"}, {s.data_source, "Inspection"},
      {s.living_area_adjustment, "20.00"}, {s.financing2, "Contract"},
      {s.date_of_sale, "Pending"}, {s.location, "Suburban"}, {s.site_view, "70x125/Avg"},
      {s.design, "2Sty/Colon"}, {s.quality, "Average"}, {s.age, "12 E8"},
      {s.condition, "Average"}};
  for (const FieldText& f : page1) report.SetText(f.field, f.text);

  const Page2Subject& t = Page2SubjectColumn();
  report.SetText(t.total_rooms, "7");
  report.SetText(t.bedrooms, "3");
  report.SetText(t.baths, "2.5");
  report.SetText(t.living_area, "1,650");
  // One text per row, in row order; the empty strings keep the later texts in their places.
  const char* rows[kPage2Rows] = {"Full 825sf", "50% Finish", "Average",   "FA/CAC",
                                  "2 Car Att.", "Deck",       "Cov Porch", "Ins Window",
                                  "",           "1 Fpl",      "None",      ""};
  for (int r = 0; r < kPage2Rows; ++r) report.SetText(t.description[size_t(r)], rows[r]);
}

// The adjustments of one comparable that differ from the subject.
struct Adjustments {
  const char* date;
  const char* basement;
  const char* baths;
  const char* garage;
  const char* fireplace;
  const char* living_area;
  // The direction of `net`, which is stored without a sign: true marks the plus box, false the
  // minus box.
  bool plus;
  // Entered results, not computed ones: the net is the sum of the signed amounts above, the gross
  // percentage counts them without signs, and both percentages are of the sale price.
  const char* net, *gross_percent, *net_percent, *adjusted;
};
// Entry `k` belongs to kGridSales[k]. The second sums +1,000, -2,000 and -1,200 to -2,200, so its
// 143,800 goes with a price of 146,000; the gross 4,200 is 2.9 percent of that, entered as 3, and
// the net is 1.5 percent, entered as 2. A new price or living area in the sales table calls for
// new figures here.
constexpr Adjustments kAdjustments[3] = {
    {"", "+2,500", "", "", "", "+600", true, "3,100", "2", "2", "143,000"},
    {"+1,000", "", "", "-2,000", "", "-1,200", false, "2,200", "3", "2", "143,800"},
    {"", "", "+2,000", "", "+1,500", "+1,200", true, "4,700", "3", "3", "143,200"},
};

// Places a single comma: 143000 splits into 143 and 0, and %03d pads the 0 to give "143,000". This
// suits 1,000 to 999,999; 850 would come out as "0,850".
std::string Money(int32_t dollars) {
  char text[16];
  std::snprintf(text, sizeof text, "%d,%03d", dollars / 1000, dollars % 1000);
  return text;
}

// The cast keeps the fraction: 142,500 over 1,650 gives "86.36", where integer division would give
// 86. `area` must not be zero.
std::string PricePerFoot(int32_t price, int area) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", double(price) / area);
  return text;
}

// Fills grid column `k` (0 to 2) from two tables read at the same index: the facts of the sale
// from kGridSales, the adjustments and their totals from kAdjustments. Only price per foot and age
// are worked out here. Adjustment rows not written stay as FillSampleReport cleared them.
void FillComparable(const ReportView& report, int k) {
  const sample::Sale& sale = sample::kGridSales[size_t(k)];
  const Adjustments& a = kAdjustments[k];
  const Page1Comparable& p = Page1Column(k);
  char text[32];
  std::snprintf(text, sizeof text, "%d %s", sale.street_number, sale.street);
  report.SetText(p.address1, text);
  report.SetText(p.address2, "Westerville, OH");
  const char* proximity[3] = {"0.3 mile NE", "0.2 mile S", "0.4 mile W"};
  report.SetText(p.proximity, proximity[k]);
  report.SetText(p.sales_price, Money(sale.price));
  report.SetText(p.price_per_sq_ft, PricePerFoot(sale.price, sale.living_area));
  report.SetText(p.data_source, sale.data_source);
  std::snprintf(text, sizeof text, "%02d/%02d", sale.sale_month, sale.sale_year % 100);
  // The array holds `text` by pointer, so the buffer must keep the sale date until the loop below
  // has stored the rows; the age therefore gets a buffer of its own. The nullptr marks the age's
  // place and is replaced before that loop.
  const char* descriptions[kPage1Rows] = {sale.financing, "None",      text,
                                          "Suburban",     sale.site_view, sale.design,
                                          "Average",      nullptr,     "Average"};
  char age[24];
  std::snprintf(age, sizeof age, "%d yrs", sample::kAppraisalYear - sale.year_built);
  descriptions[kAgeRow] = age;
  for (int r = 0; r < kPage1Rows; ++r) report.SetText(p.description[size_t(r)], descriptions[r]);
  report.SetText(p.adjustment[kDateOfSaleRow], a.date);
  // One of the two boxes gets the X; the other stays as cleared.
  report.SetText(a.plus ? p.net_plus : p.net_minus, "X");
  report.SetText(p.net_adjustment, a.net);
  report.SetText(p.gross_percent, a.gross_percent);
  report.SetText(p.net_percent, a.net_percent);
  report.SetText(p.adjusted_price, a.adjusted);

  const Page2Comparable& q = Page2Column(k);
  report.SetText(q.total_rooms, std::to_string(sale.rooms));
  report.SetText(q.bedrooms, std::to_string(sale.bedrooms));
  report.SetText(q.baths, sale.baths);
  report.SetText(q.room_adjustment, a.baths);
  // The sale date has been stored by now, so the buffer is free again.
  std::snprintf(text, sizeof text, "%d,%03d", sale.living_area / 1000, sale.living_area % 1000);
  report.SetText(q.living_area, text);
  report.SetText(q.living_area_adjustment, a.living_area);
  const char* rows[kPage2Rows] = {sale.basement1, sale.basement2, "Average", sale.heating_cooling,
                                  sale.garage,    sale.porches,   "",        "Ins Window",
                                  "",             sale.fireplace, "None",    ""};
  for (int r = 0; r < kPage2Rows; ++r) report.SetText(q.description[size_t(r)], rows[r]);
  report.SetText(q.adjustment[kBasement2], a.basement);
  report.SetText(q.adjustment[kGarageCarport], a.garage);
  report.SetText(q.adjustment[kFireplaces], a.fireplace);
  // The comparable-database ID of the sale: the comp file numbers it k + 1.
  std::snprintf(text, sizeof text, "%11d", k + 1);
  // The number is right-aligned in 11 characters: the first sale gets ten spaces and a 1.
  report.SetText(CompId(k), text);
}

}  // namespace

// The clearing has to stay first: the later steps only set fields, so whatever they leave out
// would otherwise show what the buffer held before. Those steps write literals and table values
// and read nothing back from the report.
void FillSampleReport(const ReportView& report) {
  report.Clear(0, kReportSize);
  for (const FieldText& f : kGeneral) report.SetText(f.field, f.text);
  for (const FieldText& f : kComments) report.SetText(f.field, f.text);
  for (const FieldText& f : kReconciliation) report.SetText(f.field, f.text);
  report.SetCheck(kAsIsBox, 'X');
  report.SetCheck(kAgencyInstructionsBox, 'X');
  report.SetCheck(kAttachedBox, 'X');
  report.SetCheck(kDidNotInspectBox, 'X');
  FillSubject(report);
  for (int k = 0; k < kGridColumns; ++k) FillComparable(report, k);
}

}  // namespace zeb
