// The MLS export the import benchmarks read: ROWS closed sales with the
// headings zebimport maps by default.
#pragma once

#include <random>
#include <sstream>
#include <string>

namespace zeb::bench {

// Builds the export in memory as one string: the headings, then one CRLF-ended line per sale, or
// the headings alone when rows is zero or less.
inline std::string ImportCsvText(long rows) {
  static const char* const kStreets[] = {"Main St", "Elm Ave", "Hawthorne Ct", "Birchwood Dr",
                                         "Plum St", "Lakeshore Dr", "Vine St", "Park St"};
  static const char* const kNeighborhoods[] = {"Maple Ridge", "Oak Hills", "Old Town",
                                               "Woodside Green", "Cherrington", "Highland Lakes",
                                               "Sunbury Meadows"};
  std::ostringstream csv;
  csv << "Address,City,Zip,Sale Price,Sale Date,SqFt,Beds,Baths,Year Built,Subdivision,Remarks\r\n";
  // The fixed seed gives the same text on every run, and a shorter export is the start of a longer
  // one.
  std::mt19937 rng(3);
  // The price is quoted because it holds a comma: draws of 0 and 5 give "$60,500". Days stop at
  // 28, which every month has.
  for (long i = 0; i < rows; ++i)
    csv << (1 + rng() % 9000) << " " << kStreets[rng() % 8] << ",Westerville,43081,\"$"
        << (60 + rng() % 400) << "," << (rng() % 10) << "00\"," << (1 + rng() % 12) << "/"
        << (1 + rng() % 28) << "/199" << rng() % 9 << "," << (900 + rng() % 3000) << ",3,2.5,1988,"
        << kNeighborhoods[rng() % 7] << ",\"Nice, quiet street\"\r\n";
  return csv.str();
}

}  // namespace zeb::bench
