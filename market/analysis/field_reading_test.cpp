/*
 * Runs each field reader over a table of texts and expected figures, with nullopt where the reader
 * must refuse the text. Baths, garages and sites share ExpectAll, since their readers have the
 * same signature; ages have three results and loop over a table of their own. A new spelling needs
 * just one more row.
 */
#include "market/analysis/field_reading.h"

#include <gtest/gtest.h>

namespace zeb::analysis {
namespace {

struct Case {
  const char* text;
  std::optional<double> want;
};

// The ASSERT stops the table at the first text whose answer is wrongly present or missing, which
// also keeps *c.want from being read when empty; a wrong figure lets the later rows run. ASSERT
// leaves only this function, which must return void for it.
void ExpectAll(std::optional<double> (*read)(std::string_view), std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const std::optional<double> got = read(c.text);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << '"' << c.text << '"';
    if (got) {
      EXPECT_NEAR(*got, *c.want, 1e-9) << c.text;
    }
  }
}

TEST(FieldReading, Baths) {
  ExpectAll(ReadBaths, {{"2.1", 2.5},
                        {"2/1", 2.5},
                        {"2.5", 2.5},
                        {"2.0", 2.0},
                        {"3", 3.0},
                        {" 1.2 ", 2.0},
                        {"1.75", 1.75},
                        {"", std::nullopt},
                        {"two", std::nullopt},
                        {"2+", std::nullopt},
                        {"2.9", std::nullopt}});
}

TEST(FieldReading, GarageStalls) {
  ExpectAll(ReadGarageStalls, {{"2 Car Att", 2.0},
                               {"2GA", 2.0},
                               {"3 Car Att.", 3.0},
                               {"None", 0.0},
                               {"none", 0.0},
                               {"1 Car Det.", 1.0},
                               {"Double", 2.0},
                               {"Att. 2", 2.0},
                               {"Carport", std::nullopt},
                               {"", std::nullopt},
                               {"40 Car", std::nullopt}});
}

TEST(FieldReading, Ages) {
  struct AgeCase {
    const char* text;
    std::optional<double> actual, effective, used;
  };
  const AgeCase cases[] = {{"12/8", 12, 8, 8},
                           {"12", 12, std::nullopt, 12},
                           {"12 E8", 12, 8, 8},
                           {"E8", std::nullopt, 8, 8},
                           {"New", 0, std::nullopt, 0},
                           {"12 yrs", 12, std::nullopt, 12},
                           {"old", std::nullopt, std::nullopt, std::nullopt},
                           {"12/x", std::nullopt, std::nullopt, std::nullopt}};
  for (const AgeCase& c : cases) {
    const AgeText age = ReadAge(c.text);
    // Small whole numbers are exact in a double, so plain equality will do, and comparing the
    // optionals keeps "New", which is 0, apart from "old", which is nothing.
    EXPECT_EQ(age.actual, c.actual) << c.text;
    EXPECT_EQ(age.effective, c.effective) << c.text;
    EXPECT_EQ(age.Used(), c.used) << c.text;
  }
}

TEST(FieldReading, SiteAcres) {
  // The expected values repeat the division by 43560 square feet to the acre. "70 x 125 (8,750
  // sf), level" must be read from its two sides, with the remark ignored.
  ExpectAll(ReadSiteAcres, {{"0.25", 0.25},
                            {".25 Ac", 0.25},
                            {"1.5 Acres", 1.5},
                            {"75 X 140", 75.0 * 140 / 43560},
                            {"65x120/Avg", 65.0 * 120 / 43560},
                            {"10,500 sf", 10500.0 / 43560},
                            {"8712", 0.2},
                            {"70 x 125 (8,750 sf), level", 70.0 * 125 / 43560},
                            {"Avg/Resid", std::nullopt},
                            {"", std::nullopt},
                            {"75 X", std::nullopt},
                            {"2 lots", std::nullopt}});
}

}  // namespace
}  // namespace zeb::analysis
