// The search against a brute-force reference: a generated comp file, many
// random specifications (every criterion kind, each scan rule), and the
// list compared with what a plain filter and sort of the same comps gives.
#include <algorithm>
#include <cctype>
#include <map>
#include <functional>
#include <random>
#include <set>

#include "kit/screen/format_field.h"
#include "kit/screen/text_utils.h"
#include "market/comps/comp_loader.h"
#include "market/comps/comps_test_support.h"
#include "market/comps/search_comps.h"

namespace zeb::comps {
namespace {

// IDs run from 1 to this number, and a physical scan that is not cut short must examine exactly
// this many comps.
constexpr int kComps = 10000;
// Has to be the year RunScan gets from TodayDate and hands to MatchComp; otherwise the two sides
// disagree on a comp's age.
constexpr int kCurrentYear = 1998;

// One comp in plain values, before any padding or justifying. ToRecord turns it into the record
// that goes into the file, while Criteria and Reference judge it directly, so the two sides share
// the data but not the matching.
struct Gen {
  uint32_t position = 0;  // insertion order, as the physical scan sees it
  int id;
  std::string map, neighborhood, street, direction, status, is_new, remodeled, is_private,
      extra, source, financing1, financing2, location, site_view, design, quality,
      condition, basement1, basement2, utility, heating, garage, porches1, energy2,
      fireplace, other1, property_type, common2, leasehold;
  int32_t price, street_number, user;
  int16_t area, bedrooms, year_built;
  float acres;
  DateRecord contract, closed, modified, system;
};

// The cast matters: toupper is undefined for a negative char.
std::string Upper(std::string_view t) {
  std::string out(t);
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}
// An empty wanted text is no criterion and matches an empty field too.
bool HasNoCase(std::string_view field, std::string_view wanted) {
  return wanted.empty() || Upper(field).find(Upper(wanted)) != std::string::npos;
}
// A backward search from position 0 can match at the start of the text alone, so this tests a
// prefix.
bool StartsNoCase(std::string_view field, std::string_view prefix) {
  return Upper(field).rfind(Upper(prefix), 0) == 0;
}
// 15 June 1995 becomes 19950615, so numeric order is date order. A date without a day, 19950600,
// comes before the days of its month, and an unset date is 0.
int32_t Num(const DateRecord& d) { return d.year * 10000 + d.month * 100 + d.day; }
// A bound of 0 is no bound, and both ends are included: 5 passes from 0 to 5 but not from 6 to 0.
// With lo above a nonzero hi nothing passes, which random specifications do produce.
template <typename T>
bool Between(T v, T lo, T hi) { return (lo == 0 || v >= lo) && (hi == 0 || v <= hi); }
// An unset date counts as 0, so it fails a lower bound but passes an upper bound standing alone.
bool DateBetween(const DateRecord& d, const DateRecord& lo, const DateRecord& hi) {
  return Between(Num(d), Num(lo), Num(hi));
}
// Compares first characters. An empty field gives 0, which equals no letter, so it fails once a
// letter is wanted. fold ignores case; direction and leasehold are compared without it.
bool OneChar(std::string_view field, std::string_view wanted, bool fold) {
  if (wanted.empty()) return true;
  const char a = field.empty() ? 0 : field[0];
  return fold ? std::toupper(a) == std::toupper(wanted[0]) : a == wanted[0];
}

// The list must not be empty. The result refers into the list, so a caller passing a temporary
// vector has to copy the text within the same statement, as the assignments below do.
template <typename T>
const T& Pick(std::mt19937& rng, const std::vector<T>& from) {
  return from[rng() % from.size()];
}

// 12-3 begins 12-34 and 12-3A, which tells an exact search from a prefix search. 123 is the
// digits-only map, and the empty one must stay out of both.
const std::vector<std::string> kMaps = {"12-3", "12-34", "12-3A", "123", "45-6", "9-1", ""};
// Red Oak contains oak without starting with it, so the prefix rule and the contained rule give
// different lists.
const std::vector<std::string> kNeighborhoods = {"OAKWOOD", "Oak Hills", "Red Oak", "Maple Ridge",
                                                 "Elm Park", ""};
// Main St and MAIN ST differ in case alone, so they count as one street and the street number
// orders them.
const std::vector<std::string> kStreets = {"Main St", "MAIN ST", "Maple Ave", "Oak Ct",
                                           "Mainline Rd", ""};
// Two of the twelve entries are empty, so one pick in six leaves a field blank or, in a
// specification, sets no criterion.
const std::vector<std::string> kWords = {"Good", "Average", "Fair", "Conv.", "FHA", "Full",
                                         "Crawl", "Deck", "Patio", "None", "", ""};
const std::vector<std::string> kLetters = {"", "Y", "N", "y", "S", "A", "n"};

// Years run from 1994 to 1998 and days from 0 to 28, so a date without a day can come up even when
// a day is asked for. Braces evaluate their members from left to right, which keeps the draws in a
// fixed order.
DateRecord RandomDate(std::mt19937& rng, bool day = true) {
  return DateRecord{uint8_t(day ? rng() % 29 : 0), uint8_t(1 + rng() % 12), uint16_t(1994 + rng() % 5)};
}

// The draws come from one generator in statement order, so adding, removing or moving one changes
// the fields and comps after it. Plain remainders are used instead of library distributions, whose
// results may differ between implementations.
Gen RandomGen(std::mt19937& rng, int id) {
  Gen g;
  g.id = id;
  g.map = Pick(rng, kMaps);
  g.neighborhood = Pick(rng, kNeighborhoods);
  g.street = Pick(rng, kStreets);
  g.direction = Pick(rng, std::vector<std::string>{"", "N", "S", "n"});
  g.status = Pick(rng, std::vector<std::string>{"S", "A", "L"});
  g.is_new = Pick(rng, kLetters);
  g.remodeled = Pick(rng, kLetters);
  g.is_private = Pick(rng, kLetters);
  g.extra = Pick(rng, std::vector<std::string>{"", "Seller paid costs", "Pool", "corner lot"});
  g.source = Pick(rng, std::vector<std::string>{"MLS #98-1", "Appraiser", "Deed"});
  g.financing1 = Pick(rng, kWords);
  g.financing2 = Pick(rng, kWords);
  g.location = Pick(rng, kWords);
  g.site_view = Pick(rng, kWords);
  g.design = Pick(rng, std::vector<std::string>{"Ranch", "2Sty/Colon", "Cape Cod"});
  g.quality = Pick(rng, kWords);
  g.condition = Pick(rng, kWords);
  g.basement1 = Pick(rng, kWords);
  g.basement2 = Pick(rng, kWords);
  g.utility = Pick(rng, kWords);
  g.heating = Pick(rng, std::vector<std::string>{"FA/CAC", "HW/None"});
  g.garage = Pick(rng, std::vector<std::string>{"2 Car Att.", "1 Car Det.", "None"});
  g.porches1 = Pick(rng, kWords);
  g.energy2 = Pick(rng, kWords);
  g.fireplace = Pick(rng, std::vector<std::string>{"1 Fpl", "None"});
  g.other1 = Pick(rng, kWords);
  g.property_type = Pick(rng, std::vector<std::string>{"SFR", "Condo", "SFR-D"});
  g.common2 = Pick(rng, kWords);
  g.leasehold = Pick(rng, std::vector<std::string>{"F", "L", "f", ""});
  // Whole thousands from 60000 to 259000, few enough that comps often share map and price and the
  // order of equal keys is tested.
  g.price = int32_t(60 + rng() % 200) * 1000;
  g.street_number = int32_t(rng() % 40) * 10;
  g.user = int32_t(rng() % 5);
  // One comp in eight has no area and therefore no price per foot; the others have 900 to 3099.
  g.area = int16_t(rng() % 8 == 0 ? 0 : 900 + rng() % 2200);
  g.bedrooms = int16_t(1 + rng() % 5);
  g.year_built = int16_t(1950 + rng() % 48);
  // Computed by the same division as the acre bounds in RandomSpec, so a value equal to a bound
  // compares as equal in spite of rounding.
  g.acres = float(rng() % 100) / 100.0f;
  g.contract = RandomDate(rng);
  // One comp in ten has no closed date, and a fifth of the rest are forced to day 0.
  g.closed = rng() % 10 == 0 ? DateRecord{} : RandomDate(rng, rng() % 5 != 0);
  g.modified = RandomDate(rng);
  g.system = RandomDate(rng);
  return g;
}

// The ID, map, neighborhood and street are justified or padded to fixed widths, since the scans
// read them as keys in text order. Right-justifying the ID puts 9 before 10, the numeric order
// Reference expects.
CompRecord ToRecord(const Gen& g) {
  CompRecord r;
  r.SetText(kId, RightJustifyNumber(std::to_string(g.id), 11));
  r.SetText(kMapReference, RightJustifyNumber(g.map, 22));
  r.SetText(kNeighborhood, FormatField(g.neighborhood, 20, kLeftText, ' '));
  r.SetText(kStreetName, FormatField(g.street, 23, kLeftText, ' '));
  // Pointers save copying the texts; they refer to g and are used up before the function returns.
  const std::pair<CompText, const std::string*> texts[] = {
      {kDirection, &g.direction}, {kStatus, &g.status},        {kNew, &g.is_new},
      {kRemodeled, &g.remodeled}, {kPrivate, &g.is_private},   {kExtra4, &g.extra},
      {kDataSource, &g.source},   {kFinancing1, &g.financing1}, {kFinancing2, &g.financing2},
      {kLocation, &g.location},   {kSiteView, &g.site_view},   {kDesign, &g.design},
      {kQuality, &g.quality},     {kCondition, &g.condition},  {kBasement1, &g.basement1},
      {kBasement2, &g.basement2}, {kUtility, &g.utility},      {kHeatingCooling, &g.heating},
      {kGarage, &g.garage},       {kPorches1, &g.porches1},    {kEnergy2, &g.energy2},
      {kFireplace, &g.fireplace}, {kOther1, &g.other1},        {kPropertyType, &g.property_type},
      {kCommon2, &g.common2},     {kLeasehold, &g.leasehold}};
  for (const auto& [field, text] : texts) r.SetText(field, *text);
  r.SetSalesPrice(g.price);
  r.SetStreetNumber(g.street_number);
  r.SetUserNumber(g.user);
  r.SetLivingArea(g.area);
  r.SetBedrooms(g.bedrooms);
  r.SetYearBuilt(g.year_built);
  r.SetSiteAcres(g.acres);
  r.SetDate(kContractDate, g.contract);
  r.SetDate(kClosedDate, g.closed);
  r.SetDate(kModifiedDate, g.modified);
  r.SetDate(kSystemDate, g.system);
  return r;
}

// Every criterion of the search specification, written out plainly.
bool Criteria(const Gen& g, const SearchSpec& s, int mode) {
  // Without an area the price per foot is 0, which fails a minimum but passes a maximum standing
  // alone.
  const float per_foot = g.area > 0 ? float(g.price) / float(g.area) : 0.0f;
  // Modes 2 and 3 skip the text their key range has already tested as a prefix. In the other modes
  // the neighborhood and street just have to contain the wanted text. Financing and basement pass
  // if either of their two fields does.
  return (mode == 2 || HasNoCase(g.neighborhood, s.neighborhood)) &&
         (mode == 3 || HasNoCase(g.street, s.street_name)) &&
         (s.street_number == 0 || g.street_number == s.street_number) &&
         OneChar(g.direction, s.direction, false) && Between(g.price, s.price_min, s.price_max) &&
         OneChar(g.status, s.status, true) && DateBetween(g.contract, s.contract_min, s.contract_max) &&
         DateBetween(g.closed, s.closed_min, s.closed_max) &&
         DateBetween(g.modified, s.modified_min, s.modified_max) &&
         DateBetween(g.system, s.system_min, s.system_max) &&
         Between(g.area, s.area_min, s.area_max) &&
         Between(per_foot, s.per_foot_min, s.per_foot_max) &&
         Between(g.bedrooms, s.bedrooms_min, s.bedrooms_max) &&
         Between(kCurrentYear - g.year_built, int(s.age_min), int(s.age_max)) &&
         Between(g.acres, s.acres_min, s.acres_max) && Between(g.user, s.user_min, s.user_max) &&
         HasNoCase(g.property_type, s.property_type) && OneChar(g.is_new, s.is_new, true) &&
         OneChar(g.remodeled, s.remodeled, true) && OneChar(g.is_private, s.is_private, true) &&
         HasNoCase(g.extra, s.extra) && HasNoCase(g.source, s.data_source) &&
         (HasNoCase(g.financing1, s.financing) || HasNoCase(g.financing2, s.financing)) &&
         HasNoCase(g.location, s.location) && HasNoCase(g.site_view, s.site_view) &&
         HasNoCase(g.design, s.design) && HasNoCase(g.quality, s.quality) &&
         HasNoCase(g.condition, s.condition) &&
         (HasNoCase(g.basement1, s.basement) || HasNoCase(g.basement2, s.basement)) &&
         HasNoCase(g.utility, s.utility) && HasNoCase(g.heating, s.heating_cooling) &&
         HasNoCase(g.garage, s.garage) && HasNoCase(g.energy2, s.energy) &&
         HasNoCase(g.other1, s.other) && HasNoCase(g.fireplace, s.fireplaces) &&
         HasNoCase(g.porches1, s.porches) && HasNoCase(g.common2, s.common) &&
         OneChar(g.leasehold, s.leasehold, false);
}

// The comps the search must list, in the order of the key its rule reads.
std::vector<uint32_t> Reference(const std::vector<Gen>& all, const SearchSpec& s) {
  std::vector<const Gen*> hits;
  // Mode 0 serves both the ID range and the physical scan, where no text criterion is settled by
  // the key.
  int mode = 0;
  std::function<bool(const Gen*, const Gen*)> order = [](const Gen* a, const Gen* b) {
    return a->position < b->position;
  };
  const std::string map = Trim(s.map);
  std::function<bool(const Gen&)> in_range;
  // The order of these branches is the precedence of the rules: ID, map, neighborhood, street,
  // dates, then the whole file. A criterion that loses its turn here is still applied by Criteria,
  // except that an ID to without an ID from has no effect.
  if (!Trim(s.id_from).empty()) {
    const int from = std::stoi(s.id_from);
    // An ID from alone means that one ID, not an open range.
    const int to = Trim(s.id_to).empty() ? from : std::stoi(s.id_to);
    in_range = [=](const Gen& g) { return g.id >= from && g.id <= to; };
    order = [](const Gen* a, const Gen* b) { return a->id < b->id; };
  } else if (!map.empty()) {
    const bool prefix = map.back() == '*';
    // A trailing star asks for a prefix, mode 4; without it the map must be equal, mode 1.
    mode = prefix ? 4 : 1;
    const std::string text = prefix ? map.substr(0, map.size() - 1) : map;
    in_range = [=, &s](const Gen& g) {
      const bool digits = std::all_of(g.map.begin(), g.map.end(), ::isdigit);
      // Digits-only maps are right-justified in the key, so their key text does not begin with the
      // prefix: 12* finds 12-34 but not 123.
      if (prefix) return !g.map.empty() && !digits && StartsNoCase(g.map, text);
      return !g.map.empty() && Upper(g.map) == Upper(text) && g.price >= s.price_min &&
             (s.price_max == 0 || g.price <= s.price_max);
    };
    // The map key goes on with the price, and comps equal in both come in insertion order. Upper
    // case makes the comparison blind to case, like the key.
    order = [](const Gen* a, const Gen* b) {
      const std::string ka = Upper(RightJustifyNumber(a->map, 22)), kb = Upper(RightJustifyNumber(b->map, 22));
      if (ka != kb) return ka < kb;
      if (a->price != b->price) return a->price < b->price;
      return a->position < b->position;
    };
  } else if (!Trim(s.neighborhood).empty()) {
    mode = 2;
    in_range = [&](const Gen& g) { return !g.neighborhood.empty() && StartsNoCase(g.neighborhood, Trim(s.neighborhood)); };
    // Padding to the field width lets a shorter name sort as it does in the key, with blanks after
    // it.
    order = [](const Gen* a, const Gen* b) {
      const std::string ka = Upper(FormatField(a->neighborhood, 20, kLeftText, ' '));
      const std::string kb = Upper(FormatField(b->neighborhood, 20, kLeftText, ' '));
      return ka != kb ? ka < kb : a->position < b->position;
    };
  } else if (!Trim(s.street_name).empty()) {
    mode = 3;
    in_range = [&](const Gen& g) { return !g.street.empty() && StartsNoCase(g.street, Trim(s.street_name)); };
    // The street number is the second part of this key, so 20 Main St comes before 100 MAIN ST.
    order = [](const Gen* a, const Gen* b) {
      const std::string ka = Upper(FormatField(a->street, 23, kLeftText, ' '));
      const std::string kb = Upper(FormatField(b->street, 23, kLeftText, ' '));
      if (ka != kb) return ka < kb;
      if (a->street_number != b->street_number) return a->street_number < b->street_number;
      return a->position < b->position;
    };
  } else if (s.modified_min.year != 0 || s.system_min.year != 0) {
    mode = 5;
    // The modified date wins when both minimums are set; the system dates are then left to
    // Criteria.
    const bool modified = s.modified_min.year != 0;
    const DateRecord lo = modified ? s.modified_min : s.system_min;
    const DateRecord hi = modified ? s.modified_max : s.system_max;
    in_range = [=](const Gen& g) {
      const int32_t v = Num(modified ? g.modified : g.system);
      // The year of the upper date tells whether there is one; without it the range runs to the
      // newest date.
      return v >= Num(lo) && (hi.year == 0 || v <= Num(hi));
    };
    order = [=](const Gen* a, const Gen* b) {
      const int32_t x = Num(modified ? a->modified : a->system), y = Num(modified ? b->modified : b->system);
      return x != y ? x < y : a->position < b->position;
    };
  } else {
    in_range = [](const Gen&) { return true; };
  }
  for (const Gen& g : all)
    if (in_range(g) && Criteria(g, s, mode)) hits.push_back(&g);
  // The orders end with the position or compare unique IDs, so no two comps tie and the expected
  // list is fully determined.
  std::stable_sort(hits.begin(), hits.end(), order);
  std::vector<uint32_t> out;
  for (const Gen* g : hits) {
    // The limit is applied after sorting because the scan stops when the list is full: what
    // remains is the beginning in key order, not an arbitrary part.
    if (int(out.size()) >= s.max_list_size) break;
    out.push_back(g->position);
  }
  return out;
}

// One random specification: a scan rule, then a few criteria of any kind.
SearchSpec RandomSpec(std::mt19937& rng, int rule) {
  SearchSpec s;
  // One specification in four has a small limit of 1 to 20, to test stopping early; 999 is the
  // size of the lists used below.
  s.max_list_size = int16_t(rng() % 4 == 0 ? 1 + rng() % 20 : 999);
  switch (rule) {
    case 0:
      s.id_from = std::to_string(1 + rng() % kComps);
      if (rng() % 2) s.id_to = std::to_string(std::stoi(s.id_from) + int(rng() % 300));
      break;
    // The empty map would leave a bare star, so 12* takes its place.
    case 1: s.map = Pick(rng, kMaps) + "*"; if (s.map == "*") s.map = "12*"; break;
    case 2: s.map = Pick(rng, kMaps); if (s.map.empty()) s.map = "123"; break;
    case 3: s.neighborhood = Pick(rng, std::vector<std::string>{"oak", "Oak H", "red", "m", "E"}); break;
    case 4: s.street_name = Pick(rng, std::vector<std::string>{"main", "Main St", "ma", "oak"}); break;
    // The upper date is drawn independently and may lie before the lower one; both sides must then
    // find nothing.
    case 5: s.modified_min = RandomDate(rng); if (rng() % 2) s.modified_max = RandomDate(rng); break;
    case 6: s.system_min = RandomDate(rng); if (rng() % 2) s.system_max = RandomDate(rng); break;
    default: break;
  }
  if (rng() % 3 == 0 && rule == 7) s.id_to = "50";  // ID to alone decides nothing
  // Up to three criteria, possibly the same kind twice, in which case the later draw wins.
  const int extra = int(rng() % 4);
  for (int i = 0; i < extra; ++i) {
    switch (rng() % 24) {
      case 0: s.price_min = int32_t(60000 + rng() % 100 * 1000); break;
      case 1: s.price_max = int32_t(100000 + rng() % 160 * 1000); break;
      case 2: s.area_min = int16_t(900 + rng() % 1000); s.area_max = int16_t(s.area_min + rng() % 1500); break;
      case 3: s.bedrooms_min = int16_t(1 + rng() % 3); s.bedrooms_max = int16_t(s.bedrooms_min + rng() % 3); break;
      case 4: s.age_min = int16_t(rng() % 20); s.age_max = int16_t(s.age_min + rng() % 25); break;
      // Half of these leave the maximum at 0, which is no bound.
      case 5: s.per_foot_min = float(40 + rng() % 60); s.per_foot_max = float(rng() % 2 ? 0 : 120 + rng() % 100); break;
      case 6: s.acres_min = float(rng() % 50) / 100.0f; s.acres_max = float(50 + rng() % 50) / 100.0f; break;
      case 7: s.user_min = int32_t(rng() % 3); s.user_max = int32_t(rng() % 5); break;
      // Day 0 puts the bound before the first of the month, so the whole month passes.
      case 8: s.closed_min = RandomDate(rng, false); break;
      case 9: s.contract_min = RandomDate(rng); s.contract_max = RandomDate(rng); break;
      case 10: s.status = Pick(rng, std::vector<std::string>{"s", "A", "L"}); break;
      case 11: s.direction = Pick(rng, std::vector<std::string>{"N", "n", "S"}); break;
      case 12: s.street_number = int32_t(rng() % 40) * 10; break;
      case 13: s.is_new = Pick(rng, kLetters); s.remodeled = Pick(rng, kLetters); break;
      case 14: s.is_private = "y"; s.leasehold = Pick(rng, std::vector<std::string>{"F", "f", "L"}); break;
      case 15: s.extra = Pick(rng, std::vector<std::string>{"pool", "SELLER", "lot"}); break;
      case 16: s.financing = Pick(rng, kWords); s.basement = Pick(rng, kWords); break;
      case 17: s.location = Pick(rng, kWords); s.site_view = Pick(rng, kWords); break;
      case 18: s.design = "ranch"; s.quality = Pick(rng, kWords); s.condition = Pick(rng, kWords); break;
      case 19: s.utility = Pick(rng, kWords); s.heating_cooling = "cac"; s.garage = "car"; break;
      case 20: s.energy = Pick(rng, kWords); s.other = Pick(rng, kWords); s.porches = Pick(rng, kWords); break;
      case 21: s.fireplaces = "fpl"; s.common = Pick(rng, kWords); break;
      case 22: s.property_type = "sfr"; s.data_source = "mls"; break;
      case 23: s.neighborhood = "oak"; s.street_name = "ma"; break;  // as criteria after the key
    }
  }
  return s;
}

// Loads the generated comps once per test and keeps their plain values in comps_, with the
// positions the file gave them. The comparison rests on comps_ and the file agreeing index by
// index.
class SearchReferenceTest : public testing::CompsTest {
 protected:
  void SetUp() override {
    CompsTest::SetUp();
    OpenComps();
    // A fixed seed gives the same comps in each test and each run, so a failing round can be
    // repeated.
    std::mt19937 rng(12);
    CompLoader loader(comp_);
    // IDs rise with insertion, so comps_ is in ID order as well as in insertion order.
    for (int i = 1; i <= kComps; ++i) {
      Gen g = RandomGen(rng, i);
      ASSERT_EQ(loader.Insert(ToRecord(g)), kOk);
      comps_.push_back(g);
    }
    ASSERT_EQ(loader.Finish(), kOk);
    // Positions in insertion order, read back in physical order.
    uint16_t length = kCompSize;
    // This pairs the first record with the first element, the second with the second, and so on.
    // It holds because the physical order of the freshly loaded file is the insertion order.
    Status s = comp_.file.Step(kStepFirst, comp_.record.Bytes(), length, "\x09");
    for (Gen& g : comps_) {
      ASSERT_EQ(s, kOk);
      ASSERT_EQ(comp_.file.GetPosition(g.position), kOk);
      // The step after the last comp finds no record; its status goes unchecked because the loop
      // ends there.
      s = comp_.file.Step(kStepNext, comp_.record.Bytes(), length, "\x09");
    }
  }
  std::vector<Gen> comps_;
};

TEST_F(SearchReferenceTest, ListsWhatAPlainFilterFindsInKeyOrder) {
  std::mt19937 rng(99);
  // These count which rules the random specifications really reached, and which of them found
  // something.
  std::map<int, int> rules_reached, rules_with_hits;
  for (int round = 0; round < 400; ++round) {
    // The remainder gives each of the eight rules fifty of the 400 rounds before extra criteria
    // are added.
    const SearchSpec spec = RandomSpec(rng, round % 8);
    const Scan scan = ChooseScan(spec);
    CompList list(999);
    const ScanResult result = RunScan(comp_, scan, spec, list, "ZEBCOMPS.DAT");
    const std::vector<uint32_t> expected = Reference(comps_, spec);
    ASSERT_EQ(list.Positions(), expected)
        << "round " << round << " mode " << scan.mode << " map '" << spec.map << "' neigh '"
        << spec.neighborhood << "' street '" << spec.street_name << "' id " << spec.id_from
        << "-" << spec.id_to;
    // Taken from the scan, not from the round, because an extra criterion can change the rule: a
    // neighborhood added in a physical round turns it into a neighborhood scan. Key 1 splits into
    // prefix and exact map, and keys 2 to 5 become rules 3 to 6.
    const int rule = scan.physical ? 7 : scan.key == 1 ? (scan.mode == 4 ? 1 : 2) : scan.key == 0 ? 0 : scan.key + 1;
    ++rules_reached[rule];
    if (!expected.empty()) ++rules_with_hits[rule];
    // A physical scan has no end key, so unless the list filled up it must have examined the whole
    // file.
    if (scan.physical && int(expected.size()) < spec.max_list_size) {
      EXPECT_EQ(result.examined, kComps);
    }
  }
  // Without this, the comparison could pass while a rule was not tried at all or compared nothing
  // but empty lists.
  for (int rule = 0; rule < 8; ++rule) {
    EXPECT_GT(rules_reached[rule], 0) << rule;
    EXPECT_GT(rules_with_hits[rule], 0) << rule;
  }
}

// Two overlapping searches share one list: oak comps priced from 90000 to 100000 match both. The
// second search must add the dearer ones behind the first result without repeating the shared
// ones.
TEST_F(SearchReferenceTest, SecondSearchAppendsAndNeverListsTwice) {
  SearchSpec first;
  first.max_list_size = 999;
  first.neighborhood = "oak";
  first.price_max = 100000;
  SearchSpec second = first;
  // Clearing the maximum opens the range upward; the copy would otherwise keep 100000.
  second.price_max = 0;
  second.price_min = 90000;
  CompList list(999);
  RunScan(comp_, ChooseScan(first), first, list, "ZEBCOMPS.DAT");
  const std::vector<uint32_t> before = list.Positions();
  RunScan(comp_, ChooseScan(second), second, list, "ZEBCOMPS.DAT");
  ASSERT_GE(list.Count(), int(before.size()));
  // The earlier entries must stay in front in their old order, although the second scan starts
  // again at the beginning of its key range.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), list.Positions().begin()));
  std::set<uint32_t> unique(list.Positions().begin(), list.Positions().end());
  EXPECT_EQ(unique.size(), list.Positions().size());
}

TEST_F(SearchReferenceTest, EscDuringTheScanKeepsTheMatchesSoFar) {
  SearchSpec spec;
  spec.max_list_size = 999;
  // The Esc is there before the scan starts, and the first record is polled at once.
  Keys("{Esc}").type_ahead = true;
  CompList list(999);
  const ScanResult result = RunScan(comp_, ChooseScan(spec), spec, list, "ZEBCOMPS.DAT");
  // This flag tells Esc from a full list, since the limit of 999 would also end the scan before
  // the last comp.
  EXPECT_TRUE(result.stopped);
  EXPECT_LT(result.examined, kComps);
  // An empty specification matches whatever is examined, and the record at hand when Esc comes is
  // neither counted nor listed, so the two numbers agree.
  EXPECT_EQ(list.Count(), int(result.examined));
}

}  // namespace
}  // namespace zeb::comps
