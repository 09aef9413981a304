// What a grid cell must hold to be kept without a word. The arithmetic
// reads the leading number of a cell's text, as stored reports rely on, so
// "2,5OO" (letters O) counts as 25: a number cell whose text is not wholly
// a number says on row 24 what was read, and a quantity that cannot be
// negative (a price, an area, rooms, an age, a site) is refused below 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb {

enum class CellCheck : uint8_t {
  kNone,
  kAmount,    // a number cell that may be signed: the adjustments
  kQuantity,  // a number cell that cannot be negative: prices, living areas
  kCount,     // a description whose number cannot be negative: rooms, age, site
};

struct CellNotice {
  std::string text;      // for row 24; empty when the text is kept without a word
  bool refused = false;  // the text cannot be kept; otherwise typing it again keeps it
};

// The notice for `text` left in a cell of kind `check`. Number cells may
// also hold "N/A", a rating word, and (adjustments) a lone sign or a
// calculator text starting with "/".
CellNotice CheckCell(CellCheck check, std::string_view text);

}  // namespace zeb
