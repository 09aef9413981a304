// Fuzzes the CSV reader of zebimport: any bytes end, each record starts on
// a later line than the one before (a quote that does not close gives its
// lines back only once), no field keeps a tab or a line break, and there
// are never more records than lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "market/comps/csv_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream in(bytes);
  zeb::comps::CsvReader reader(in, !zeb::comps::LooksLikeUtf8(bytes));
  std::vector<std::string> fields;
  int64_t line = 0, previous = 0, records = 0;
  size_t width = 0;
  while (reader.Next(fields, line, width)) {
    if (line <= previous) std::abort();
    previous = line;
    ++records;
    if (width == 0) width = fields.size();
    for (const std::string& f : fields)
      if (f.find_first_of("\t\r\n") != std::string::npos) std::abort();
  }
  int64_t lines = 0;
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == size || bytes[i + 1] != '\n'))) ++lines;
  if (size > 0 && bytes.back() != '\n' && bytes.back() != '\r') ++lines;
  if (records > lines || previous > lines) std::abort();
  return 0;
}
