// The loop every data-entry screen runs over its field table: show all
// fields, edit the current one, check it, show it again, and let the ending
// key pick the next field or leave the loop.
//
// A screen keeps a constexpr table of FieldDescriptors (its field indices
// as an enum in its header) and, one per field in the same order, the
// FieldValues that say where each value lives:
//
//   constexpr FieldDescriptor kFields[kFieldCount] = {
//       // row col wid  up      down     left     right    type
//       {  2,  17, 11,  kDelay, kInit,   kName,   kName,   kLeftText},
//       ...};
//   const FieldValue values[kFieldCount] = {setup.name, setup.init, ...};
//   FormLoop form(kFields, values, {kF2});   // shows every field
//   switch (form.Run(Check)) { case kF2: ...; case kEsc: ... }
//
// or, for screens with commands of their own, a loop of EditCurrent and a
// `switch` on its key that ends in Move(key).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "kit/screen/edit_value.h"
#include "kit/screen/format_field.h"
#include "platform/console/key_codes.h"

namespace zeb {

// One field of a screen. The four targets are the indices that Up, Down,
// Left and Right go to; an index beyond the table means field 0.
struct FieldDescriptor {
  uint8_t row = 0;
  uint8_t col = 0;
  uint16_t width = 0;
  uint8_t up = 0;
  uint8_t down = 0;
  uint8_t left = 0;
  uint8_t right = 0;
  FieldType type = kLeftText;
  uint8_t phrase = 0;  // the field's phrase list of the modules, 0 = none
};

class FormLoop {
 public:
  // Runs after each edit of `field`, which ended with `key`. It may change
  // the value or `CursorOffset`; false edits the field again at once (the
  // key is not acted on).
  using Check = std::function<bool(int field, Key key)>;

  // Shows every field in `FieldAttr` and starts at field 0 with
  // `CursorOffset` and `RecordChanged` clear. `fields` and `values` (one
  // value per field; fields beyond the values are left out) must outlive
  // the loop. `screen_keys` are the extended keys the screen acts on: they
  // end an edit and Run.
  FormLoop(std::span<const FieldDescriptor> fields, std::span<const FieldValue> values,
           std::initializer_list<Key> screen_keys = {});

  int Current() const { return current_; }
  // Makes `field` current; one beyond the table gives field 0.
  void SetCurrent(int field);

  // Edits the current field in `InputAttr` until `check` accepts it, shows
  // it again in `FieldAttr` and returns the ending key. With no fields it
  // answers Esc at once.
  Key EditCurrent(const Check& check = nullptr);

  // Enter goes to the next field (after the last to field 0), the arrows to
  // the current field's targets, each with the cursor at 0; other keys stay.
  void Move(Key key);

  // EditCurrent and Move until Esc or a screen key, which it returns.
  Key Run(const Check& check = nullptr);

  // Shows one field, or every field, with FormatField in `FieldAttr`.
  void Show(int field) const;
  void ShowAll() const;

 private:
  bool IsScreenKey(Key key) const;

  std::span<const FieldDescriptor> fields_;
  std::span<const FieldValue> values_;
  std::vector<Key> screen_keys_;
  std::string exit_keys_;  // scan codes for the field editor: the arrows and the screen keys
  int current_ = 0;
};

}  // namespace zeb
