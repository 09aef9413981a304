// The date editor: a date text YYYYMMDD typed as MM/DD/YY, each part of two
// digits ending by itself, so that 031588 fills the whole date.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console/key_codes.h"

namespace zeb {

// Edits the date text `date` ("" for no date) at (row, col) in `attr`. Right
// or a full part goes on to the next part, Left or Backspace back to the
// previous one; going past either end, or any other key, ends the edit and
// is returned. A part out of range (month 1-12, day 0-31, year 0-99) is
// cleared and asked again. With all three parts filled `date` becomes
// YYYYMMDD; with any part left empty it becomes "". The century of a date
// whose year was typed is the one that puts the year no more than 20 years
// after today; otherwise the date keeps its own.
Key EditDate(std::string& date, int row, int col, uint8_t attr);

// Whether the two-digit `part` lies in low..high (a part that is not a
// number counts as 0). In range, 0-9 are rewritten as 00-09; out of range
// the part is cleared.
bool CheckDatePart(std::string& part, int low, int high);

}  // namespace zeb
