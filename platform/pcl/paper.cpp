/*
 * Holds a table of sheets keyed by paper code and derives from an entry the logical page for an
 * orientation, in PCL units.
 */
#include "platform/pcl/paper.h"

namespace zeb::pcl {

namespace {

constexpr double kMm = kUnitsPerInch / 25.4;

// Letter must stay first: LetterPaper returns entry 0, which also serves codes not in the table.
constexpr Paper kPapers[] = {
    {2, 8.5 * kUnitsPerInch, 11 * kUnitsPerInch, 75 * kUnitsPerDot, 60 * kUnitsPerDot},
    {3, 8.5 * kUnitsPerInch, 14 * kUnitsPerInch, 75 * kUnitsPerDot, 60 * kUnitsPerDot},
    {1, 7.25 * kUnitsPerInch, 10.5 * kUnitsPerInch, 75 * kUnitsPerDot, 60 * kUnitsPerDot},
    {6, 11 * kUnitsPerInch, 17 * kUnitsPerInch, 75 * kUnitsPerDot, 60 * kUnitsPerDot},
    {26, 210 * kMm, 297 * kMm, 71 * kUnitsPerDot, 59 * kUnitsPerDot},
    {27, 297 * kMm, 420 * kMm, 71 * kUnitsPerDot, 59 * kUnitsPerDot},
};

}  // namespace

const Paper& LetterPaper() { return kPapers[0]; }

const Paper& PaperForCode(int code) {
  for (const Paper& paper : kPapers) {
    if (paper.code == code) return paper;
  }
  return LetterPaper();
}

bool IsLandscape(Orientation orientation) {
  return orientation == Orientation::kLandscape || orientation == Orientation::kReverseLandscape;
}

// The offset comes off both sides: portrait letter gives 61200 - 2 * 1800 = 57600 units of width.
// Landscape swaps the sheet's sides, giving 79200 - 2 * 1440 = 76320.
LogicalPage LogicalPageOf(const Paper& paper, Orientation orientation) {
  if (IsLandscape(orientation)) {
    return {paper.landscape_offset, paper.length - 2 * paper.landscape_offset, paper.width};
  }
  return {paper.portrait_offset, paper.width - 2 * paper.portrait_offset, paper.length};
}

}  // namespace zeb::pcl
