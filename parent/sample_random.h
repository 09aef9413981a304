// The sample set's random numbers: SplitMix64, so the same seed gives the
// same files on every machine and standard library.
#pragma once

#include <cstdint>

namespace zeb::sample {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from `low` to `high`, both included.
  int Between(int low, int high) {
    return low + int(Next() % uint64_t(high - low + 1));
  }
  // True with the chance `percent` in 100.
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Next() % N];
  }

 private:
  uint64_t state_;
};

}  // namespace zeb::sample
