// Comparables written into a new comp file, in one transaction.
#include "parent/sample_comps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "kit/screen/dates.h"
#include "kit/screen/text_utils.h"
#include "parent/sample_random.h"
#include "parent/sample_sales.h"
#include "kit/screen/format_field.h"
#include "market/comps/comp_record.h"
#include "platform/recordmgr/record_file.h"

namespace zeb {
namespace {

using namespace comps;

// Key fields are kept blank-padded to their width, as saving a comp does.
void SetPadded(CompRecord& comp, CompText field, std::string_view text) {
  comp.SetText(field, FormatField(text, field.width, kLeftText, ' '));
}

// The subdivisions around the subject: streets, map page, price level.
struct Neighborhood {
  const char* name;
  const char* map;
  std::array<const char*, 6> streets;
  // Sets only the price level of the standard home: 86 gives 86 * 1,650 = $141,900. Area above or
  // below that is priced at kPerFoot.
  int dollars_per_foot;  // at 1,650 square feet
  int built_from, built_to;
  int weight;            // in 100 sales
};
// The weights add up to 100, the top of the roll in PickNeighborhood. With a smaller sum the first
// entry would take the rest; with a larger one the last entries would lose part of their share.
const Neighborhood kNeighborhoods[] = {
    {"Maple Ridge", "23-C4",
     {"Maple Ridge Dr", "Hawthorne Ct", "Birchwood Dr", "Sycamore Ln", "Aspen Way", "Linden Pl"},
     86, 1982, 1992, 30},
    {"Highland Lakes", "23-D5",
     {"Lakeshore Dr", "Heron Cove", "Willow Bend", "Bayberry Ln", "Kingfisher Ct", "Cove Rd"},
     94, 1988, 1997, 15},
    {"Old Town", "22-B3",
     {"N State St", "W Home St", "Plum St", "E College Ave", "Vine St", "Park St"},
     78, 1925, 1965, 12},
    {"Woodside Green", "24-C2",
     {"Woodside Dr", "Fernhill Ave", "Cobblestone Ct", "Ashford Rd", "Millbrook Ln", "Glenn Ct"},
     82, 1974, 1984, 15},
    {"Cherrington", "24-E4",
     {"Cherrington Rd", "Blossom Ct", "Orchard Ln", "Harvest Dr", "Meadow Glen", "Quince Way"},
     90, 1990, 1997, 14},
    {"Sunbury Meadows", "25-A1",
     {"Sunbury Rd", "Prairie View", "Foxfire Dr", "Clover Ct", "Windrow Ln", "Pheasant Run"},
     80, 1978, 1990, 14},
};

const char* const kDesigns[] = {"2Sty/Colon", "Ranch", "Split Level", "Cape Cod", "Bi-Level"};
// Repeated entries do the weighting here and in kFinancing, where "Conv." fills three of six
// places.
const char* const kConditions[] = {"Average", "Average", "Good", "Avg/Good", "Fair"};
const char* const kFinancing[] = {"Conv.", "Conv.", "Conv.", "FHA", "VA", "Cash"};
const char* const kDirections[] = {"N", "S", "E", "W"};

// Takes each weight off the roll until the rest fits. A roll of 40 passes Maple Ridge, leaving 10,
// which is within the 15 of Highland Lakes.
const Neighborhood& PickNeighborhood(sample::Random& random) {
  int roll = random.Between(1, 100);
  for (const Neighborhood& n : kNeighborhoods) {
    if (roll <= n.weight) return n;
    roll -= n.weight;
  }
  return kNeighborhoods[0];
}

// Counting in day numbers carries the subtraction across month and year ends.
DateRecord DaysBeforeAppraisal(int days) {
  return JulianToDate(JulianDay(sample::kAppraisalYear, sample::kAppraisalMonth,
                                sample::kAppraisalDay) - days);
}

// Sets what grid and random comps have in common. The id is right-justified in 11 places, so 7
// becomes ten blanks and "7". Both stamps take the appraisal date, not the clock, so they don't
// change from one run to the next.
void SetCommon(CompRecord& comp, int id) {
  char text[16];
  std::snprintf(text, sizeof text, "%11d", id);
  comp.SetText(kId, text);
  const DateRecord stamp = DaysBeforeAppraisal(0);
  comp.SetDate(kModifiedDate, stamp);
  comp.SetDate(kSystemDate, stamp);
  comp.SetText(kStatus, "S");
  comp.SetText(kPropertyType, "SFR");
  comp.SetText(kLeasehold, "F");
}

// Year built and age are stored separately, so both are set here from one year to keep them in
// agreement.
void SetAge(CompRecord& comp, int year_built) {
  comp.SetYearBuilt(year_built);
  char age[16];
  std::snprintf(age, sizeof age, "%d", sample::kAppraisalYear - year_built);
  comp.SetText(kAge, age);
}

// One of the report's grid sales, as the comp file holds it.
CompRecord GridComp(const sample::Sale& sale, int id) {
  CompRecord comp;
  SetCommon(comp, id);
  comp.SetLivingArea(sale.living_area);
  comp.SetTotalRooms(sale.rooms);
  comp.SetBedrooms(sale.bedrooms);
  SetAge(comp, sale.year_built);
  comp.SetSalesPrice(sale.price);
  comp.SetStreetNumber(sale.street_number);
  comp.SetSiteAcres(sale.site_acres);
  const DateRecord closed{uint8_t(sale.sale_day), uint8_t(sale.sale_month),
                          uint16_t(sale.sale_year)};
  comp.SetDate(kClosedDate, closed);
  // The sale record has only a closing date; the contract is put 35 days before it.
  comp.SetDate(kContractDate, JulianToDate(JulianDay(sale.sale_year, sale.sale_month,
                                                     sale.sale_day) - 35));
  // The three key texts go through SetPadded; the map reference is first right-justified to its
  // field width.
  SetPadded(comp, kMapReference, RightJustifyNumber(sale.map_reference, int(kMapReference.width)));
  SetPadded(comp, kNeighborhood, sale.neighborhood);
  SetPadded(comp, kStreetName, sale.street);
  comp.SetText(kDataSource, sale.data_source);
  comp.SetText(kBaths, sale.baths);
  comp.SetText(kFinancing1, sale.financing);
  comp.SetText(kFinancing2, "None");
  comp.SetText(kSiteView, sale.site_view);
  comp.SetText(kDesign, sale.design);
  comp.SetText(kCondition, "Average");
  comp.SetText(kBasement1, sale.basement1);
  comp.SetText(kBasement2, sale.basement2);
  comp.SetText(kHeatingCooling, sale.heating_cooling);
  comp.SetText(kGarage, sale.garage);
  comp.SetText(kPorches1, sale.porches);
  comp.SetText(kFireplace, sale.fireplace);
  comp.SetText(kLocation, "Suburban");
  comp.SetText(kQuality, "Average");
  comp.SetText(kUtility, "Average");
  return comp;
}

// The stated market of the sample's sales, which the market analysis of
// ZEBMKT2 is there to find: a neighborhood's level for a 1,650 sq ft home
// of ten years with two garage stalls, two baths and a quarter acre at the
// effective date; then $52 a square foot, -$650 a year of age, $5,500 a
// garage stall, $6,000 a bath, $1,500 a fireplace and $40,000 an acre;
// prices rising 0.5% a month (a sale m months before the effective date
// sold for 1.005^-m of today's price); and up to 6% of noise either way.
constexpr double kPerFoot = 52, kPerYear = -650, kPerStall = 5500, kPerBath = 6000,
                 kPerFireplace = 1500, kPerAcre = 40000, kMonthlyRise = 0.005;

// Adds up the differences from the standard home, then applies time and noise. A Maple Ridge home
// of 2,000 square feet, ten years old, with two stalls, 2.5 baths, a fireplace and a quarter acre
// comes to 141,900 + 18,200 + 3,000 + 1,500 = $164,600 before those two factors.
double MarketPrice(const Neighborhood& n, int area, int age, int stalls, double baths, bool fireplace,
                   double acres, int days_before, int noise_permille) {
  double price = n.dollars_per_foot * 1650.0 + kPerFoot * (area - 1650) + kPerYear * (age - 10) +
                 kPerStall * (stalls - 2) + kPerBath * (baths - 2.0) + (fireplace ? kPerFireplace : 0) +
                 kPerAcre * (acres - 0.25);
  // 30.4375 is the average month, 365.25 / 12 days. The negative exponent makes older sales
  // cheaper.
  price *= std::pow(1.0 + kMonthlyRise, -days_before / 30.4375);
  // Noise is in thousandths: 60 multiplies the price by 1.06.
  return price * (1.0 + noise_permille / 1000.0);
}

// All draws come from one random stream, so adding, removing or moving one changes the values
// drawn after it, in this comp and the following ones. The attributes are drawn first and the
// price is worked out from them at the end, so that it agrees with what the comp shows.
CompRecord RandomComp(sample::Random& random, int id) {
  CompRecord comp;
  SetCommon(comp, id);
  const Neighborhood& n = PickNeighborhood(random);
  // Draws of 17 and 4 give 1,740 square feet.
  const int area = random.Between(11, 28) * 100 + random.Between(0, 9) * 10;
  const int bedrooms = area < 1300 ? random.Between(2, 3) : area < 2200 ? random.Between(3, 4)
                                                                        : random.Between(4, 5);
  const int rooms = bedrooms + random.Between(3, 5);
  const int year_built = random.Between(n.built_from, n.built_to);
  // The chance is drawn only for areas above 2,200, so the number of draws differs from comp to
  // comp.
  const bool three_car = area > 2200 && random.Chance(50);
  const bool fireplace = random.Chance(70);
  // Bedrooms start at 2, so the index is never negative; min keeps five bedrooms, which could give
  // 4, within the four entries. The price call turns the index back into baths as 1.5 + 0.5 *
  // index, so the texts must keep that half-bath step.
  const int baths_index = std::min(3, bedrooms - 2 + random.Between(0, 1));
  const char* const baths[] = {"1.5", "2.0", "2.5", "3.0"};
  const int noise = random.Between(-60, 60);

  comp.SetLivingArea(area);
  comp.SetTotalRooms(rooms);
  comp.SetBedrooms(bedrooms);
  SetAge(comp, year_built);
  // Tens plus an even number plus 1 is odd at all times: 12 * 10 + 3 * 2 + 1 = 127.
  comp.SetStreetNumber(random.Between(1, 190) * 10 + random.Between(0, 9) * 2 + 1);
  const float acres = float(random.Between(14, 45)) / 100.0f;
  comp.SetSiteAcres(acres);
  // One draw fixes the closing date, the year in the MLS number and the time factor of the price,
  // so the three agree.
  const int days_ago = random.Between(5, 540);
  comp.SetDate(kClosedDate, DaysBeforeAppraisal(days_ago));
  comp.SetDate(kContractDate, DaysBeforeAppraisal(days_ago + random.Between(25, 60)));
  SetPadded(comp, kMapReference, RightJustifyNumber(n.map, int(kMapReference.width)));
  SetPadded(comp, kNeighborhood, n.name);
  SetPadded(comp, kStreetName, n.streets[random.Next() % n.streets.size()]);
  if (random.Chance(15)) comp.SetText(kDirection, random.Pick(kDirections));
  char text[32];
  std::snprintf(text, sizeof text, "%d", random.Between(1, 240));
  comp.SetText(kLotNumber, text);
  // Counts as new when built in the appraisal year, the year before it or later.
  if (year_built >= sample::kAppraisalYear - 1) comp.SetText(kNew, "Y");
  std::snprintf(text, sizeof text, "MLS #%02d-%05d", DaysBeforeAppraisal(days_ago).year % 100,
                random.Between(10000, 99999));
  comp.SetText(kDataSource, text);
  comp.SetText(kBaths, baths[baths_index]);
  comp.SetText(kFinancing1, random.Pick(kFinancing));
  comp.SetText(kFinancing2, random.Chance(20) ? "$1,500 SC" : "None");
  comp.SetText(kSiteView, random.Chance(15) ? "Good/Park" : "Avg/Resid");
  // Small homes are mostly ranches; the rest draw from the whole list, which has "Ranch" in it
  // too.
  comp.SetText(kDesign, area < 1400 && random.Chance(60) ? "Ranch" : random.Pick(kDesigns));
  comp.SetText(kCondition, random.Pick(kConditions));
  const bool basement = random.Chance(80);
  comp.SetText(kBasement1, basement ? "Full" : "Crawl");
  // A crawl space leaves the second basement text unset.
  if (basement) comp.SetText(kBasement2, random.Chance(50) ? "50% Finish" : "Unfinished");
  comp.SetText(kHeatingCooling, random.Chance(85) ? "FA/CAC" : "FA/None");
  // A three-car garage was settled above from the area; the remaining homes draw two stalls or
  // one. Garage text and price both use this number.
  const int stalls = three_car ? 3 : random.Chance(80) ? 2 : 1;
  comp.SetText(kGarage, stalls == 3 ? "3 Car Att." : stalls == 2 ? "2 Car Att." : "1 Car Det.");
  comp.SetText(kPorches1, random.Chance(50) ? "Deck" : "Patio");
  comp.SetText(kEnergy1, "Ins Window");
  comp.SetText(kFireplace, fireplace ? "1 Fpl" : "None");
  comp.SetText(kOther1, random.Chance(10) ? "Fence" : "None");
  if (random.Chance(10)) comp.SetText(kExtra1, "Seller paid closing costs");
  comp.SetText(kLocation, random.Chance(10) ? "Busy Street" : "Suburban");
  comp.SetText(kQuality, random.Chance(20) ? "Good" : "Average");
  comp.SetText(kUtility, "Average");

  const double price = MarketPrice(n, area, sample::kAppraisalYear - year_built, stalls,
                                   1.5 + 0.5 * baths_index, fireplace, acres, days_ago, noise);
  // The cast drops the fraction, so prices round down to whole hundreds: 164,678 becomes 164,600.
  comp.SetSalesPrice(int32_t(price / 100) * 100);
  return comp;
}

}  // namespace

// Creates the file, opens it and inserts ids 1 to count. The first ids take the grid sales in
// order and the later ones random comps, so a count below the number of grid sales writes only the
// first of them, and a count of zero leaves a file without comps. The first error ends the work
// and is returned.
Status WriteSampleComps(const std::string& host_path, int count, uint64_t seed) {
  if (Status s = RecordFile::Create(host_path, CompFileSpec(), false); s != kOk) return s;
  std::unique_ptr<RecordFile> file;
  if (Status s = RecordFile::Open(host_path, false, file); s != kOk) return s;
  // One transaction for the whole load: a million comps take seconds, not
  // a commit each.
  if (Status s = file->BeginBatch(); s != kOk) return s;
  sample::Random random(seed);
  std::array<uint8_t, 64> key{};
  for (int id = 1; id <= count; ++id) {
    const CompRecord comp = id <= int(sample::kGridSales.size())
                          ? GridComp(sample::kGridSales[size_t(id - 1)], id)
                          : RandomComp(random, id);
    if (Status s = file->Insert(comp.Stored(), 0, key); s != kOk) {
      // Ends the open batch before leaving; the caller gets the insert's error, not the result of
      // this call.
      file->EndBatch();
      return s;
    }
  }
  // The batch's own result is returned, so a failure at the end of the load is reported too.
  return file->EndBatch();
}

}  // namespace zeb
