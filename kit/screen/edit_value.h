// Where the value of a screen field lives: a reference to the caller's
// text, integer, real or date, or a NUL-terminated text inside a byte
// record (a report image or a comp record field). The referenced storage
// must outlive the FieldValue; it is read and written only through Format
// and Edit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "kit/screen/dates.h"
#include "kit/screen/format_field.h"
#include "platform/console/key_codes.h"

namespace zeb {

class FieldValue {
 public:
  FieldValue(std::string& text) : target_(&text) {}
  // The text is the bytes up to the first NUL (all of them without one);
  // an edit writes it back cut to the size of the field and NUL-filled.
  FieldValue(std::span<uint8_t> bytes) : target_(bytes) {}
  FieldValue(int16_t& value) : target_(&value) {}
  FieldValue(int32_t& value) : target_(&value) {}
  FieldValue(float& value) : target_(&value) {}
  FieldValue(DateRecord& value) : target_(&value) {}

  // FormatField of the value.
  std::string Format(int width, FieldType type, char fill) const;
  // EditField of the value; returns the ending key.
  Key Edit(int row, int col, int width, uint8_t attr, FieldType type, bool stay_on_back,
           std::string_view exit_keys) const;

 private:
  std::variant<std::string*, std::span<uint8_t>, int16_t*, int32_t*, float*, DateRecord*> target_;
};

}  // namespace zeb
