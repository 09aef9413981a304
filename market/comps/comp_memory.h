// The working memory of the comp screens, taken and given back with the
// screens' own messages when it runs out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeb::comps {

// Sizes `block` to `size` zero bytes. Without memory: "Out of memory!
// press any key..." on row 24, a key is awaited, and false.
bool TakeMemory(std::vector<uint8_t>& block, size_t size);
// Gives the block back; an empty block gets "Invalid attempt to free
// memory!   press any key..." and a key is awaited.
void ReleaseMemory(std::vector<uint8_t>& block);

}  // namespace zeb::comps
