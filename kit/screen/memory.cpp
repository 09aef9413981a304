/*
 * Sizes byte blocks and reports a shortage as false, with two shared counters that let a test
 * force one.
 */
#include "kit/screen/memory.h"

#include <new>

namespace zeb {
namespace {

int skip_before_failing = 0;
int failures_left = 0;

// Counts down the test hook; true when this allocation must fail.
bool InjectedFailure() {
  if (failures_left == 0) return false;
  // Skips are used up first: FailAllocations(1, 2) lets two calls through, fails the third and
  // lets later ones through.
  if (skip_before_failing > 0) {
    --skip_before_failing;
    return false;
  }
  --failures_left;
  return true;
}

}  // namespace

bool TryAllocate(std::vector<uint8_t>& block, size_t bytes) {
  // Cleared first so that an injected failure also leaves the block empty.
  block.clear();
  if (InjectedFailure()) return false;
  try {
    block.assign(bytes, 0);
  } catch (const std::bad_alloc&) {
    block = {};
    return false;
  }
  return true;
}

void FailAllocations(int count, int skip) {
  failures_left = count;
  skip_before_failing = skip;
}

void ResetAllocationFailures() { FailAllocations(0, 0); }

}  // namespace zeb
