/*
 * Runs the editing of one comp: each turn edits a field, checks and redraws it, then picks the
 * next field from the key. Leaving the ID field can fetch another comp or store a new one,
 * replacing the whole record under edit. The EditChanged and RecordChanged settings carry what was
 * typed between the field editor, these steps and the closing save question.
 */
#include "market/comps/edit_comp.h"

#include <algorithm>
#include <cctype>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "market/comps/comp_screen.h"

namespace zeb::comps {
namespace {

// Each character's code is the scan code of a key that ends a field: H, P, K and M are the cursor
// keys, ; to D are F1 to F10.
constexpr std::string_view kEditKeys = "HPKM;<=>?@ABCD";

int Target(int field, Key key) {
  const FieldDescriptor& d = kCompFields[field].where;
  switch (key) {
    // Enter follows the table's order and wraps from field 52 to 0.
    case kEnter: return field + 1 < kCompEditFields ? field + 1 : 0;
    case kUp: return d.up;
    case kDown: return d.down;
    case kLeft: case kCtrlLeft: return d.left;
    case kRight: case kCtrlRight: return d.right;
    default: return field;
  }
}

// The ID field's meaning: fetch the comp typed, or store a new one.
void AfterIdEdit(CompFile& comp, bool& changed) {
  CompRecord& r = comp.record;
  size_t length = kCompSize;
  if (Trim(r.Text(kId)).empty()) {
    // The save stands left of the || so that it still runs when `changed` is already true.
    changed = SaveComp(comp, length) == kOk || changed;
    NormalizeComp(r, length);
  } else if (settings().EditChanged) {
    const std::string key = RightJustifyNumber(r.Text(kId), kId.width);
    LoadCompById(comp, key);
    // An empty ID after the load means no such comp was found, so the typed ID starts a new, blank
    // one.
    if (Trim(r.Text(kId)).empty()) {
      r.Clear();
      r.SetText(kId, key);
      const Status s = ValidateAndSaveComp(comp, length);
      changed = s == kOk || changed;
      NormalizeComp(r, length);
      // Another station stored that ID meanwhile: its comp is shown.
      if (s == kDuplicateKey) LoadCompById(comp, key);
    }
  }
  settings().EditChanged = false;
  settings().RecordChanged = false;
  ShowCompFields(r);
}

}  // namespace

Key EditComp(CompFile& comp, std::string_view exit_keys, bool& changed) {
  CompRecord& r = comp.record;
  NormalizeComp(r, kCompSize);
  ShowCompFields(r);
  int field = 0;
  changed = false;
  settings().CursorOffset = 0;
  Key key;
  for (;;) {
    settings().EditChanged = false;
    const int width = kCompFields[field].where.width;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    settings().CursorOffset = std::clamp(settings().CursorOffset, 0, std::max(width - 1, 0));
    const CompRecord before = r;
    const bool record_changed = settings().RecordChanged;
    key = EditCompField(r, field, kEditKeys);
    // A price, an area, rooms, a site or a year below 0 is refused: the save
    // would store 0 over the comp's figure.
    if (HoldsNegativeNumber(r, field)) {
      // The edit has already stored the number, so both the record and its changed flag are put
      // back; the key is dropped and the same field is edited again.
      r = before;
      settings().RecordChanged = record_changed;
      ShowCompField(r, field);
      ShowMessageLine("A negative number cannot be stored here: type it without the sign.  "
                      "Press any key...",
                      settings().InputAttr);
      continue;
    }
    if (field == kFieldId && key != kEsc) AfterIdEdit(comp, changed);
    if (settings().EditChanged && field == kFieldDirection && !r.Text(kDirection).empty())
      r.SetText(kDirection, std::string(1, char(std::toupper(static_cast<unsigned char>(r.Text(kDirection)[0])))));
    ShowCompField(r, field);
    if (settings().EditChanged && (field == kFieldSalesPrice || field == kFieldLivingArea) &&
        r.LivingArea() > 0)
      ShowPricePerFoot(r);
    if (key == kEsc) break;
    // The caller's exit keys are looked up before Target, so a cursor key among them ends the edit
    // instead of moving.
    if (IsExtended(key) && exit_keys.find(char(ScanCode(key))) != std::string_view::npos) break;
    const int next = Target(field, key);
    if (next != field) settings().CursorOffset = 0;
    field = next < kCompEditFields ? next : 0;
  }
  // F10 returns without the question, leaving RecordChanged set for the caller to see.
  if (key != kF10 && settings().RecordChanged &&
      AskSaveChanges(11, 27, settings().FieldAttr, settings().InputAttr) == 1) {
    size_t length = kCompSize;
    // A refused write (a full disk, say) was shown; the comp counts as unsaved.
    if (ValidateAndSaveComp(comp, length) == kOk) {
      changed = true;
      settings().EditChanged = false;
      settings().RecordChanged = false;
    }
  }
  return key;
}

}  // namespace zeb::comps
