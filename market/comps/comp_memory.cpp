/*
 * Takes and frees screen buffers, stopping for a key when either fails.
 */
#include "market/comps/comp_memory.h"

#include "kit/screen/keyboard.h"
#include "kit/screen/memory.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb::comps {

bool TakeMemory(std::vector<uint8_t>& block, size_t size) {
  if (TryAllocate(block, size)) return true;
  PutText(24, 0, settings().InputAttr, "Out of memory!   press any key...");
  GetKey();
  return false;
}

void ReleaseMemory(std::vector<uint8_t>& block) {
  if (block.empty()) {
    PutText(24, 0, settings().InputAttr, "Invalid attempt to free memory!   press any key...");
    GetKey();
    return;
  }
  // Swapping with a temporary really frees the storage, where clear() would keep the capacity, and
  // leaves the block empty for the check above.
  std::vector<uint8_t>().swap(block);
}

}  // namespace zeb::comps
