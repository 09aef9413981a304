// Written through the file's offsets: the 448-byte settings record, then
// the comp file name, the comparable number range, the launch block and
// the four blocks of reals and integers.
#include "platform/parent/sample_init_file.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

constexpr size_t kRecordSize = 448;
constexpr size_t kCompFileName = 448, kLowestCompId = 488, kHighestCompId = 500,
                 kLaunch = 512, kCommandProcessor = kLaunch + 40, kMotionIndexes = 572,
                 kPitches = 588, kWords1 = 604, kWords2 = 612, kWords3 = 620, kFileSize = 628;

struct ByteSetting {
  size_t offset;
  uint8_t value;
};
const ByteSetting kBytes[] = {
    {0, 0},      // overwrite mode
    {2, 1},      // stay at the field's end
    {4, '_'},    // fill character
    {6, 0x17},   // labels: grey on blue
    {7, 0},      // photo layout
    {8, 0x70},   // field being edited and messages: black on grey
    {21, 0},     // comps saved from the grid are not private
    {422, 1},    // one-letter ratings expanded in capitals
    {424, 1},    // thousands separators
    {425, 0},    // automatic signs on rating adjustments
    {426, 0},    // sign next to the digits
    {427, 1},    // colour differing adjustments of equal descriptions
    {428, 0},    // financing and summary windows open on request
    {430, 1},    // offer to save changed comparables
    {435, 0},    // no comp file menu
    {440, 0},    // second address line is the address
    {442, 0},    // direct screen output
};

struct WordSetting {
  size_t offset;
  uint16_t value;
};
const WordSetting kWords[] = {
    {10, 0x1E},   // fields at rest: yellow on blue
    {14, 0x1F},   // menu text: white on blue
    {16, 0x1B},   // frames: cyan on blue
    {18, 0x30},   // highlight bar: black on cyan
    {420, 100},   // rounding increment
    {432, 0x1C},  // flagged values: light red on blue
    {444, 60},    // economic life in years
};

void PutText(std::vector<uint8_t>& file, size_t offset, std::string_view text) {
  std::memcpy(file.data() + offset, text.data(), text.size());
}

}  // namespace

std::vector<uint8_t> SampleInitFile() {
  std::vector<uint8_t> file(kFileSize, 0);
  for (const ByteSetting& b : kBytes) file[b.offset] = b.value;
  for (const WordSetting& w : kWords) StoreU16(&file[w.offset], w.value);
  PutText(file, 22, "X");            // the net adjustment's plus or minus mark
  PutText(file, 68, "LaserJet");     // first printer entry
  PutText(file, 436, "ZEB");
  static_assert(kRecordSize == kCompFileName);
  PutText(file, kCompFileName, "ZEBCOMPS.DAT");
  PutText(file, kLowestCompId, "          1");
  PutText(file, kHighestCompId, "99999999999");
  PutText(file, kCommandProcessor, "COMMAND.COM");
  for (int i = 0; i < 4; ++i) {
    StoreU32(&file[kMotionIndexes + 4 * size_t(i)], std::bit_cast<uint32_t>(9.8f));
    StoreU32(&file[kPitches + 4 * size_t(i)], std::bit_cast<uint32_t>(120.0f));
    StoreU16(&file[kWords1 + 2 * size_t(i)], 120);
    StoreU16(&file[kWords2 + 2 * size_t(i)], 120);
    StoreU16(&file[kWords3 + 2 * size_t(i)], 5);
  }
  return file;
}

}  // namespace zeb
