/*
 * Tells new identities from repeated ones by their hash pair alone. The top six bits of the second
 * hash pick one of 64 tables, the first hash gives the starting slot, and the search moves on slot
 * by slot until it meets the same pair or an empty slot.
 */
#include "market/comps/identity_set.h"

#include <functional>

namespace zeb::comps {
namespace {

uint64_t Fnv1a(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (char c : text) h = (h ^ uint8_t(c)) * 1099511628211ull;
  return h;
}

}  // namespace

bool IdentitySet::Insert(std::string_view identity) {
  Slot slot{std::hash<std::string_view>{}(identity), Fnv1a(identity)};
  if (slot.a == 0 && slot.b == 0) slot.b = 1;
  Part& part = parts_[slot.b >> 58];
  // At most four fifths full, so that a probe stays short.
  if ((part.size + 1) * 5 > part.slots.size() * 4) Grow(part);
  if (!Place(part.slots, slot)) return false;
  ++part.size;
  return true;
}

bool IdentitySet::Place(std::vector<Slot>& slots, Slot slot) {
  const size_t mask = slots.size() - 1;
  // Ends because Grow keeps some slots empty.
  for (size_t i = size_t(slot.a) & mask;; i = (i + 1) & mask) {
    Slot& s = slots[i];
    if (s.a == 0 && s.b == 0) {
      s = slot;
      return true;
    }
    if (s.a == slot.a && s.b == slot.b) return false;
  }
}

void IdentitySet::Grow(Part& part) {
  // Sizes stay powers of two, as Place's mask requires. A table of 64 holds 51 entries; the 52nd
  // doubles it.
  std::vector<Slot> old(part.slots.empty() ? 64 : part.slots.size() * 2);
  old.swap(part.slots);
  for (const Slot& s : old)
    if (s.a != 0 || s.b != 0) Place(part.slots, s);
}

}  // namespace zeb::comps
