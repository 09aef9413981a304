/*
 * Turns a search specification into three lists of tests, for numbers, single letters and words,
 * and runs records through them. The constructor does the sorting out once; Matches then walks the
 * lists in that order and leaves at the first test that fails. A criterion that is not set adds no
 * entry, so an empty specification matches every record. While the tests are added, bytes_read_
 * grows to the end of the furthest field they need, which tells the scan how much of a record must
 * be present.
 */
#include "market/comps/comp_matcher.h"

#include <algorithm>
#include <cctype>

#include "kit/screen/dates.h"
#include "kit/screen/text_utils.h"

namespace zeb::comps {
namespace {

// The offset is a template argument because Number holds a plain function pointer, which a lambda
// capturing the offset could not become. The unused int completes that signature.
template <size_t kOffset>
double DateValue(const CompRecord& r, int) {
  return DateNumber(r.Date(kOffset));
}

}  // namespace

// bytes_read_ starts at 46, the end of the user number. Every number and date tested lies before
// that, so AddNumber never has to raise it.
CompMatcher::CompMatcher(const SearchSpec& s, int mode, int current_year)
    : current_year_(current_year), bytes_read_(kUserNumber + 4) {
  // The numbers first: they are the cheapest tests and the likeliest to
  // turn a record down.
  AddNumber([](const CompRecord& r, int) { return double(r.SalesPrice()); }, s.price_min,
            s.price_max);
  // The same value as both bounds asks for equality.
  AddNumber([](const CompRecord& r, int) { return double(r.StreetNumber()); }, s.street_number,
            s.street_number);
  AddNumber(DateValue<kContractDate>, DateNumber(s.contract_min), DateNumber(s.contract_max));
  AddNumber(DateValue<kClosedDate>, DateNumber(s.closed_min), DateNumber(s.closed_max));
  AddNumber(DateValue<kModifiedDate>, DateNumber(s.modified_min), DateNumber(s.modified_max));
  AddNumber(DateValue<kSystemDate>, DateNumber(s.system_min), DateNumber(s.system_max));
  AddNumber([](const CompRecord& r, int) { return double(r.LivingArea()); }, s.area_min,
            s.area_max);
  // The price is compared unrounded: 100000 over 1500 square feet is 66.67 and fails a maximum of
  // 66. Without an area it is 0, which fails any positive minimum.
  AddNumber([](const CompRecord& r, int) { return double(r.PricePerFoot()); }, s.per_foot_min,
            s.per_foot_max);
  AddNumber([](const CompRecord& r, int) { return double(r.Bedrooms()); }, s.bedrooms_min,
            s.bedrooms_max);
  // Built in 1990 and searched in 2020 gives 30. A year built of 0 gives an age of 2020, which an
  // ordinary maximum turns down.
  AddNumber([](const CompRecord& r, int year) { return double(year - r.YearBuilt()); },
            s.age_min, s.age_max);
  AddNumber([](const CompRecord& r, int) { return double(r.SiteAcres()); }, s.acres_min,
            s.acres_max);
  AddNumber([](const CompRecord& r, int) { return double(r.UserNumber()); }, s.user_min,
            s.user_max);

  AddLetter(kDirection, s.direction, false);
  AddLetter(kStatus, s.status, true);
  AddLetter(kNew, s.is_new, true);
  AddLetter(kRemodeled, s.remodeled, true);
  AddLetter(kPrivate, s.is_private, true);
  AddLetter(kLeasehold, s.leasehold, false);

  if (mode != 2) AddWords({kNeighborhood}, s.neighborhood, true);
  if (mode != 3) AddWords({kStreetName}, s.street_name, true);
  AddWords({kPropertyType}, s.property_type);
  // The wanted text may stand in any one of the five lines.
  AddWords({kExtra1, kExtra2, kExtra3, kExtra4, kExtra5}, s.extra);
  AddWords({kDataSource}, s.data_source);
  AddWords({kFinancing1, kFinancing2}, s.financing);
  AddWords({kLocation}, s.location);
  AddWords({kSiteView}, s.site_view);
  AddWords({kDesign}, s.design);
  AddWords({kQuality}, s.quality);
  AddWords({kCondition}, s.condition);
  AddWords({kBasement1, kBasement2}, s.basement);
  AddWords({kUtility}, s.utility);
  AddWords({kHeatingCooling}, s.heating_cooling);
  AddWords({kGarage}, s.garage);
  AddWords({kEnergy1, kEnergy2}, s.energy);
  AddWords({kOther1, kOther2}, s.other);
  AddWords({kFireplace}, s.fireplaces);
  AddWords({kPorches1, kPorches2}, s.porches);
  AddWords({kCommon1, kCommon2}, s.common);
}

// A bound of 0 is no bound.
void CompMatcher::AddNumber(double (*value)(const CompRecord&, int), double low, double high) {
  if (low == 0 && high == 0) return;
  // Each bound is kept apart: 0 to 3 bedrooms tests only the maximum, so a record with 0 bedrooms
  // passes. The value 0 itself cannot be asked for.
  numbers_.push_back({value, low != 0, high != 0, low, high});
}

void CompMatcher::AddLetter(CompText field, const std::string& wanted, bool fold) {
  if (wanted.empty()) return;
  // Only the first character of the wanted text counts.
  letters_.push_back({field.offset, wanted[0], fold});
  bytes_read_ = std::max<size_t>(bytes_read_, field.offset + field.width);
}

void CompMatcher::AddWords(std::initializer_list<CompText> fields, const std::string& wanted,
                           bool trimmed) {
  if (wanted.empty()) return;
  Words words{{}, 0, trimmed, wanted};
  for (CompText field : fields) {
    // The array has room for five fields, so no call may pass more.
    words.fields[words.count++] = field;
    bytes_read_ = std::max<size_t>(bytes_read_, field.offset + field.width);
  }
  words_.push_back(std::move(words));
}

bool CompMatcher::Matches(const CompRecord& r) const {
  for (const Number& n : numbers_) {
    const double v = n.value(r, current_year_);
    // Written as negated comparisons so that a NaN, which stored acres can hold, fails any bound
    // that is set.
    if ((n.has_low && !(v >= n.low)) || (n.has_high && !(v <= n.high))) return false;
  }
  const auto bytes = r.Bytes();
  for (const Letter& l : letters_) {
    const char c = char(bytes[l.offset]);
    // The casts keep characters above 127 from reaching toupper as negative values, which it does
    // not allow.
    if (l.fold ? std::toupper(static_cast<unsigned char>(c)) !=
                     std::toupper(static_cast<unsigned char>(l.wanted))
               : c != l.wanted)
      return false;
  }
  for (const Words& w : words_) {
    const auto begin = w.fields.begin(), end = begin + w.count;
    // One field holding the text is enough for this criterion, but each field is searched alone: a
    // text running from one field into the next is not found.
    if (std::none_of(begin, end, [&](CompText f) {
          return FindNoCase(w.trimmed ? r.TrimmedText(f) : r.Text(f), w.wanted) > 0;
        }))
      return false;
  }
  return true;
}

}  // namespace zeb::comps
