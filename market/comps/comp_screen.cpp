/*
 * Shows a comp record on a text screen and edits it field by field, from one table that ties each
 * place in the record to a place on the screen. Showing and editing both go through WithValue,
 * which reads the field in its stored type and passes it to a function. Labels have their own
 * table and must be drawn first, because drawing them clears the screen. The price per square foot
 * is computed and stands outside the field table.
 */
#include "market/comps/comp_screen.h"

#include "kit/screen/edit_value.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb::comps {

// After the offset come row, column, width, the fields reached by Up, Down, Left and Right, and
// the type. The links are indexes into this table, and Enter and the kField constants rely on its
// order too, so moving a row means renumbering them. Left and Right form rings: from Map, field 1,
// Right goes to 24, then 25, then back to 1. No link leads to the last row, 53.
const CompField kCompFields[kCompScreenFields] = {
    {52, {2, 5, 11, 16, 1, 23, 23, kTrimmedText}},
    {64, {3, 5, 22, 0, 2, 25, 24, kTrimmedText}},
    {87, {4, 7, 20, 1, 3, 27, 26, kLeftText}},
    {136, {5, 7, 9, 2, 4, 28, 28, kLeftText}},
    {18, {6, 7, 8, 3, 5, 29, 29, kRealNumber3}},
    {409, {7, 7, 5, 4, 6, 30, 30, kLeftText}},
    {8, {8, 7, 4, 5, 9, 31, 7, kInteger16}},
    {146, {8, 16, 1, 5, 9, 6, 8, kLeftText}},
    {148, {8, 26, 1, 5, 9, 7, 31, kLeftText}},
    {415, {9, 0, 27, 6, 10, 32, 32, kLeftText}},
    {443, {10, 0, 27, 9, 11, 33, 33, kLeftText}},
    {471, {11, 0, 27, 10, 12, 36, 34, kLeftText}},
    {499, {12, 0, 27, 11, 13, 38, 37, kLeftText}},
    {527, {13, 0, 27, 12, 14, 39, 39, kLeftText}},
    {134, {14, 7, 1, 13, 16, 40, 15, kLeftText}},
    {150, {14, 21, 1, 13, 17, 14, 40, kLeftText}},
    {152, {15, 7, 9, 14, 0, 41, 17, kLeftText}},
    {42, {15, 21, 4, 15, 0, 16, 41, kInteger32}},
    {14, {0, 42, 6, 51, 21, 20, 19, kInteger32}},
    {132, {0, 49, 1, 51, 21, 18, 20, kLeftText}},
    {108, {0, 51, 23, 52, 22, 19, 18, kLeftText}},
    {10, {1, 42, 8, 18, 23, 22, 22, kNumber32}},
    {0, {1, 56, 5, 20, 23, 21, 21, kNumber16}},
    {162, {2, 42, 20, 21, 24, 0, 0, kLeftText}},
    {26, {3, 42, 8, 23, 26, 1, 25, kDateRecord}},
    {30, {3, 62, 8, 23, 27, 24, 1, kDateRecord}},
    {188, {4, 42, 11, 24, 28, 2, 27, kLeftText}},
    {201, {4, 55, 11, 25, 28, 26, 2, kLeftText}},
    {555, {5, 42, 11, 26, 29, 3, 3, kLeftText}},
    {214, {6, 42, 11, 28, 30, 4, 4, kLeftText}},
    {227, {7, 42, 11, 29, 31, 5, 5, kLeftText}},
    {568, {8, 42, 11, 30, 32, 8, 6, kLeftText}},
    {240, {9, 42, 11, 31, 33, 9, 9, kLeftText}},
    {253, {10, 42, 11, 32, 34, 10, 10, kLeftText}},
    {2, {11, 34, 2, 33, 37, 11, 35, kInteger16}},
    {4, {11, 51, 2, 33, 37, 34, 36, kInteger16}},
    {183, {11, 61, 4, 33, 38, 35, 11, kLeftText}},
    {266, {12, 42, 11, 34, 39, 12, 38, kLeftText}},
    {279, {12, 55, 11, 36, 39, 37, 12, kLeftText}},
    {581, {13, 42, 11, 37, 40, 13, 13, kLeftText}},
    {292, {14, 42, 11, 39, 41, 15, 14, kLeftText}},
    {305, {15, 42, 11, 40, 42, 17, 16, kLeftText}},
    {318, {16, 42, 11, 41, 44, 43, 43, kLeftText}},
    {331, {16, 55, 11, 41, 45, 42, 42, kLeftText}},
    {344, {17, 42, 11, 42, 46, 45, 45, kLeftText}},
    {357, {17, 55, 11, 43, 46, 44, 44, kLeftText}},
    {370, {18, 42, 11, 44, 47, 46, 46, kLeftText}},
    {383, {19, 42, 11, 46, 49, 48, 48, kLeftText}},
    {396, {19, 55, 11, 46, 50, 47, 47, kLeftText}},
    {594, {20, 42, 11, 47, 51, 50, 50, kLeftText}},
    {607, {20, 55, 11, 48, 52, 49, 49, kLeftText}},
    {22, {21, 42, 6, 49, 18, 52, 52, kRealNumber2}},
    {620, {21, 69, 1, 50, 20, 51, 51, kLeftText}},
    {34, {16, 9, 8, 0, 0, 0, 0, kDateRecord}},
};

namespace {

struct Label {
  int row, col;
  const char* text;
};

// Underscores hold the room a field later covers, so a label and its table row must move together:
// in the Size label they start at column 7 and take 8 columns, exactly as field 4 does.
constexpr Label kLabels[] = {
    {2, 0, "ID"}, {3, 0, "Map"}, {4, 0, "Neigh"}, {5, 0, "Lot #"},
    {6, 0, "Size   ____.___ acres"}, {7, 0, "Type"}, {8, 0, "Yr Blt ____ New _ Remodel"},
    {14, 0, "Status _     Private"}, {15, 0, "File # _________  by"}, {16, 0, "Modified"},
    {17, 0, "Total ___  Current"}, {18, 4, "    Address"}, {19, 0, "4."}, {20, 0, "5."},
    {21, 0, "6."}, {0, 26, "  Address"},
    {1, 28, "Sales Price   ________ Area _____  $/SF"}, {2, 28, "Data Source"},
    {3, 28, "Contract Dt.  __/__/__     Closed"}, {4, 28, "Financing"}, {5, 28, "Location"},
    {6, 28, "Site/View"}, {7, 28, "Design"}, {8, 28, "Quality"}, {9, 28, "Age"},
    {10, 28, "Condition"}, {11, 28, "Rooms __      Bedrooms __  Baths"}, {12, 28, "Basement"},
    {13, 28, "Utility"}, {14, 28, "Heat/Cool"}, {15, 28, "Garage/Carprt"},
    {16, 28, "Porches/Patio"}, {17, 28, "Spec Energy"}, {18, 28, "Fireplace"},
    {19, 28, "Other"}, {20, 28, "Common Elmnts"},
    {21, 28, "Assesment                  Leasehold/Fee"},
};

bool IsText(FieldType type) { return type == kTrimmedText || type == kLeftText; }
bool IsShort(FieldType type) { return type == kInteger16 || type == kNumber16; }
bool IsLong(FieldType type) { return type == kInteger32 || type == kNumber32; }

// The field's value in a typed copy, edited or shown, then stored back.
template <typename Use>
auto WithValue(CompRecord& r, int field, Use use) {
  // Whatever is not text, 16-bit, 32-bit or a date falls through to float, so a type stored in
  // another form needs its own branch before that.
  const CompField& f = kCompFields[field];
  const FieldType type = f.where.type;
  if (IsText(type)) {
    // Text is worked on in the record's own room, so this branch has nothing to store back.
    return use(FieldValue(r.Room(CompText{f.offset, f.where.width})));
  }
  if (IsShort(type)) {
    int16_t v = r.I16(f.offset);
    // An edit changes `v` through the FieldValue, so the store must follow the call; the result is
    // held meanwhile.
    auto result = use(FieldValue(v));
    r.SetI16(f.offset, v);
    return result;
  }
  if (IsLong(type)) {
    int32_t v = r.I32(f.offset);
    auto result = use(FieldValue(v));
    r.SetI32(f.offset, v);
    return result;
  }
  if (type == kDateRecord) {
    DateRecord v = r.Date(f.offset);
    auto result = use(FieldValue(v));
    r.SetDate(f.offset, v);
    return result;
  }
  float v = r.F32(f.offset);
  auto result = use(FieldValue(v));
  r.SetF32(f.offset, v);
  return result;
}

}  // namespace

bool HoldsNegativeNumber(const CompRecord& r, int field) {
  const CompField& f = kCompFields[field];
  const FieldType type = f.where.type;
  if (IsShort(type)) return r.I16(f.offset) < 0;
  if (IsLong(type)) return r.I32(f.offset) < 0;
  // Relies on the enumerators of each real family being consecutive.
  if ((type >= kReal0 && type <= kReal3) || (type >= kRealNumber0 && type <= kRealNumber3))
    return r.F32(f.offset) < 0;
  return false;
}

void DrawCompLabels() {
  ScrollRect(0, 0, 24, 79, settings().TitleAttr, 0, false);
  for (const Label& l : kLabels) PutText(l.row, l.col, settings().TitleAttr, l.text);
}

void ShowCompField(const CompRecord& record, int field) {
  const FieldDescriptor& d = kCompFields[field].where;
  // WithValue stores numbers and dates back even when they are only shown; this copy takes those
  // writes instead of the caller's const record.
  CompRecord r = record;
  const std::string shown = WithValue(r, field, [&](const FieldValue& v) {
    return v.Format(d.width, d.type, char(settings().FillChar));
  });
  PutText(d.row, d.col, settings().FieldAttr, shown);
}

void ShowPricePerFoot(const CompRecord& record) {
  // Column 68 leaves one blank after the $/SF label, which fills columns 63 to 66.
  PutText(1, 68, settings().FieldAttr,
          FormatField(record.PricePerFoot(), 6, kRealNumber2, char(settings().FillChar)));
}

void ShowCompFields(const CompRecord& record) {
  for (int i = 0; i < kCompScreenFields; ++i) ShowCompField(record, i);
  ShowPricePerFoot(record);
}

Key EditCompField(CompRecord& record, int field, std::string_view exit_keys) {
  const FieldDescriptor& d = kCompFields[field].where;
  // When the ending key is returned, a typed number or date is already in the record: a caller
  // that may refuse it must keep a copy from before.
  return WithValue(record, field, [&](const FieldValue& v) {
    return v.Edit(d.row, d.col, d.width, settings().InputAttr, d.type, false, exit_keys);
  });
}

}  // namespace zeb::comps
