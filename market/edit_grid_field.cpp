// The keys of EditGridField. The line editor ends on every key it does not
// handle itself; each such key either leaves the field (an index or a
// command in field_command) or acts and edits the same field again.
#include "market/edit_grid_field.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/screen/edit_date.h"
#include "kit/screen/field_editor.h"
#include "kit/screen/format_field.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/comment_print.h"
#include "kit/services/comment_retrieve.h"
#include "kit/services/comment_store.h"
#include "kit/services/init_settings.h"
#include "market/cell_check.h"
#include "market/comp_search.h"
#include "market/page_help.h"
#include "market/report/phrase_table.h"
#include "market/save_question.h"

namespace zeb {
namespace {

// Edits one field of a page and turns the key that ends the line editor into a next step.
// EditGridField builds a FieldEdit whose Run repeats three steps: edit once, store the text in the
// field's bytes, let Act choose between another round and leaving with an index or command in
// session.field_command. Between rounds text_ is the working value and the stored bytes follow it.
// Phrases go through a private copy of their record, and the phrase number decides what row 24
// shows.
constexpr int kMessageRow = 24;
constexpr int kPhraseLabelWidth = 10, kPhraseColumnStep = 13;

// The phrase record of the field being edited, read from the parent's
// table when the field is entered; a store writes the one phrase into the
// table's file and takes the record as it then is.
class PhraseCopy {
 public:
  PhraseCopy(MarketSession& session, const FieldDescriptor& d) : session_(session), d_(d) {
    if (d.phrase == 0 || d.phrase >= kFirstCommentPhrase) return;
    if (auto record = session.phrase_file.ReadRecord(d.phrase, d.width)) bytes_ = std::move(*record);
  }
  bool Available() const { return !bytes_.empty(); }
  PhraseRecord Record() { return PhraseRecord(bytes_, d_.width > kNarrowFieldWidth ? 28 : 14); }
  bool Store(int j, std::string_view text) {
    auto record = session_.phrase_file.StorePhrase(d_.phrase, d_.width, j, text);
    if (!record) return false;
    bytes_ = std::move(*record);
    return true;
  }

 private:
  MarketSession& session_;
  const FieldDescriptor& d_;
  std::vector<uint8_t> bytes_;
};

void ShowPhraseLine(PhraseCopy& phrases) {
  const Settings& s = settings();
  for (int j = 0; j < kPhrasesPerRecord; ++j) {
    // A slot is 13 columns: 3 for the key name and 10 for the phrase. With j = 2 the slot starts
    // at column 26, shows F5 and puts its phrase at 29 to 38.
    const int col = kPhraseColumnStep * j;
    PutText(kMessageRow, col, s.FieldAttr, " F" + std::to_string(3 + j));
    const std::string_view phrase = phrases.Available() ? phrases.Record().Phrase(j) : "";
    PutText(kMessageRow, col + 3, s.InputAttr,
            FormatField(phrase.substr(0, kPhraseLabelWidth), kPhraseLabelWidth, kLeftText, ' '));
  }
  PutText(kMessageRow, 78, s.FieldAttr, "  ");
}

void ShowCommentLine() {
  ClearLine(kMessageRow, settings().FieldAttr);
  PutText(kMessageRow, 0, settings().FieldAttr,
          "      F3-Retrieve Comment.      AltF3-Store Comment    F4-Print Comment");
}

void ShowFieldLine(MarketSession& session, const FieldDescriptor& d, PhraseCopy& phrases) {
  if (d.phrase >= kFirstCommentPhrase) {
    ShowCommentLine();
  } else if (d.phrase != 0) {
    session.help_line_shown = false;
    ShowPhraseLine(phrases);
  } else if (!session.help_line_shown) {
    ShowHelpLine(session);
  }
}

enum class Next { kStay, kLeave };

// One field's editing: its value as a text while the keys act on it.
class FieldEdit {
 public:
  FieldEdit(MarketSession& session, std::span<const GridField> fields, int index)
      : session_(session), index_(index), field_(fields[size_t(index)]),
        d_(field_.d), text_(FieldText(field_)), phrases_(session, d_) {}

  void Run(int start, std::string_view notice) {
    // Known to the hang-up's keeping of unsaved work while it is edited.
    const GridField* const outer_field = std::exchange(session_.editing_field, &field_);
    const std::string* const outer_text = std::exchange(session_.editing_text, &text_);
    RunKeys(start, notice);
    session_.editing_field = outer_field;
    session_.editing_text = outer_text;
  }

 private:
  void RunKeys(int start, std::string_view notice) {
    settings().CursorOffset = start;
    ShowFieldLine(session_, d_, phrases_);
    if (!notice.empty()) ShowNotice(notice);
    const std::string entered = text_;
    for (bool first = true;; first = false) {
      const Key key = EditOnce();
      session_.last_key = key;
      Store();
      const int command = session_.field_command, page = session_.page_state;
      const Next next = Act(key);
      if (first && !notice.empty() && next == Next::kStay) ShowFieldLine(session_, d_, phrases_);
      if (next == Next::kStay) continue;
      if (text_ == entered || session_.field_command == kRedrawAfterSearch || Keeps()) break;
      session_.field_command = command;
      session_.page_state = page;
    }
    Store();
    if (session_.field_command <= kNextPage) ShowGridField(field_, settings().FieldAttr);
  }

  // Whether the text typed may leave the field. A number cell whose text is
  // not wholly a number says on row 24 what the arithmetic reads and keeps
  // the cursor; leaving again with the same text keeps it as typed. A
  // negative quantity is refused until corrected.
  bool Keeps() {
    const CellNotice notice = CheckCell(field_.check, text_);
    if (notice.text.empty() || (!notice.refused && text_ == warned_)) return true;
    warned_ = text_;
    ShowNotice(notice.text);
    return false;
  }

  void ShowNotice(std::string_view text) { ShowFieldNotice(session_, text); }

  Key EditOnce() {
    Settings& s = settings();
    // A width of 11 allows offsets 0 to 10. The inner max keeps the upper bound at 0 for width 0,
    // since clamp needs its bounds in order.
    s.CursorOffset = std::clamp(s.CursorOffset, 0, std::max(int(d_.width) - 1, 0));
    if (d_.width == 1) return EditCheckBox();
    if (d_.type == kDateText) return EditDate(text_, d_.row, d_.col, s.InputAttr);
    return EditLine(text_, d_.row, d_.col, d_.width, s.InputAttr);
  }

  // A check box takes one character; a blank empties it and moves on, F3
  // puts the adjustment mark in.
  Key EditCheckBox() {
    Settings& s = settings();
    const bool keep = s.KeepAtFieldEnd;
    s.KeepAtFieldEnd = false;
    Key key = EditLine(text_, d_.row, d_.col, 1, s.InputAttr);
    // KeepAtFieldEnd is a shared setting; without this restore the value meant for check boxes
    // would carry over to later fields.
    s.KeepAtFieldEnd = keep;
    if (text_.size() > 1) text_.resize(1);
    if (text_ == " ") {
      text_.clear();
      key = kEnter;
    }
    if (key == kF3) {
      text_ = init_settings().AdjustmentMark.substr(0, 1);
      s.EditChanged = s.RecordChanged = true;
      key = kEnter;
    }
    return key;
  }

  void Store() { SetFieldText(field_, text_); }

  Next Leave(int command) {
    session_.field_command = command;
    return Next::kLeave;
  }
  Next LeavePage(int page_state, int command) {
    session_.page_state = page_state;
    session_.help_line_shown = false;
    return Leave(command);
  }

  Next Act(Key key) {
    Settings& s = settings();
    if (key >= kF3 && key <= kF8) return FunctionKey3To8(key);
    if (key >= AltFunctionKey(3) && key <= AltFunctionKey(8)) return AltFunctionKey3To8(key);
    if (const int page = PageOfJumpKey(key)) return LeavePage(page, kNextPage);
    switch (key) {
      case 0:
      case kEnter: return Leave(index_ + 1);
      case kEsc: session_.help_line_shown = false; return Leave(kLeaveModule);
      case kBackspace:
      case kLeft:
      case kCtrlLeft: return Leave(d_.left);
      case kRight:
      case kCtrlRight: return Leave(d_.right);
      case kUp: return Leave(d_.up);
      case kDown: return Leave(d_.down);
      case kHome: return Leave(kFirstFieldCommand);
      case kEnd: return Leave(kLastFieldCommand);
      case kPgUp: return LeavePage(session_.page_state - 1, kPreviousPage);
      case kPgDn: return LeavePage(session_.page_state + 1, kNextPage);
      case kF9: return Leave(index_ - 1);
      case kF2:
      case kF10: return Leave(index_);
      case kTab: s.CursorOffset = NextWordStart(text_, s.CursorOffset); return Next::kStay;
      case kShiftTab: s.CursorOffset = PreviousWordStart(text_, s.CursorOffset); return Next::kStay;
      case kCtrlEnd: CutAtCursor(text_); return Next::kStay;
      case kIns:
        if (session_.help_line_shown) ShowHelpLine(session_);
        return Next::kStay;
      case kF1: ShowPageHelp(session_); return Next::kStay;
      case AltFunctionKey(2): return CompSearch();
      case AltFunctionKey(10): return SaveNow();
      default: return Next::kStay;
    }
  }

  Next FunctionKey3To8(Key key) {
    Settings& s = settings();
    const int j = (key - kF3) >> 8;
    if (d_.phrase >= kFirstCommentPhrase) return CommentKey(key);
    if (d_.phrase != 0) {
      if (!phrases_.Available()) return Next::kStay;
      text_ = std::string(phrases_.Record().Phrase(j).substr(0, d_.width));
      s.CursorOffset = int(text_.size());
      s.EditChanged = s.RecordChanged = true;
      return Next::kStay;
    }
    if (key == kF3 && d_.width > 2) {
      // In a number cell "N/A" changes the column's figures, which are
      // recomputed and saved as for any change.
      if (d_.type == kNumberText && text_ != "N/A") s.EditChanged = true;
      text_ = "N/A";
      s.CursorOffset = 0;
    }
    return Next::kStay;
  }

  Next CommentKey(Key key) {
    Settings& s = settings();
    const int field = d_.phrase - (kFirstCommentPhrase - 1);
    if (key == kF3) {
      RetrieveComments(text_, d_.width, session_.page_state, field, d_.width);
    } else if (key == kF4) {
      PrintComments(0, session_.page_state, field);
      s.CursorOffset = 0;
    } else if (key == kF5) {
      return Leave(index_);
    } else {
      return Next::kStay;
    }
    ShowFieldLine(session_, d_, phrases_);
    return Next::kStay;
  }

  Next AltFunctionKey3To8(Key key) {
    const int j = (key - AltFunctionKey(3)) >> 8;
    if (d_.phrase >= kFirstCommentPhrase) {
      StoreComment(session_.page_state, d_.phrase - (kFirstCommentPhrase - 1), d_.width, text_);
      settings().CursorOffset = 0;
      ShowFieldLine(session_, d_, phrases_);
    } else if (d_.phrase != 0 && phrases_.Available()) {
      // The parent's file has the phrase at once, not only when the module ends.
      const std::string& refusal = session_.phrase_file.WriteRefusal();
      if (!refusal.empty())
        ShowMessageLine("Phrase NOT stored: " + refusal + ".  Press any key...",
                        settings().InputAttr);
      else if (!phrases_.Store(j, text_))
        ShowMessageLine("The phrase could not be written into the phrase table file.  Press any key...",
                        settings().InputAttr);
      ShowPhraseLine(phrases_);
    }
    return Next::kStay;
  }

  // Alt-F10. The save may bring in what another station saved meanwhile:
  // the field goes on from the merged text (leaving it must not put the
  // old one back), and a grid page is drawn again with the merged cells.
  Next SaveNow() {
    session_.help_line_shown = false;
    const ReportBuffer before = session_.report;
    const bool saved = AskSaveMarketReport(session_);
    text_ = std::string(FieldText(field_));
    const bool grid = session_.shown == ShownPage::kGrid1 || session_.shown == ShownPage::kGrid2;
    if (saved && grid && !std::ranges::equal(before.Bytes(), session_.report.Bytes())) {
      session_.field_command = kRedrawAfterSearch;
      return Next::kLeave;
    }
    ShowFieldLine(session_, d_, phrases_);
    return Next::kStay;
  }

  Next CompSearch() {
    Store();
    RunCompSearch(session_);
    if (session_.field_command == kRedrawAfterSearch) return Next::kLeave;
    // text_ is a separate copy, so without rereading it the next Store would overwrite whatever
    // the search put into the field.
    text_ = std::string(FieldText(field_));
    ShowFieldLine(session_, d_, phrases_);
    return Next::kStay;
  }

  MarketSession& session_;
  int index_;
  const GridField& field_;
  const FieldDescriptor& d_;
  std::string text_;
  PhraseCopy phrases_;
  std::string warned_;  // the text row 24 last spoke of
};

}  // namespace

void EditGridField(MarketSession& session, std::span<const GridField> fields, int index,
                   int start, std::string_view notice) {
  FieldEdit(session, fields, index).Run(start, notice);
}

int PageOfJumpKey(Key key) {
  const int scan = ScanCode(key);
  if (!IsExtended(key) || scan < ScanCode(kShiftF1) || scan > ScanCode(CtrlFunctionKey(2)))
    return 0;
  // Shift-F1 has scan code 84 and gives 1, Shift-F10 gives 10, and Ctrl-F1 and Ctrl-F2 follow with
  // 11 and 12. A result equal to kGridPage2 is replaced by kSummaryOrCommentsPage.
  const int page = scan - 83;
  return page == kGridPage2 ? kSummaryOrCommentsPage : page;
}

void ShowFieldNotice(MarketSession& session, std::string_view text) {
  session.help_line_shown = false;
  ClearLine(kMessageRow, settings().FieldAttr);
  PutText(kMessageRow, 0, settings().HighlightAttr, FitMessageLine(text));
}

void ShowHelpLine(MarketSession& session) {
  const Settings& s = settings();
  PutText(kMessageRow, 2, s.TitleAttr,
          "-Help    -  -  -Move Cursor     -    -Next/Prev Sect.     -Save    Insert(    ");
  // Both words are four characters long, so one fully covers the other up to column 79.
  PutText(kMessageRow, 76, s.TitleAttr, s.InsertMode ? "on) " : "off)");
  PutText(kMessageRow, 0, s.InputAttr, "F1");
  PutText(kMessageRow, 9, s.InputAttr, "\x1B\x1A");
  PutText(kMessageRow, 12, s.InputAttr, "\x18\x19");
  PutText(kMessageRow, 15, s.InputAttr, "\x11\xD9");
  PutText(kMessageRow, 30, s.InputAttr, "PgDn");
  PutText(kMessageRow, 35, s.InputAttr, "PgUp");
  PutText(kMessageRow, 57, s.InputAttr, "ESC");
  SetCursor(26, 0);
  session.help_line_shown = true;
}

}  // namespace zeb
