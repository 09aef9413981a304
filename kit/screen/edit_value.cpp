// Format and edit calls routed to the kind of value a field holds.
#include "kit/screen/edit_value.h"

#include <algorithm>

#include "kit/screen/edit_field.h"
#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

// The result is a view into the record's own bytes, so it is good only while they stay unchanged.
std::string_view BytesText(std::span<uint8_t> bytes) {
  return UpToNul({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// Joins the lambdas' call operators into one overload set, from which std::visit picks by type:
// the byte span has its own handler and the pointer kinds share the generic one.
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

std::string FieldValue::Format(int width, FieldType type, char fill) const {
  return std::visit(
      Overloaded{[&](std::span<uint8_t> bytes) { return FormatField(BytesText(bytes), width, type, fill); },
                 [&](const auto* value) { return FormatField(*value, width, type, fill); }},
      target_);
}

// Const although it changes the value: what stays the same is which storage is referred to.
Key FieldValue::Edit(int row, int col, int width, uint8_t attr, FieldType type,
                     bool stay_on_back, std::string_view exit_keys) const {
  return std::visit(
      Overloaded{
          [&](std::span<uint8_t> bytes) {
            // Edited as a copy, because the text may grow beyond the bytes while it is typed.
            std::string text(BytesText(bytes));
            const Key key = EditField(text, row, col, width, attr, type, stay_on_back, exit_keys);
            const size_t kept = std::min(text.size(), bytes.size());
            std::copy_n(text.begin(), kept, bytes.begin());
            // Clears what a longer old text left: "abc" in six bytes is followed by three NULs. A
            // text that fills the bytes gets no NUL.
            std::fill(bytes.begin() + kept, bytes.end(), uint8_t(0));
            return key;
          },
          [&](auto* value) {
            return EditField(*value, row, col, width, attr, type, stay_on_back, exit_keys);
          }},
      target_);
}

}  // namespace zeb
