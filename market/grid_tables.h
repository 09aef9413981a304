// The field tables of the two grid pages: the subject column, then the
// three comparable columns of 30 fields each, with the Up, Down, Left and
// Right targets that walk a column and wrap from column 3 to column 1.
#pragma once

#include <vector>

#include "market/grid_field.h"

namespace zeb {

constexpr int kColumnStride = 30;  // fields per grid column
constexpr int kPage1FieldCount = 104, kPage2FieldCount = 106;
// The first field of grid column 1 on each page; the subject comes before.
constexpr int kPage1FirstColumnField = 14, kPage2FirstColumnField = 16;

// Field numbers of grid column 1 on page 1 (add 30 per column).
constexpr int kP1Address1 = 14, kP1Proximity = 16, kP1SalesPrice = 17, kP1PricePerSqFt = 18,
              kP1DataSource = 19, kP1FirstDescription = 20, kP1PlusMark = 38, kP1MinusMark = 39,
              kP1NetAdjustment = 40, kP1GrossPercent = 41, kP1NetPercent = 42,
              kP1AdjustedPrice = 43;
// Page 1: description and adjustment of row r = 0-8.
constexpr int P1Description(int r) { return kP1FirstDescription + 2 * r; }
constexpr int P1Adjustment(int r) { return kP1FirstDescription + 2 * r + 1; }

// Page 2, grid column 1 (add 30 per column); the subject holds 0-15.
constexpr int kP2SubjectLivingArea = 3, kP2SubjectFirstDescription = 4;
constexpr int kP2TotalRooms = 16, kP2Bedrooms = 17, kP2Baths = 18, kP2RoomAdjustment = 19,
              kP2LivingArea = 20, kP2LivingAreaAdjustment = 21, kP2FirstDescription = 22;
constexpr int P2Description(int r) { return kP2FirstDescription + 2 * r; }
constexpr int P2Adjustment(int r) { return kP2FirstDescription + 2 * r + 1; }

// The grid column (0-2) of a field, -1 for the subject; `first` is the
// page's first column field.
int ColumnOfField(int field, int first);
// The field's number relative to column 1 (e = field - 30 k).
int ColumnRelative(int field, int first);

// The tables over the module's report copy, which they point into.
std::vector<GridField> Page1Fields(ReportView report);
std::vector<GridField> Page2Fields(ReportView report);

// Column k's extra adjustment as page 2 shows it, on row 3 above the
// room count adjustment (it is no field of the table).
GridField ExtraAdjustmentField(ReportView report, int k);

// The subject field of the same row as comparable field e (relative), or -1.
int Page1SubjectPair(int e);
int Page2SubjectPair(int e);

}  // namespace zeb
