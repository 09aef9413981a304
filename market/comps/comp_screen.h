// The comp screen: the one layout on which a comp record is shown and
// edited (labels, 54 fields, the price per square foot).
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/screen/form_loop.h"
#include "market/comps/comp_record.h"
#include "platform/console/key_codes.h"

namespace zeb::comps {

constexpr int kCompScreenFields = 54;  // the last, the modified date, is never edited
constexpr int kCompEditFields = 53;

enum CompScreenField {
  kFieldId = 0, kFieldDirection = 19, kFieldSalesPrice = 21, kFieldLivingArea = 22,
  kFieldModified = 53
};

struct CompField {
  uint16_t offset;  // in the record
  FieldDescriptor where;
};
extern const CompField kCompFields[kCompScreenFields];

// Clears the screen and draws the labels in `TitleAttr`.
void DrawCompLabels();
// Shows the 54 fields in `FieldAttr` and the price per square foot.
void ShowCompFields(const CompRecord& record);
void ShowCompField(const CompRecord& record, int field);
void ShowPricePerFoot(const CompRecord& record);

// Whether field `field` of `record` is a number below 0 (no number field of
// a comp can be negative).
bool HoldsNegativeNumber(const CompRecord& record, int field);

// Edits field `field` of `record` in `InputAttr`; returns the ending key.
Key EditCompField(CompRecord& record, int field, std::string_view exit_keys);

}  // namespace zeb::comps
