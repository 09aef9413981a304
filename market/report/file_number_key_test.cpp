/*
 * Writes file numbers into a blank report and compares the resulting key, blanks included.
 */
#include "market/report/file_number_key.h"

#include <gtest/gtest.h>

#include "market/report/report_fields.h"

namespace zeb {
namespace {

TEST(FileNumberKeyTest, DigitsRightJustifiedOthersLeft) {
  struct Case { const char* file_number; const char* key; };
  // The nine-digit number fills the key exactly, and the hyphen makes "12-34" count as text, so it
  // goes left.
  constexpr Case kCases[] = {
      {"  123  ", "      123"}, {"A12", "A12      "}, {"", "         "},
      {"987654321", "987654321"}, {" 12-34 ", "12-34    "}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file_number);
    ReportBuffer report;
    report.View().SetText(report::kFileNumber, c.file_number);
    EXPECT_EQ(FileNumberKey(report.View()), c.key);
  }
}

}  // namespace
}  // namespace zeb
