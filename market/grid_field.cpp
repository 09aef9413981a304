// Reading, writing and showing the value of a market page field.
#include "market/grid_field.h"

#include <algorithm>
#include <cstring>

#include "kit/screen/field_editor.h"
#include "kit/screen/format_field.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb {

// Moves a field's value between its NUL-terminated bytes and text, and shows it formatted on the
// screen or in a page image. Reading gives a view onto the bytes, so it changes with them. A value
// without a NUL is read to its end.
std::string_view FieldText(const GridField& field) {
  std::string_view all(reinterpret_cast<const char*>(field.value.data()), field.value.size());
  return all.substr(0, all.find('\0'));
}

void SetFieldText(const GridField& field, std::string_view text) {
  if (field.value.empty()) return;
  // One byte stays for the NUL: width 11 in 8 bytes leaves room for 7. text must not overlap the
  // value, since memcpy copies it.
  const size_t room = std::min<size_t>(field.d.width, field.value.size() - 1);
  const size_t n = std::min(room, text.size());
  std::memcpy(field.value.data(), text.data(), n);
  std::fill(field.value.begin() + n, field.value.end(), 0);
}

std::span<uint8_t> ReportBytes(ReportView report, ReportField field) {
  return report.MutableBytes().subspan(field.offset, field.size);
}

std::string FormattedField(const GridField& field) {
  return FormatField(FieldText(field), field.d.width, field.d.type, char(settings().FillChar));
}

void ShowGridField(const GridField& field, uint8_t attr) {
  ShowField(FormattedField(field), field.d.row, field.d.col, field.d.width, attr);
}

void PutGridField(std::span<uint8_t> image, const GridField& field, uint8_t attr) {
  PutTextInBuffer(image, field.d.row, field.d.col, attr, FormattedField(field));
}

}  // namespace zeb
