// One field of a market page: where it stands and how it is edited (the
// kit's FieldDescriptor, whose last byte is the phrase number here), and
// the bytes of its value in the module's report copy or in one of its
// texts. The bytes must outlive the field.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kit/screen/form_loop.h"
#include "market/cell_check.h"
#include "market/report/report_image.h"

namespace zeb {

struct GridField {
  FieldDescriptor d;
  std::span<uint8_t> value;  // the field's size: its width and the NUL at least
  CellCheck check = CellCheck::kNone;  // what the field must hold to be kept without a word
};

// The value up to its NUL.
std::string_view FieldText(const GridField& field);
// Stores `text` cut to the field's width and its room, NUL-filled.
void SetFieldText(const GridField& field, std::string_view text);
// The bytes of a report field in `report`.
std::span<uint8_t> ReportBytes(ReportView report, ReportField field);

// FormatField of the value in its width and type, with `FillChar`.
std::string FormattedField(const GridField& field);
// Shows the field at its place in `attr`.
void ShowGridField(const GridField& field, uint8_t attr);
// The same into an off-screen page image.
void PutGridField(std::span<uint8_t> image, const GridField& field, uint8_t attr);

}  // namespace zeb
