// The reads the operations name, as the record manager and its engines
// speak of them.
#pragma once

namespace zeb {

// The searches along a key; the Get operations map onto them.
enum class KeyQuery { kFirst, kLast, kEqual, kGreater, kGreaterOrEqual, kLess, kLessOrEqual,
                      kNext, kPrevious };
// The physical-order reads of the Step operations.
enum class StepQuery { kFirst, kLast, kNext, kPrevious };

}  // namespace zeb
