// The identities of the comps an import has met, in bounded memory: each is
// kept as a 128-bit hash (two independent 64-bit hashes), 16 bytes an
// identity, where the strings took over 100; a million take about 30 MB.
// Two different identities share a hash with a chance of about n^2 / 2^129
// (10^-27 for a million).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zeb::comps {

class IdentitySet {
 public:
  // Adds `identity`; false when it was there already.
  bool Insert(std::string_view identity);

 private:
  struct Slot {
    uint64_t a = 0, b = 0;  // both 0: empty (a real hash pair is made never to be)
  };
  // Open tables, one for each part of the hash space: a table that grows
  // copies only its own part, so growing never needs twice the memory.
  struct Part {
    std::vector<Slot> slots;
    size_t size = 0;
  };
  static bool Place(std::vector<Slot>& slots, Slot slot);
  static void Grow(Part& part);

  std::array<Part, 64> parts_;
};

}  // namespace zeb::comps
