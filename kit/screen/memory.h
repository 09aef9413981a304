// The one way screen and service routines take memory that may run out
// (window save areas, menus, printer setups), so that a test can make the
// shortage happen and prove every out-of-memory message and its recovery.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeb {

// Sizes `block` to `bytes` zeroed bytes. Returns false, leaving `block`
// empty, when memory is short (or a test said the allocation fails).
bool TryAllocate(std::vector<uint8_t>& block, size_t bytes);

// Test hook: the next `count` allocations after `skip` successful ones fail.
void FailAllocations(int count, int skip = 0);
// Test hook: every allocation succeeds again.
void ResetAllocationFailures();

}  // namespace zeb
