// Importing closed sales from an MLS export (CSV) into the comp file.
//
// Columns are matched to comp fields by name: a default list of common
// export headings (case, blanks and punctuation ignored), changed by an
// optional mapping file of lines "Heading = field" ("Heading = -" leaves a
// column out; # starts a comment). Each row is converted and checked as
// the comp entry screen checks a comp, and more strictly: a number field must
// be wholly a number ("14OO" is not), a date a day of the calendar, a sale
// date and a year built not after today. A row that fails is skipped with
// its line and reason; a quote that does not close is reported at the line
// it opened on and the lines after it are read again as rows, so every
// line of the file is accounted for. A comp's identity is its address, sale date and price:
// a row whose identity is already in the file (or earlier in the import) is
// skipped, so importing the same export twice adds nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "market/comps/comp_file.h"

namespace zeb::comps {

// The comp fields a column can fill.
enum class ImportField {
  kIgnore, kAddress, kStreetNumber, kDirection, kStreet, kCity, kZip, kPrice, kSaleDate,
  kContractDate, kListPrice, kLivingArea, kBedrooms, kBaths, kRooms, kYearBuilt, kLotAcres,
  kLotSquareFeet, kSubdivision, kMap, kRemarks, kMlsNumber, kDesign, kPropertyType,
  kGarage, kBasement, kHeatingCooling, kFireplace, kCondition, kStatus
};

// Heading (normalized: lower case letters and digits only) to field.
using ImportMapping = std::map<std::string, ImportField>;

ImportMapping DefaultImportMapping();
std::string NormalizeHeading(std::string_view heading);
// Reads mapping lines into `mapping`; false with `error` ("line 3: unknown
// field 'prise'") on a bad line.
bool ReadImportMapping(std::istream& in, ImportMapping& mapping, std::string& error);

// A row made into a comp, or the reason it cannot be one.
struct RowResult {
  bool ok = false;
  std::string reason;
};
// Fills `record` from the row under `columns` (the field of each column).
RowResult ConvertRow(const std::vector<std::string>& row,
                     const std::vector<ImportField>& columns, CompRecord& record);

// The identity of a comp: address, closed date and price.
std::string CompIdentity(const CompRecord& record);

struct ImportSummary {
  int64_t rows = 0, imported = 0, skipped = 0, duplicates = 0;
  Status status = kOk;  // the record manager's, when a write failed
};

// Imports a CSV from `in` into the open comp file. `report` receives each
// skipped row's line and reason; `progress` the bytes read (called every
// few thousand rows). Missing headings for a price, a sale date or an
// address end the import before any row with `error` set. `waiting` is
// called when the import waits for another station's import to let go of
// the comp file (it goes on when it can).
ImportSummary ImportCsv(CompFile& comp, std::istream& in, bool latin1,
                        const ImportMapping& mapping,
                        const std::function<void(int64_t line, const std::string&)>& report,
                        const std::function<void(int64_t bytes)>& progress, std::string& error,
                        const std::function<void()>& waiting = {});

}  // namespace zeb::comps
