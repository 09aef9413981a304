#include "market/analysis/kept_analysis.h"

#include <gtest/gtest.h>

#include "market/analysis/sale.h"

namespace zeb::analysis {
namespace {

KeptAnalysis Sample() {
  KeptAnalysis k;
  k.effective_day = 2450946;
  k.sales = 74;
  k.first_day = 2450767;
  k.last_day = 2450941;
  k.Take({kLivingArea, 48.97, 43.37, 54.57});
  k.Take({kTimePercentRate, 0.5, 0.2, 0.8});
  k.text = "ADJUSTMENT RATES\nLiving area 48.97\n";
  return k;
}

// The record as the store holds it: the 16-byte header, then the body.
std::vector<uint8_t> Record(const KeptAnalysis& k) {
  std::vector<uint8_t> record(16, 0);
  const std::vector<uint8_t> body = EncodeKeptAnalysis(k);
  record.insert(record.end(), body.begin(), body.end());
  return record;
}

TEST(KeptAnalysis, RoundTripsAndTakingAgainReplaces) {
  KeptAnalysis k = Sample();
  EXPECT_EQ(DecodeKeptAnalysis(Record(k)), k);
  k.Take({kLivingArea, 50.0, 45.0, 55.0});
  ASSERT_EQ(k.rates.size(), 2u);
  EXPECT_EQ(k.rates[0].value, 50.0);
  EXPECT_EQ(Record(k)[16], 1) << "layout word";
  EXPECT_EQ(KeptRateText(k.rates[0]), "Living area $50.00/sq ft");
  EXPECT_EQ(KeptRateText(k.rates[1]), "Time +0.50% per month");
}

TEST(KeptAnalysis, ShortDamagedAndOversizedRecords) {
  const std::vector<uint8_t> whole = Record(Sample());
  // Cut inside the second rate slot: the first rate and the counts survive.
  const KeptAnalysis cut = DecodeKeptAnalysis(std::span<const uint8_t>(whole).first(70));
  EXPECT_EQ(cut.sales, 74u);
  ASSERT_EQ(cut.rates.size(), 1u);
  EXPECT_TRUE(cut.text.empty());
  EXPECT_EQ(DecodeKeptAnalysis(std::span<const uint8_t>(whole).first(20)), KeptAnalysis{});
  // A rate count beyond four and a text without its NUL read no further.
  std::vector<uint8_t> bad = whole;
  bad[34] = 200;
  bad.back() = 'x';
  const KeptAnalysis read = DecodeKeptAnalysis(bad);
  EXPECT_EQ(read.rates.size(), 4u);
  EXPECT_EQ(read.text.back(), 'x');
  KeptAnalysis big = Sample();
  big.text.assign(10000, 'a');
  EXPECT_EQ(Record(big).size(), KeptAnalysis::kSize);
}

}  // namespace
}  // namespace zeb::analysis
