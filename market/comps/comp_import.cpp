/*
 * Turns a CSV export of sales into new comps in the comp file. ImportCsv reads the heading row,
 * maps each heading to a field through an ImportMapping, then takes the rows one at a time:
 * ConvertRow checks the values and fills a record, CompIdentity gives the key by which sales
 * already known are left out, and the loader stores the rest. The mapping's keys must be in
 * NormalizeHeading form, which both the default mapping and a mapping file follow. A row that
 * fails is reported and skipped, while a failed write ends the run.
 */
#include "market/comps/comp_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#include "kit/screen/dates.h"
#include "kit/screen/text_utils.h"
#include "market/comps/comp_loader.h"
#include "market/comps/csv_reader.h"
#include "market/comps/identity_set.h"
#include "market/comps/sale_text.h"
#include "kit/screen/settings.h"

namespace zeb::comps {
namespace {

// Pairs a text with its field for the two tables below: one holds the words a mapping file uses,
// the other headings already in NormalizeHeading form.
struct Name {
  const char* name;
  ImportField field;
};

// The mapping file's field names.
constexpr Name kFieldNames[] = {
    {"-", ImportField::kIgnore},           {"address", ImportField::kAddress},
    {"street number", ImportField::kStreetNumber}, {"direction", ImportField::kDirection},
    {"street", ImportField::kStreet},      {"city", ImportField::kCity},
    {"zip", ImportField::kZip},            {"sale price", ImportField::kPrice},
    {"sale date", ImportField::kSaleDate}, {"contract date", ImportField::kContractDate},
    {"list price", ImportField::kListPrice}, {"living area", ImportField::kLivingArea},
    {"bedrooms", ImportField::kBedrooms},  {"baths", ImportField::kBaths},
    {"rooms", ImportField::kRooms},        {"year built", ImportField::kYearBuilt},
    {"lot acres", ImportField::kLotAcres}, {"lot square feet", ImportField::kLotSquareFeet},
    {"subdivision", ImportField::kSubdivision}, {"map", ImportField::kMap},
    {"remarks", ImportField::kRemarks},    {"mls number", ImportField::kMlsNumber},
    {"design", ImportField::kDesign},      {"property type", ImportField::kPropertyType},
    {"garage", ImportField::kGarage},      {"basement", ImportField::kBasement},
    {"heating cooling", ImportField::kHeatingCooling}, {"fireplace", ImportField::kFireplace},
    {"condition", ImportField::kCondition}, {"status", ImportField::kStatus},
};

// Common headings of MLS exports.
constexpr Name kDefaultHeadings[] = {
    {"address", ImportField::kAddress}, {"streetaddress", ImportField::kAddress},
    {"fulladdress", ImportField::kAddress}, {"propertyaddress", ImportField::kAddress},
    {"city", ImportField::kCity}, {"zip", ImportField::kZip}, {"zipcode", ImportField::kZip},
    {"postalcode", ImportField::kZip}, {"saleprice", ImportField::kPrice},
    {"soldprice", ImportField::kPrice}, {"closeprice", ImportField::kPrice},
    {"closingprice", ImportField::kPrice}, {"salesprice", ImportField::kPrice},
    {"saledate", ImportField::kSaleDate}, {"solddate", ImportField::kSaleDate},
    {"closedate", ImportField::kSaleDate}, {"closingdate", ImportField::kSaleDate},
    {"dateofsale", ImportField::kSaleDate}, {"contractdate", ImportField::kContractDate},
    {"pendingdate", ImportField::kContractDate}, {"listprice", ImportField::kListPrice},
    {"originallistprice", ImportField::kListPrice}, {"livingarea", ImportField::kLivingArea},
    {"sqft", ImportField::kLivingArea}, {"squarefeet", ImportField::kLivingArea},
    {"gla", ImportField::kLivingArea}, {"grosslivingarea", ImportField::kLivingArea},
    {"bedrooms", ImportField::kBedrooms}, {"beds", ImportField::kBedrooms},
    {"bedroomstotal", ImportField::kBedrooms}, {"baths", ImportField::kBaths},
    {"bathrooms", ImportField::kBaths}, {"bathstotal", ImportField::kBaths},
    {"rooms", ImportField::kRooms}, {"totalrooms", ImportField::kRooms},
    {"yearbuilt", ImportField::kYearBuilt}, {"lotsize", ImportField::kLotAcres},
    {"lotacres", ImportField::kLotAcres}, {"acres", ImportField::kLotAcres},
    {"lotsizeacres", ImportField::kLotAcres}, {"lotsqft", ImportField::kLotSquareFeet},
    {"lotsizesqft", ImportField::kLotSquareFeet}, {"subdivision", ImportField::kSubdivision},
    {"neighborhood", ImportField::kSubdivision}, {"map", ImportField::kMap},
    {"parcel", ImportField::kMap}, {"mapparcel", ImportField::kMap},
    {"parcelnumber", ImportField::kMap}, {"apn", ImportField::kMap},
    {"remarks", ImportField::kRemarks}, {"publicremarks", ImportField::kRemarks},
    {"mlsnumber", ImportField::kMlsNumber}, {"mls", ImportField::kMlsNumber},
    {"style", ImportField::kDesign}, {"design", ImportField::kDesign},
    {"propertytype", ImportField::kPropertyType}, {"garage", ImportField::kGarage},
    {"basement", ImportField::kBasement}, {"heatingcooling", ImportField::kHeatingCooling},
    {"fireplace", ImportField::kFireplace}, {"fireplaces", ImportField::kFireplace},
    {"condition", ImportField::kCondition},
};

constexpr double kSquareFeetPerAcre = 43560.0;

bool IsDigits(std::string_view t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The text without a unit word of `units` at its end ("1,620 sf").
std::string WithoutUnit(const std::string& text, std::span<const std::string_view> units) {
  // FindNoCase counts positions from 1, and the ending compared is as long as the unit, so 1 means
  // the two are equal but for case. A text that is nothing but a unit is left alone and later
  // fails as a number.
  for (std::string_view unit : units) {
    if (text.size() > unit.size() &&
        FindNoCase(text.substr(text.size() - unit.size()), unit) == 1)
      return Trim(text.substr(0, text.size() - unit.size()));
  }
  return text;
}

constexpr std::string_view kAreaUnits[] = {"sq ft", "sqft", "sf"};
// No unit here is the ending of another, so the order of the list makes no difference.
constexpr std::string_view kLotUnits[] = {"sq ft", "sqft", "sf", "acres", "acre", "ac"};

// A whole number, "$1,234.00" and "1,234" included; false when the text is
// not wholly one ("14OO").
bool WholeNumber(std::string_view text, int64_t& value) {
  const std::string t = Trim(text);
  value = 0;
  // An empty text counts as 0. ConvertRow passes over empty cells before it gets here, so a
  // missing value does not overwrite a field.
  if (t.empty()) return true;
  if (!IsNumberText(t)) return false;
  value = LeadingNumber(NumericText(t));
  return true;
}

DateRecord Today() {
  DateRecord today;
  DateTextToLong(TodayDate(), today);
  return today;
}

// M/D/YYYY, M/D/YY, YYYY-MM-DD or YYYYMMDD, a time after a blank or T
// ignored; a day the month does not have is no date. Two-digit years take
// the century that puts them at most 20 years after today, as typed dates
// do.
bool SaleDate(std::string_view text, DateRecord& date) {
  std::string t = Trim(text);
  // "2024-03-05T10:30" is cut to "2024-03-05". Only a capital T cuts.
  const size_t cut = t.find_first_of(" T");
  if (cut != std::string::npos) t.resize(cut);
  if (t.empty()) return false;
  int y = 0, m = 0, d = 0;
  // The %c at the end of both patterns catches anything left after the date: "1995-05-12x" fills
  // four values, not three, and is refused. A pattern that fails halfway may leave numbers behind,
  // but the next one sets all three before it succeeds.
  char extra = 0;
  if (IsDigits(t) && t.size() == 8) {
    y = std::atoi(t.substr(0, 4).c_str());
    m = std::atoi(t.substr(4, 2).c_str());
    d = std::atoi(t.substr(6, 2).c_str());
  } else if (std::sscanf(t.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &extra) == 3) {
  } else if (std::sscanf(t.c_str(), "%2d/%2d/%4d%c", &m, &d, &y, &extra) == 3) {
    // The digits after the last slash are counted, so a four-digit year is left as it is. With
    // today in 1998, 18 gives (2018 - 1900 - 18) / 100 = 1 and so 2018, while 19 gives 99 / 100 =
    // 0 and so 1919.
    if (t.size() - t.rfind('/') - 1 <= 2) y += 1900 + 100 * ((Today().year + 20 - 1900 - y) / 100);
  } else {
    return false;
  }
  // The ranges are tested before the casts below, which would otherwise wrap a value too large for
  // its type.
  if (m < 1 || m > 12 || d < 1 || d > 31 || y < 1900 || y > 9999) return false;
  date = DateRecord{uint8_t(d), uint8_t(m), uint16_t(y)};
  // Going to the Julian day and back moves a day that does not exist: April 31 returns as May 1
  // and no longer matches. `date` has been set by then, so callers must go by the result.
  return JulianToDate(JulianDay(y, m, d)) == date;
}

std::string Quote(std::string_view text) { return "'" + Trim(text) + "'"; }

}  // namespace

// Keeps letters and digits only, in lower case, so that "Sale Price ($)" and "sale_price" both
// become "saleprice".
std::string NormalizeHeading(std::string_view heading) {
  std::string out;
  for (char c : heading)
    if (std::isalnum(static_cast<unsigned char>(c))) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The default table has no headings for the status or for an address split into number, direction
// and street; such columns need a mapping file.
ImportMapping DefaultImportMapping() {
  ImportMapping mapping;
  for (const Name& n : kDefaultHeadings) mapping[n.name] = n.field;
  return mapping;
}

// Adds to what `mapping` already holds, with a later entry replacing an earlier one for the same
// heading. It stops at the first bad line, and the entries read before that line stay in.
bool ReadImportMapping(std::istream& in, ImportMapping& mapping, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string t = Trim(line.substr(0, line.find('#')));
    if (t.empty()) continue;
    // The last '=' divides the line, so a heading may contain one itself: "Price = Net = sale
    // price" maps the heading "pricenet".
    const size_t eq = t.rfind('=');
    if (eq == std::string::npos) {
      error = "line " + std::to_string(number) + ": no '=' in \"" + t + "\"";
      return false;
    }
    const std::string heading = NormalizeHeading(t.substr(0, eq));
    // The field name is only trimmed and put in lower case, not normalized, so the blanks inside
    // "lot square feet" must be as in kFieldNames.
    std::string field = Trim(t.substr(eq + 1));
    for (char& c : field) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto known = std::find_if(std::begin(kFieldNames), std::end(kFieldNames),
                                    [&](const Name& n) { return field == n.name; });
    if (heading.empty() || known == std::end(kFieldNames)) {
      error = "line " + std::to_string(number) + ": unknown field '" + field + "'";
      return false;
    }
    // A field of "-" stores kIgnore, which is how a mapping file switches off a default heading.
    mapping[heading] = known->field;
  }
  return true;
}

// Fills `r` from one row, with columns[i] naming the field of row[i]. A failure returns at once
// with the reason and leaves `r` half filled, so the record may be used only when `ok` is true.
RowResult ConvertRow(const std::vector<std::string>& row, const std::vector<ImportField>& columns,
                     CompRecord& r) {
  r.Clear();
  // Defaults for exports without these columns; a status or MLS number column replaces them in the
  // loop.
  r.SetText(kStatus, "S");
  r.SetText(kDataSource, "Import");
  std::string city, zip, remarks, list_price;
  std::string address, number, direction, street;
  bool has_date = false;
  for (size_t i = 0; i < columns.size(); ++i) {
    // A row shorter than the headings reads as having empty cells at its end.
    std::string value = i < row.size() ? Trim(row[i]) : std::string();
    if (value.empty()) continue;
    int64_t n = 0;
    // Works on `value` and `n` by reference: a case may strip a unit from `value` first, and finds
    // the number in `n` afterwards. The limits passed in also keep the casts to int16_t and
    // int32_t within range.
    const auto whole = [&](const char* what, int64_t low, int64_t high) -> RowResult {
      if (!WholeNumber(value, n)) return {false, std::string(what) + " is not a number: " + Quote(value)};
      if (n < low || n > high) return {false, std::string(what) + " out of range: " + Quote(value)};
      return {true, {}};
    };
    RowResult check{true, {}};
    switch (columns[i]) {
      case ImportField::kIgnore: break;
      case ImportField::kAddress: address = value; break;
      case ImportField::kStreetNumber: number = value; break;
      case ImportField::kDirection: direction = value; break;
      case ImportField::kStreet: street = value; break;
      case ImportField::kCity: city = value; break;
      case ImportField::kZip: zip = value; break;
      case ImportField::kListPrice: list_price = value; break;
      case ImportField::kRemarks: remarks = value; break;
      case ImportField::kPrice:
        if ((check = whole("sale price", 0, 9'999'999)).ok) r.SetSalesPrice(int32_t(n));
        break;
      case ImportField::kLivingArea:
        value = WithoutUnit(value, kAreaUnits);
        if ((check = whole("living area", 0, 9999)).ok) r.SetLivingArea(int16_t(n));
        break;
      case ImportField::kBedrooms:
        if ((check = whole("bedrooms", 0, 99)).ok) r.SetBedrooms(int16_t(n));
        break;
      case ImportField::kRooms:
        if ((check = whole("rooms", 0, 99)).ok) r.SetTotalRooms(int16_t(n));
        break;
      case ImportField::kYearBuilt:
        // The comparison with this year runs only when the range check has passed, and so only on
        // a number that was really read.
        if ((check = whole("year built", 0, 9999)).ok && n > Today().year)
          check = {false, "year built after this year: " + Quote(value)};
        if (check.ok) r.SetYearBuilt(int16_t(n));
        break;
      case ImportField::kLotAcres:
      case ImportField::kLotSquareFeet: {
        // The unit is stripped into a separate text, because `value` is still searched for it
        // below.
        const std::string number = WithoutUnit(value, kLotUnits);
        if (!IsNumberText(number)) return {false, "lot size is not a number: " + Quote(value)};
        const std::string t = NumericText(number);
        const double v = std::atof(t.c_str());
        // A unit written in the cell turns an acre column into square feet: "21,780 sf" is divided
        // by 43,560 and stored as 0.5 acres.
        const bool feet = columns[i] == ImportField::kLotSquareFeet ||
                          FindNoCase(value, "sf") > 0 || FindNoCase(value, "sq") > 0;
        r.SetSiteAcres(float(feet ? v / kSquareFeetPerAcre : v));
        break;
      }
      case ImportField::kSaleDate:
      case ImportField::kContractDate: {
        DateRecord d;
        const bool sale = columns[i] == ImportField::kSaleDate;
        if (!SaleDate(value, d))
          return {false, std::string(sale ? "bad sale date " : "bad contract date ") + Quote(value)};
        // Only the sale date is held against today; a contract date may lie in the future.
        if (sale && DateNumber(d) > DateNumber(Today()))
          return {false, "sale date after today: " + Quote(value)};
        r.SetDate(sale ? kClosedDate : kContractDate, d);
        // A contract date does not count, since the row is refused below without a sale date.
        has_date = has_date || sale;
        break;
      }
      case ImportField::kBaths: r.SetText(kBaths, value); break;
      case ImportField::kSubdivision: r.SetText(kNeighborhood, value); break;
      case ImportField::kMap: r.SetText(kMapReference, value); break;
      case ImportField::kMlsNumber: r.SetText(kDataSource, "MLS #" + value); break;
      case ImportField::kDesign: r.SetText(kDesign, value); break;
      case ImportField::kPropertyType: r.SetText(kPropertyType, value); break;
      case ImportField::kGarage: r.SetText(kGarage, value); break;
      case ImportField::kBasement: r.SetText(kBasement1, value); break;
      case ImportField::kHeatingCooling: r.SetText(kHeatingCooling, value); break;
      case ImportField::kFireplace: r.SetText(kFireplace, value); break;
      case ImportField::kCondition: r.SetText(kCondition, value); break;
      case ImportField::kStatus: {
        // Only the first character counts, so "Sold" is stored as S.
        const char c = char(std::toupper(static_cast<unsigned char>(value[0])));
        if (c < 'A' || c > 'Z') return {false, "status is not a letter: " + Quote(value)};
        r.SetText(kStatus, std::string(1, c));
        break;
      }
    }
    // Carries out the failures noted in `check`; the cases that return directly never get here
    // with an error.
    if (!check.ok) return check;
  }
  // The separate parts are used only when there is no full address; ParseAddress then takes both
  // forms the same way.
  if (address.empty()) address = number + " " + direction + " " + street;
  ParseAddress(address, r);
  if (Trim(r.Text(kStreetName)).empty()) return {false, "no street address"};
  // A price of 0 passes the range check in the loop and is refused here, together with a missing
  // one.
  if (r.SalesPrice() <= 0) return {false, "no sale price"};
  if (!has_date) return {false, "no sale date"};
  const DateRecord closed = r.Date(kClosedDate);
  // Built in 1978 and sold in 1995 gives an age of 17. A house built after its sale date keeps its
  // year but gets no age.
  if (r.YearBuilt() > 0 && r.YearBuilt() <= closed.year)
    r.SetText(kAge, std::to_string(closed.year - r.YearBuilt()));
  r.SetText(kExtra1, Trim(city + " " + zip));
  if (!list_price.empty()) r.SetText(kExtra2, "List price " + list_price);
  // NextTextChunk is given only the text and a width; its place in the text is kept in this shared
  // setting. It must be 0 before the first chunk, or the remarks of this row would start where
  // other text left off, and it is put back afterwards for the next user.
  settings().CursorOffset = 0;
  for (CompText line : {kExtra3, kExtra4, kExtra5}) r.SetText(line, NextTextChunk(remarks, line.width));
  settings().CursorOffset = 0;
  EndCompTexts(r);
  return {true, {}};
}

// Two sales are the same when number, direction, street, closing date and price agree; the street
// is compared without regard to case. The comp ID is left out, so a sale typed in by hand is
// recognized in an export as well.
std::string CompIdentity(const CompRecord& r) {
  std::string street;
  for (char c : Trim(r.Text(kStreetName))) street += char(std::toupper(static_cast<unsigned char>(c)));
  return std::to_string(r.StreetNumber()) + "|" + std::string(r.Text(kDirection)) + "|" + street +
         "|" + std::to_string(DateNumber(r.Date(kClosedDate))) + "|" +
         std::to_string(r.SalesPrice());
}

namespace {

// The identities of every comp the file holds.
IdentitySet StoredIdentities(CompFile& comp) {
  IdentitySet identities;
  // A record of its own, so the scan does not touch the buffer the comp screens work on.
  CompRecord r;
  uint16_t length = kCompSize;
  for (Status s = comp.file.Step(kStepFirst, r.Bytes(), length, std::string_view("\x09\x16", 2));
       s == kOk || s == kDataBufferTooShort;
       s = comp.file.Step(kStepNext, r.Bytes(), length, std::string_view("\x09\x16", 2))) {
    // Brings a stored comp to the form the identity is built from, so that it can match a
    // converted row.
    NormalizeComp(r, length);
    identities.Insert(CompIdentity(r));
    // The step puts the length of the record it read here, so the full buffer size has to be given
    // again.
    length = kCompSize;
  }
  return identities;
}

}  // namespace

ImportSummary ImportCsv(CompFile& comp, std::istream& in, bool latin1, const ImportMapping& mapping,
                        const std::function<void(int64_t, const std::string&)>& report,
                        const std::function<void(int64_t)>& progress, std::string& error,
                        const std::function<void()>& waiting) {
  ImportSummary summary;
  CsvReader reader(in, latin1);
  std::vector<std::string> row;
  int64_t line = 0;
  // The first row is the headings. Failures up to the column check set `error` but leave
  // summary.status alone, so a caller has to look at both.
  if (!reader.Next(row, line)) {
    error = "the file is empty";
    return summary;
  }
  std::vector<ImportField> columns;
  bool price = false, date = false, where = false;
  for (const std::string& heading : row) {
    // Unknown headings become kIgnore and still take a place, which keeps `columns` in step with
    // the cells of each row.
    const auto it = mapping.find(NormalizeHeading(heading));
    const ImportField f = it == mapping.end() ? ImportField::kIgnore : it->second;
    columns.push_back(f);
    price = price || f == ImportField::kPrice;
    date = date || f == ImportField::kSaleDate;
    where = where || f == ImportField::kAddress || f == ImportField::kStreet;
  }
  // ConvertRow would refuse every row without these three, so the run ends before the file is
  // scanned. A street column alone is enough for the address.
  if (!price || !date || !where) {
    error = std::string("no column for the ") +
            (!price ? "sale price" : !date ? "sale date" : "address") +
            " (name it in a mapping file with --map)";
    return summary;
  }
  IdentitySet identities = StoredIdentities(comp);
  CompLoader loader(comp, waiting);
  CompRecord record;
  // The number of columns goes to the reader with each row after the headings.
  while (reader.Next(row, line, columns.size())) {
    if (row.size() == 1 && Trim(row[0]).empty()) continue;  // a blank line
    ++summary.rows;
    if (progress && summary.rows % 2000 == 0) progress(reader.BytesRead());
    if (reader.UnclosedQuote()) {
      ++summary.skipped;
      // `report` is called without a test, unlike `progress`, so the caller must pass a function
      // that can be called.
      report(line, "unclosed quote");
      continue;
    }
    const RowResult result = ConvertRow(row, columns, record);
    if (!result.ok) {
      ++summary.skipped;
      report(line, result.reason);
      continue;
    }
    // Insert also remembers the sale, so a row repeated within the same CSV is counted as a
    // duplicate like one already in the file.
    if (!identities.Insert(CompIdentity(record))) {
      ++summary.duplicates;
      continue;
    }
    const Status s = loader.InsertNew(record);
    if (s != kOk) {
      summary.status = s;
      error = "the comp file refused a write (status " + std::to_string(s) + ")";
      report(line, "not stored");
      break;
    }
  }
  // Finish runs after a refused write too, but the status and message of the first failure are
  // kept.
  if (Status s = loader.Finish(); s != kOk && summary.status == kOk) {
    summary.status = s;
    error = "the last comps could not be committed (status " + std::to_string(s) + ")";
  }
  summary.imported = loader.Committed();
  // Comps go in by whole transactions: those of a transaction that was cut
  // off are not in the file, and only the file's own count says what is.
  if (summary.status != kOk)
    error += "; " + std::to_string(summary.imported) + (summary.imported == 1 ? " comp" : " comps") +
             " of this file stored, a second run of the same file adds the rest";
  // Reports the final position, which the steps of 2000 rows would usually miss.
  if (progress) progress(reader.BytesRead());
  return summary;
}

}  // namespace zeb::comps
