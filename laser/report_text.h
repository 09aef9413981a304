// Reading the report image: the NUL-terminated text at a byte offset.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zeb {

// The report image is this long; the module only reads it.
inline constexpr size_t kReportImageSize = 8742;

// The text at `offset` up to its NUL or the end of `report`; empty when the
// offset is outside it.
std::string ReportText(std::span<const uint8_t> report, int64_t offset);

}  // namespace zeb
