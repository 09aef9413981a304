// Sales made for the analysis tests: from known rates, with seeded noise.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/screen/dates.h"
#include "market/analysis/sale.h"

namespace zeb::analysis::testing {

inline int32_t Day(int year, int month, int day) { return JulianDay(year, month, day); }

// The market of the generated sets, and the effective date they are
// measured from.
struct KnownMarket {
  // The rates are dollars per unit of each figure, and noise is the standard deviation in dollars.
  // The month rate counts back in time: at -400, a sale ten months before the effective date is
  // 4000 lower.
  double base = 40000, per_foot = 55, per_year = -600, per_acre = 30000, per_bedroom = 2500,
         per_bath = 4000, per_stall = 6000, per_month_before = -400, noise = 3000;
};
inline const int32_t kEffective = Day(1998, 5, 12);

inline Sale MakeSale(double price, double area, double age, double acres, double bedrooms,
                     double baths, double stalls, int32_t closed, const std::string& id = "1") {
  Sale s;
  s.id = id;
  s.neighborhood = "Maple Ridge";
  s.price = price;
  s.closed_day = closed;
  s.figures[kLivingArea] = area;
  s.figures[kAge] = age;
  s.figures[kSite] = acres;
  s.figures[kBedrooms] = bedrooms;
  s.figures[kBaths] = baths;
  s.figures[kGarageStalls] = stalls;
  return s;
}

// The same seed repeats the same set with the same library. All draws share one generator, so
// adding, removing or reordering a draw changes every sale after it.
inline std::vector<Sale> GeneratedSales(size_t n, const KnownMarket& m, uint32_t seed) {
  std::mt19937 random(seed);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  std::normal_distribution<double> noise(0, m.noise);
  std::vector<Sale> sales;
  for (size_t i = 0; i < n; ++i) {
    // Baths are rounded before halving, which gives half steps from 1 to 3.5; the site is the one
    // figure left unrounded.
    const double area = std::round(uniform(1100, 2800)), age = std::round(uniform(0, 40)),
                 acres = uniform(0.12, 0.6), bedrooms = std::round(uniform(2, 5)),
                 baths = std::round(uniform(2, 7)) / 2, stalls = std::round(uniform(0, 3));
    // The cast drops the fraction, so sales close from 0 to 539 days before the effective date.
    const int32_t closed = kEffective - int32_t(uniform(0, 540));
    const double months = MonthsBefore(closed, kEffective);
    const double price = m.base + m.per_foot * area + m.per_year * age + m.per_acre * acres +
                         m.per_bedroom * bedrooms + m.per_bath * baths + m.per_stall * stalls +
                         m.per_month_before * months + noise(random);
    // Rounding to whole dollars adds a little error of its own, so a fit recovers the rates only
    // approximately. Ids count from 1, while positions count from 0.
    sales.push_back(MakeSale(std::round(price), area, age, acres, bedrooms, baths, stalls, closed,
                             std::to_string(i + 1)));
  }
  return sales;
}

}  // namespace zeb::analysis::testing
