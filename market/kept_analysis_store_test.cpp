#include "market/kept_analysis_store.h"

#include <gtest/gtest.h>

#include "market/analysis/sale.h"

namespace zeb {
namespace {

using analysis::KeptAnalysis;

TEST(MergeKeptAnalysis, KeepsRatesAnotherStationTookThatThisOneDidNot) {
  AnalysisState state;
  state.stored = KeptAnalysis{};
  state.stored->Take({analysis::kLivingArea, 40, 35, 45});
  state.pending = *state.stored;
  state.pending->Take({analysis::kLivingArea, 48, 44, 52});
  state.taken_here = {analysis::kLivingArea};

  // Nothing changed since this station read: its pending record as it is.
  EXPECT_EQ(MergeKeptAnalysis(state, state.stored), *state.pending);

  // Another station took a garage rate and a living-area rate meanwhile:
  // the garage rate stays, this station's living-area rate wins.
  KeptAnalysis other = *state.stored;
  other.Take({analysis::kLivingArea, 60, 55, 65});
  other.Take({analysis::kGarageStalls, 5000, 4000, 6000});
  const KeptAnalysis merged = MergeKeptAnalysis(state, other);
  ASSERT_EQ(merged.rates.size(), 2u);
  EXPECT_EQ(merged.rates[0].value, 48);
  EXPECT_EQ(merged.rates[1].what, analysis::kGarageStalls);
}

}  // namespace
}  // namespace zeb
