// The sample phrase table: quick-entry texts for the fields of the sales
// comparison grid, by the phrase numbers those fields carry.
#pragma once

#include <cstdint>
#include <vector>

namespace zeb {

// A whole phrase table (kPhraseTableSize bytes); records not filled are zero.
std::vector<uint8_t> SamplePhraseTable();

}  // namespace zeb
