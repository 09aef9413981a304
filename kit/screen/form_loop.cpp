// The navigation loop over a screen's field table.
#include "kit/screen/form_loop.h"

#include <algorithm>

#include "kit/screen/field_editor.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb {

// The field table is cut to the shorter of the two spans, so an index checked against
// fields_.size() is also valid in values_. The other methods rely on this and test that one size
// alone.
FormLoop::FormLoop(std::span<const FieldDescriptor> fields, std::span<const FieldValue> values,
                   std::initializer_list<Key> screen_keys)
    : fields_(fields.first(std::min(fields.size(), values.size()))),
      values_(values),
      screen_keys_(screen_keys),
      exit_keys_("HPKM") {
  for (const Key key : screen_keys_)
    if (IsExtended(key)) exit_keys_ += char(ScanCode(key));
  ShowAll();
  settings().CursorOffset = 0;
  settings().RecordChanged = false;
}

void FormLoop::SetCurrent(int field) {
  current_ = field >= 0 && size_t(field) < fields_.size() ? field : 0;
}

Key FormLoop::EditCurrent(const Check& check) {
  if (fields_.empty()) return kEsc;
  const FieldDescriptor& field = fields_[current_];
  for (;;) {
    // The offset may come from another field or from a check: 40 in a field of width 3 becomes 2,
    // and a width of 0 gives 0.
    settings().CursorOffset = std::clamp(settings().CursorOffset, 0, std::max(field.width - 1, 0));
    settings().EditChanged = false;
    const Key key = values_[current_].Edit(field.row, field.col, field.width,
                                           settings().InputAttr, field.type, false, exit_keys_);
    // The check runs before Show, so a value it changes appears in the redrawn field. A refused
    // edit is redrawn too before the next pass.
    const bool accepted = !check || check(current_, key);
    Show(current_);
    if (accepted) return key;
  }
}

void FormLoop::Move(Key key) {
  if (fields_.empty()) return;
  const FieldDescriptor& field = fields_[current_];
  int next;
  switch (key) {
    case kEnter: next = current_ + 1; break;
    case kUp: next = field.up; break;
    case kDown: next = field.down; break;
    case kLeft: next = field.left; break;
    case kRight: next = field.right; break;
    default: return;
  }
  // With four fields, Enter on index 3 asks for 4, which SetCurrent turns into 0.
  SetCurrent(next);
  settings().CursorOffset = 0;
}

Key FormLoop::Run(const Check& check) {
  for (;;) {
    const Key key = EditCurrent(check);
    // This test comes before Move, so Current still names the field in which the ending key was
    // pressed.
    if (key == kEsc || IsScreenKey(key)) return key;
    Move(key);
  }
}

void FormLoop::Show(int field) const {
  if (field < 0 || size_t(field) >= fields_.size()) return;
  const FieldDescriptor& f = fields_[field];
  const std::string shown = values_[field].Format(f.width, f.type, char(settings().FillChar));
  // The last column used decides: six characters from column 10 end at column 15, which is
  // compared with RightMargin.
  if (f.col + int(shown.size()) - 1 <= settings().RightMargin)
    PutText(f.row, f.col, settings().FieldAttr, shown);
  else
    ShowField(shown, f.row, f.col, f.width, settings().FieldAttr);
}

void FormLoop::ShowAll() const {
  for (size_t i = 0; i < fields_.size(); ++i) Show(int(i));
}

bool FormLoop::IsScreenKey(Key key) const {
  return std::find(screen_keys_.begin(), screen_keys_.end(), key) != screen_keys_.end();
}

}  // namespace zeb
