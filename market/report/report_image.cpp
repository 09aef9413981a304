// Field reads stop at the NUL or the field's end; writes cut to the width.
#include "market/report/report_image.h"

#include <algorithm>
#include <cstring>

#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

std::string_view TextIn(const uint8_t* p, size_t room) {
  return UpToNul({reinterpret_cast<const char*>(p), room});
}

// The bytes of `field` that lie inside the image (all of them for the
// field tables; cut for a field built from bad data).
size_t Room(ReportField field) {
  if (field.offset >= kReportSize) return 0;
  return std::min<size_t>(field.size, kReportSize - field.offset);
}

}  // namespace

std::string_view ConstReportView::Text(ReportField field) const {
  return TextIn(bytes_ + std::min<size_t>(field.offset, kReportSize), Room(field));
}

std::string_view ConstReportView::TextAt(size_t offset) const {
  if (offset >= kReportSize) return {};
  return TextIn(bytes_ + offset, kReportSize - offset);
}

bool ConstReportView::Checked(ReportField box) const {
  const std::string_view mark = Text(box);
  return mark.find_first_not_of(' ') != std::string_view::npos;
}

void ReportView::SetText(ReportField field, std::string_view text) const {
  const size_t room = Room(field);
  if (room == 0) return;
  const size_t n = std::min({text.size(), size_t(field.width), room - 1});
  uint8_t* p = bytes_ + field.offset;
  if (n > 0) std::memcpy(p, text.data(), n);
  std::memset(p + n, 0, room - n);
}

void ReportView::SetCheck(ReportField box, char mark) const {
  SetText(box, mark == 0 ? std::string_view() : std::string_view(&mark, 1));
}

void ReportView::Clear(size_t offset, size_t size) const {
  if (offset >= kReportSize) return;
  std::memset(bytes_ + offset, 0, std::min(size, kReportSize - offset));
}

}  // namespace zeb
