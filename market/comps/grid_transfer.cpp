/*
 * Carries a comparable between a comp record and the text fields of the report's grid. Posting
 * empties a column first and then writes it; importing goes the other way, turning the column's
 * texts into numbers, dates and address parts. Both directions walk the same two tables of texts
 * and rows, so a text is read back from the row it was posted to. Both also consult the same
 * setting for what the second address line holds. Importing over a record that was loaded
 * beforehand matters, because fields that are not read, and refused figures, keep what that record
 * has.
 */
#include "market/comps/grid_transfer.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/services/init_settings.h"
#include "market/comps/sale_text.h"
#include "market/report/grid_fields.h"
#include "market/report/report_fields.h"

namespace zeb::comps {
namespace {

using report::Page1Column;
using report::Page2Column;

// The comp's texts and the grid rows that show them, page 1 then page 2.
constexpr std::array<std::pair<CompText, int>, 7> kPage1Texts{{
    {kFinancing1, report::kFinancing1}, {kFinancing2, report::kFinancing2},
    {kLocation, report::kLocationRow},  {kSiteView, report::kSiteViewRow},
    {kDesign, report::kDesignRow},      {kQuality, report::kQualityRow},
    {kAge, report::kAgeRow}}};
// The position in this list is the grid row, so the order must follow the page-2 description rows;
// swapping two entries would post and import both texts in the wrong row.
constexpr std::array<CompText, report::kPage2Rows> kPage2Texts{
    kBasement1, kBasement2, kUtility, kHeatingCooling, kGarage, kPorches1,
    kPorches2,  kEnergy1,   kEnergy2, kFireplace,      kOther1, kOther2};

std::string Number(long value) { return std::to_string(value); }

// Street number 0 counts as none. Number 123, direction N and street MAIN ST give "123 N MAIN ST";
// a blank direction is trimmed away, giving "123 MAIN ST"; without either, the street name stands
// alone with no leading blank.
std::string FullAddress(const CompRecord& r) {
  std::string start = r.StreetNumber() != 0
                          ? Number(r.StreetNumber()) + " " + std::string(r.Text(kDirection))
                          : std::string(r.Text(kDirection));
  start = Trim(start);
  if (!start.empty()) start += " ";
  return start + Trim(r.Text(kStreetName));
}

// Used for price and area, whose texts may carry a dollar sign and commas: "$150,000" gives
// 150000.
int32_t NumberIn(std::string_view text) { return int32_t(LeadingNumber(NumericText(text))); }

// A price, area or room count: a negative one (typed before the grid refused
// them) keeps what the comp holds, so it never reaches a stored comp.
int32_t Quantity(int64_t value, int32_t stored) { return value < 0 ? stored : int32_t(value); }

// Shared by the subject and column imports. Each setter gets the record's present value as the
// fallback, so a "-1590" typed for the area leaves a stored 1590 alone. The sign is tested before
// the value is narrowed to 16 bits.
void CopyQuantities(ConstReportView report, ReportField price, ReportField area,
                    ReportField rooms, ReportField bedrooms, CompRecord& r) {
  r.SetSalesPrice(Quantity(NumberIn(report.Text(price)), r.SalesPrice()));
  r.SetLivingArea(int16_t(Quantity(NumberIn(report.Text(area)), r.LivingArea())));
  r.SetTotalRooms(int16_t(Quantity(LeadingNumber(report.Text(rooms)), r.TotalRooms())));
  r.SetBedrooms(int16_t(Quantity(LeadingNumber(report.Text(bedrooms)), r.Bedrooms())));
}

}  // namespace

void PostComp(const CompRecord& record, ReportView report, int n, ColumnFlags& column_changed) {
  // Columns are numbered from 1 here, but the grid accessors and CompId count from 0.
  const report::Page1Comparable& p1 = Page1Column(n - 1);
  const report::Page2Comparable& p2 = Page2Column(n - 1);
  // FormatSaleDate takes a record it may change, so it gets this copy and the caller's record
  // stays as it is.
  CompRecord r = record;
  const std::string address = FullAddress(r);
  // Several of these fields are not written again below, or only under a condition. Without the
  // clearing, the adjustments and price per foot of the comp shown before would stand beside the
  // new one.
  for (ReportField f : {p1.address1, p1.address2, p1.proximity, p1.sales_price,
                        p1.price_per_sq_ft, p1.data_source, p1.net_plus, p1.net_minus,
                        p1.net_adjustment, p1.gross_percent, p1.net_percent, p1.adjusted_price})
    report.SetText(f, "");
  for (size_t i = 0; i < report::kPage1Rows; ++i) {
    report.SetText(p1.description[i], "");
    report.SetText(p1.adjustment[i], "");
  }
  for (ReportField f : p2.adjustment) report.SetText(f, "");
  report.SetText(p2.room_adjustment, "");
  report.SetText(p2.living_area_adjustment, "");

  report.SetText(report::CompId(n - 1), RightJustifyNumber(r.Text(kId), kId.width));
  // Flag 0 belongs to the subject, so column n has index n, without the minus one of the grid
  // accessors.
  column_changed[size_t(n)] = false;
  settings().RecordChanged = true;
  settings().CursorOffset = 0;
  report.SetText(p1.address1, NextTextChunk(address, 20));
  report.SetText(p1.address2, init_settings().NeighborhoodOnLine2 ? Trim(r.Text(kNeighborhood))
                                                                  : NextTextChunk(address, 20));
  settings().CursorOffset = 0;

  report.SetText(p1.sales_price, Number(r.SalesPrice()));
  // An area of 0 would divide by zero, so the price per foot then stays empty from the clearing
  // above. A price of 120000 over 1600 gives "75.00".
  if (r.LivingArea() > 0) {
    char per_foot[32];
    std::snprintf(per_foot, sizeof per_foot, "%.2f", double(r.SalesPrice()) / r.LivingArea());
    report.SetText(p1.price_per_sq_ft, per_foot);
  }
  report.SetText(p1.data_source, r.Text(kDataSource));
  for (const auto& [text, row] : kPage1Texts) report.SetText(p1.description[size_t(row)], r.Text(text));
  report.SetText(p1.description[report::kDateOfSaleRow], FormatSaleDate(r));
  report.SetText(p1.description[report::kConditionRow], r.Text(kCondition));
  // The adjustments were just emptied, so the net is 0 and the adjusted price equals the sales
  // price.
  report.SetText(p1.net_adjustment, "0");
  report.SetText(p1.adjusted_price, Number(r.SalesPrice()));

  report.SetText(p2.total_rooms, Number(r.TotalRooms()));
  report.SetText(p2.bedrooms, Number(r.Bedrooms()));
  report.SetText(p2.baths, r.Text(kBaths));
  report.SetText(p2.living_area, r.LivingArea() > 0 ? Number(r.LivingArea()) : "");
  for (size_t i = 0; i < kPage2Texts.size(); ++i) report.SetText(p2.description[i], r.Text(kPage2Texts[i]));
}

void ImportFromGrid(ConstReportView report, int n, CompRecord& r) {
  const report::Page1Comparable& p1 = Page1Column(n - 1);
  const report::Page2Comparable& p2 = Page2Column(n - 1);
  CopyQuantities(report, p1.sales_price, p2.living_area, p2.total_rooms, p2.bedrooms, r);
  // False puts a single date into the closed date; the subject's goes into the contract date.
  ParseSaleDate(report.Text(p1.description[report::kDateOfSaleRow]), false, r);
  std::string address(report.Text(p1.address1));
  if (init_settings().NeighborhoodOnLine2) {
    r.SetText(kNeighborhood, report.Text(p1.address2));
  } else {
    // The two lines are joined with a blank before parsing, so a street name split between them
    // comes back as one: "1234 N MARTIN LUTHER" and "KING BLVD" are parsed as one address.
    address += " ";
    address += report.Text(p1.address2);
  }
  ParseAddress(address, r);
  r.SetText(kDataSource, report.Text(p1.data_source));
  for (const auto& [text, row] : kPage1Texts) r.SetText(text, report.Text(p1.description[size_t(row)]));
  r.SetText(kCondition, report.Text(p1.description[report::kConditionRow]));
  r.SetText(kBaths, report.Text(p2.baths));
  for (size_t i = 0; i < kPage2Texts.size(); ++i) r.SetText(kPage2Texts[i], report.Text(p2.description[i]));
  // The setting only adds the mark: when it is off, a "Y" already in the record stays.
  if (init_settings().ImportAsPrivate) r.SetText(kPrivate, "Y");
}

void ImportSubject(ConstReportView report, CompRecord& r) {
  const report::Page1Subject& p1 = report::Page1SubjectColumn();
  const report::Page2Subject& p2 = report::Page2SubjectColumn();
  const std::string file_number = Trim(report.Text(report::kFileNumber));
  // An empty file number leaves the ID alone, since a bare "S" would be shared by every such
  // subject.
  if (FileExists("rid2cid") && !file_number.empty()) r.SetText(kId, "S" + file_number);
  r.SetText(kFileNumber, report.Text(report::kFileNumber));
  r.SetText(kMapReference, report.Text(report::kMapReference));
  r.SetText(kNeighborhood, report.Text(report::kNeighborhoodName));
  ParseAddress(report.Text(report::kSubjectAddress), r);
  CopyQuantities(report, p1.sales_price, p2.living_area, p2.total_rooms, p2.bedrooms, r);
  r.SetText(kDataSource, report.Text(p1.data_source));
  ParseSaleDate(report.Text(p1.date_of_sale), true, r);
  // The subject column has named fields instead of description rows, so it needs its own table.
  // The two financing texts are not among them and keep their values.
  const std::pair<CompText, ReportField> texts[] = {
      {kLocation, p1.location}, {kSiteView, p1.site_view}, {kDesign, p1.design},
      {kQuality, p1.quality},   {kAge, p1.age},            {kCondition, p1.condition}};
  for (const auto& [text, field] : texts) r.SetText(text, report.Text(field));
  r.SetText(kBaths, report.Text(p2.baths));
  for (size_t i = 0; i < kPage2Texts.size(); ++i) r.SetText(kPage2Texts[i], report.Text(p2.description[i]));
  r.SetText(kPropertyType, report.Text(report::kPropertyType));
}

void ImportFromReport(ConstReportView report, int property, CompRecord& record) {
  if (property == 0) ImportSubject(report, record);
  else ImportFromGrid(report, property, record);
}

}  // namespace zeb::comps
