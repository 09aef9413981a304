// The row-24 question where two versions of a part of the market record
// both changed it: the save's, when another station saved the part
// meanwhile, and the restore's, when two stations' kept work both hold it.
#pragma once

#include <string>
#include <string_view>

#include "market/report/market_record.h"

namespace zeb {

// How the question speaks of the two versions.
struct KeepWords {
  std::string_view other;  // "saved at another station"
  std::string_view mine;   // "yours"
};
constexpr KeepWords kSavedElsewhere{"saved at another station", "yours"};
constexpr KeepWords kKeptEarlierToo{"kept earlier too", "the later"};

// Names `part`, shows the other version's text (a comparable's first cell
// that differs) and asks whether to keep `mine`:
// COMP 6 saved at another station: "300000". Keep yours "333000"? (Y/N) Y
std::string KeepQuestion(MarketPart part, const MarketRecord& mine, const MarketRecord& other,
                         const KeepWords& words);

}  // namespace zeb
