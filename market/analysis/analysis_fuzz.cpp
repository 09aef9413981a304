// libFuzzer target: the input as comp records (622 bytes each, the last
// one short) and as the texts appraisers type. Every record is made safe
// as a read from the comp file makes it, read as a sale, and the whole set
// analysed and printed; no figure may be a non-number (the screen would
// show "nan") and nothing may crash, whatever the records hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "market/analysis/analysis_text.h"
#include "market/analysis/comp_sales.h"
#include "market/analysis/field_reading.h"
#include "market/analysis/market_analysis.h"
#include "market/analysis/report_sales.h"

namespace {

using namespace zeb;
using namespace zeb::analysis;

// Says which check failed before the abort that libFuzzer reports.
void CheckAt(bool ok, int line) {
  if (ok) return;
  std::fprintf(stderr, "check failed at line %d\n", line);
  std::abort();
}
#define Check(x) CheckAt((x), __LINE__)

void CheckFinite(std::optional<double> v) { Check(!v || std::isfinite(*v)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), std::min<size_t>(size, 64));
  CheckFinite(ReadBaths(text));
  CheckFinite(ReadGarageStalls(text));
  CheckFinite(ReadSiteAcres(text));
  CheckFinite(ReadAge(text).Used());

  AnalysisInput input;
  input.effective_day = JulianDay(1998, 5, 12);
  for (size_t at = 0; at < size && input.sales.size() < 64; at += comps::kCompSize) {
    comps::CompRecord record;
    const size_t length = std::min(comps::kCompSize, size - at);
    std::copy(data + at, data + at + length, record.Bytes().begin());
    QuietlyNormalize(record, length);
    input.sales.push_back(SaleFromComp(record, 1998));
  }
  input.grid = {{1, 150000, 152000, 4000}};
  const Analysis a = Analyze(input);
  // Every figure the screen, the page and the JSON print is a number.
  const auto finite = [](double v) { Check(std::isfinite(v)); };
  const PriceRegression& r = a.regression;
  for (const Coefficient& c : r.coefficients)
    for (double v : {c.estimate, c.std_error, c.low, c.high}) finite(v);
  for (double v : {r.r_squared, r.adjusted_r_squared, r.residual_se}) finite(v);
  for (const Outlier& o : r.outliers) finite(o.std_residual), finite(o.cooks_distance);
  for (double v : {a.trend.percent_per_month, a.trend.low, a.trend.high}) finite(v);
  for (const QuarterMedian& q : a.quarters) finite(q.median_per_foot);
  for (const Period& p : a.periods) {
    finite(p.absorption);
    CheckFinite(p.median_price);
    CheckFinite(p.median_per_foot);
    for (double v : {p.trend.percent_per_month, p.trend.low, p.trend.high}) finite(v);
  }
  for (const PairedRate& p : a.paired) finite(p.median);
  const Reconciliation& rec = a.reconciliation;
  for (double v : {rec.low, rec.high, rec.mean, rec.median, rec.weighted_mean, rec.spread_percent})
    finite(v);
  AllTables(a, input.sales);
  AnalysisJson(a, input.sales, input.effective_day);
  return 0;
}
