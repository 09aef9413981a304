// The section screen and the keys of its field edits.
#include "comments/section_screen.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "comments/clipboard_menu.h"
#include "comments/save_comments.h"
#include "comments/short_comment.h"
#include "kit/screen/field_editor.h"
#include "kit/screen/format_field.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/comment_print.h"
#include "kit/services/comment_retrieve.h"
#include "kit/services/comment_store.h"

namespace zeb {
namespace {

// Each of the 80 by 25 screen cells takes two bytes, the character and its attribute.
constexpr int kMessageRow = 23, kKeyLineRow = 24, kScreenCells = 80 * 25 * 2;

void ShowKeyLine() {
  ClearLine(kKeyLineRow, settings().FieldAttr);
  PutText(kKeyLineRow, 0, settings().FieldAttr, kCommentKeyLine);
}

// A field of 13 characters or fewer has no library even when it carries a code.
bool HasLibrary(const CommentField& field) {
  return field.library_code != 0 && field.width > 13 && field.library_code >= 200;
}

// The comment library keys: F3 retrieves, F4 prints, Alt-F3 to Alt-F8
// store; F5 ends the edit. Returns whether the key ends the edit.
bool LibraryKey(CommentSession& session, const CommentField& field, Key key) {
  // Codes 200 to 202 give slots 1 to 3.
  const int slot = field.library_code - 199;
  if (key == kF5) return true;
  if (key == kF3) {
    RetrieveComments(*field.text, field.width, session.page, slot, field.width);
  } else if (key == kF4) {
    PrintComments(0, session.page, slot);
    // Printing and storing put the cursor back at the start; after F3 it stays where the retrieval
    // left it, so typing can go on from there.
    settings().CursorOffset = 0;
  } else if (key >= AltFunctionKey(3) && key <= AltFunctionKey(8)) {
    StoreComment(session.page, slot, field.width, *field.text);
    settings().CursorOffset = 0;
  } else if (key != kF7 && key != kF8) {
    return false;
  }
  ShowKeyLine();
  return false;
}

// F3 to F8 but F6, which ends the edit with or without a library.
bool IsLibraryKey(Key key) {
  return (key >= kF3 && key <= kF8 && key != kF6) ||
         (key >= AltFunctionKey(3) && key <= AltFunctionKey(8));
}

// Shift-F1 to Shift-F10, Ctrl-F1 and Ctrl-F2 choose pages 1 to 12; 0 for
// other keys.
int ChosenPage(Key key) {
  // Function key codes lie 0x100 apart, so Shift-F3 gives 0x200 / 0x100 + 1 = 3.
  if (key >= ShiftFunctionKey(1) && key <= ShiftFunctionKey(10))
    return (key - ShiftFunctionKey(1)) / 0x100 + 1;
  if (key == CtrlFunctionKey(1)) return 11;
  if (key == CtrlFunctionKey(2)) return 12;
  return 0;
}

// Acts on a key the line editor returned; true when it ends the field edit.
bool ActOnKey(CommentSession& session, const CommentField& field, Key key) {
  Settings& s = settings();
  std::string& text = *field.text;
  // Without a library these keys are swallowed here and the edit goes on; they do not reach the
  // switch below.
  if (IsLibraryKey(key)) return HasLibrary(field) && LibraryKey(session, field, key);
  if (const int page = ChosenPage(key); page != 0) {
    session.page = page;
    // The code only ends the screen, even for a lower page; EditSection compares `page` with the
    // section's own to choose the direction.
    session.field = kNextSection;
    return true;
  }
  switch (key) {
    case 0:
    case kEnter:
    case kUp:
    // Up and Down both count up, because with two texts on the screen either direction leads to
    // the other one.
    case kDown: ++session.field; return true;
    case kF9: --session.field; return true;
    case kF2:
    case kF6:
    // The field number stays as it is, which tells EditSection that no move was asked for.
    case kF10: return true;
    case kHome: session.field = kFirstFieldCode; return true;
    case kEnd: session.field = kLastFieldCode; return true;
    case kPgUp:
      session.field = kPreviousSection;
      --session.page;
      return true;
    case kPgDn:
      session.field = kNextSection;
      ++session.page;
      return true;
    case kEsc: session.field = kLeaveModule; return true;
    case kBackspace: session.field = 0; return true;  // the Left target
    case kTab: s.CursorOffset = NextWordStart(text, s.CursorOffset); return false;
    case kShiftTab: s.CursorOffset = PreviousWordStart(text, s.CursorOffset); return false;
    case kCtrlEnd: CutAtCursor(text); return false;
    default:
      // Saving does not end the edit; the line editor is entered again at the current cursor.
      if (key == AltFunctionKey(10)) SaveExtendedComments(session);
      return false;
  }
}

// The line editor keeps at most the field's width of a text. A longer one
// (stored when the cost-approach layout gave the section more room) keeps
// the part past the width after the edited part, so that none of it is lost.
Key EditKeepingTail(CommentSession& session, const CommentField& field) {
  std::string& text = *field.text;
  const uint8_t attr = settings().InputAttr;
  if (int(text.size()) <= field.width)
    return EditLineNoticingFull(text, field.row, field.col, field.width, attr);
  const std::string tail = text.substr(size_t(field.width));
  text.resize(size_t(field.width));
  session.held_tail = {&text, &tail};  // a hang-up meanwhile keeps it too
  const Key key = EditLineNoticingFull(text, field.row, field.col, field.width, attr);
  session.held_tail = {};
  text += tail;
  return key;
}

// The section's texts drawn off screen and copied onto it at once.
void DrawSection(CommentSession& session, const std::string& short_text) {
  const Settings& s = settings();
  const SectionLayout& layout = session.Layout();
  std::array<uint8_t, kScreenCells> image;
  FillCellBuffer(image, s.TitleAttr);
  PutTextInBuffer(image, 0, 0, s.FieldAttr,
                  FormatField(short_text, layout.report_length, kLeftText, char(s.FillChar)));
  PutTextInBuffer(image, layout.text_row - 1, 0, s.TitleAttr, session.Section().heading);
  PutTextInBuffer(image, layout.text_row, 0, s.InputAttr,
                  FormatField(session.Extended(), layout.text_width, kLeftText, ' '));
  ScrollRect(0, 0, 24, 79, s.TitleAttr, 0, false);
  RestoreRect(image, 0, 0, 24, 80);
  // Written after the image is copied, which would otherwise cover row 23.
  if (int(session.Extended().size()) > layout.text_width)
    PutText(kMessageRow, 0, s.FieldAttr,
            "Only the first " + std::to_string(layout.text_width) +
                " characters of this comment are shown; the rest is kept and printed.");
}

}  // namespace

CommentField ExtendedField(CommentSession& session) {
  const SectionLayout& layout = session.Layout();
  // Points into the session, so edits change the stored extended text at once, unlike the short
  // text, which EditSection edits as a copy.
  return {&session.Extended(), layout.text_row, 0, layout.text_width,
          LibraryCode(session.Section())};
}

Key EditCommentField(CommentSession& session, const CommentField& field, int cursor,
                     bool field_full) {
  Settings& s = settings();
  s.CursorOffset = cursor;
  ShowKeyLine();
  if (field_full) ShowFieldFull();
  const int start_field = session.field;
  Key key;
  do {
    if (s.CursorOffset >= field.width) s.CursorOffset = field.width - 1;
    key = EditKeepingTail(session, field);
  } while (!ActOnKey(session, field, key));
  if (session.field == start_field + 1)
    ShowField(*field.text, field.row, field.col, field.width, s.FieldAttr);
  return key;
}

void EditSection(CommentSession& session) {
  const CommentSection& section = session.Section();
  const SectionLayout& layout = session.Layout();
  std::string opened = OpenShortComment(session);
  std::string short_text = opened.substr(0, size_t(std::max(layout.report_length, 0)));
  if (session.kept_short && session.kept_short->section == session.section) {
    opened = session.kept_short->opened;
    short_text = session.kept_short->text;
    session.kept_short.reset();
  }
  session.short_text = &short_text;
  session.short_opened = &opened;
  const CommentField short_field{&short_text, 0, 0, layout.report_length, LibraryCode(section)};
  const CommentField extended_field = ExtendedField(session);

  DrawSection(session, short_text);
  const int start_page = section.page;
  session.page = start_page;
  bool in_extended = true;
  bool pasted_full = false;  // the last paste found no room for all of it
  do {
    session.field = section.field;
    if (in_extended) {
      Key key = EditCommentField(session, extended_field, 0, std::exchange(pasted_full, false));
      while (session.field == section.field && key != kF2)
        key = EditCommentField(session, extended_field, settings().CursorOffset);
      if (key == kF2) pasted_full = ClipboardMenu(session, *extended_field.text, extended_field.width);
      ClearLine(kMessageRow, settings().TitleAttr);
    } else {
      const Key key = EditCommentField(session, short_field, 0, std::exchange(pasted_full, false));
      if (key == kF2) pasted_full = ClipboardMenu(session, short_text, short_field.width);
    }
    if (session.field == section.field + 1 || session.field == section.field - 1)
      in_extended = !in_extended;
  } while (session.field < kPreviousSection);

  CloseShortComment(session, opened, short_text);
  session.short_text = nullptr;
  session.short_opened = nullptr;
  if (session.page == start_page + 1) ++session.section;
  if (session.page == start_page - 1) --session.section;
}

}  // namespace zeb
