// Page geometry as a LaserJet has it. Lengths are PCL units, 1/7200 inch:
// a decipoint is 10 of them, a dot (1/300 inch) 24. The logical page, in
// which every PCL position is measured, starts a fixed offset in from the
// paper's left edge (a quarter inch in portrait on letter and legal) and
// runs the whole length of the paper.
#pragma once

namespace zeb::pcl {

constexpr double kUnitsPerInch = 7200;
constexpr double kUnitsPerDot = 24;
constexpr double kUnitsPerDecipoint = 10;
constexpr double kUnitsPerPoint = 100;

struct Paper {
  int code;             // the Esc&l#A value
  double width, length; // of the sheet in portrait, units
  double portrait_offset, landscape_offset;  // left edge of the logical page
};

// The paper for an Esc&l#A value; letter for a code the printer lacks.
const Paper& PaperForCode(int code);
const Paper& LetterPaper();

enum class Orientation { kPortrait = 0, kLandscape = 1, kReversePortrait = 2, kReverseLandscape = 3 };

struct LogicalPage {
  double offset;   // from the sheet's left edge, across the print direction
  double width;    // of the logical page
  double length;   // the paper length in this orientation
};

LogicalPage LogicalPageOf(const Paper& paper, Orientation orientation);
bool IsLandscape(Orientation orientation);

}  // namespace zeb::pcl
