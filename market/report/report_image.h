// The parent's appraisal report: one fixed record of 8742 bytes whose fields
// are NUL-terminated texts at fixed offsets (numbers and dates held as the
// user typed them). The views here read and write single fields; the field
// constants are in report_fields.h and grid_fields.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zeb {

constexpr size_t kReportSize = 8742;

// A text field: its offset, its size (the bytes it owns, up to the next
// field) and its width (the characters a module lets the user type, at most
// size - 1 so that the NUL always fits).
struct ReportField {
  uint16_t offset;
  uint16_t size;
  uint16_t width;
};

// Read access to a report image held elsewhere (the caller's buffer or a
// mapped file, which must outlive the view).
class ConstReportView {
 public:
  explicit ConstReportView(std::span<const uint8_t, kReportSize> bytes) : bytes_(bytes.data()) {}

  // The field's text up to its NUL; a field without a NUL in its size gives
  // the whole size, so a damaged image never reads into the next field.
  std::string_view Text(ReportField field) const;
  // The text at any offset up to its NUL or the end of the image; empty for
  // an offset outside the image. For fields whose width is the parent's.
  std::string_view TextAt(size_t offset) const;
  // A check box holds its mark character or is empty; a blank counts as empty.
  bool Checked(ReportField box) const;

  std::span<const uint8_t, kReportSize> Bytes() const {
    return std::span<const uint8_t, kReportSize>(bytes_, kReportSize);
  }

 private:
  const uint8_t* bytes_;
};

// Read and write access. Writes never leave a field's size.
class ReportView : public ConstReportView {
 public:
  explicit ReportView(std::span<uint8_t, kReportSize> bytes)
      : ConstReportView(bytes), bytes_(bytes.data()) {}

  // Stores `text` cut to the field's width, then the NUL, and zeroes the
  // rest of the field's size.
  void SetText(ReportField field, std::string_view text) const;
  // Stores the mark character, or empties the box when `mark` is 0.
  void SetCheck(ReportField box, char mark) const;
  // Zeroes `size` bytes from `offset` (cut at the end of the image).
  void Clear(size_t offset, size_t size) const;

  std::span<uint8_t, kReportSize> MutableBytes() const {
    return std::span<uint8_t, kReportSize>(bytes_, kReportSize);
  }

 private:
  uint8_t* bytes_;
};

// A report image owned by value, as the market-data module's copy is.
class ReportBuffer {
 public:
  ReportBuffer() { bytes_.fill(0); }
  ReportView View() { return ReportView(bytes_); }
  ConstReportView View() const { return ConstReportView(bytes_); }
  std::span<uint8_t, kReportSize> Bytes() { return bytes_; }
  std::span<const uint8_t, kReportSize> Bytes() const { return bytes_; }

 private:
  std::array<uint8_t, kReportSize> bytes_;
};

}  // namespace zeb
