// Browsing clipbrd.dat by key 0 (type and name).
#include "comments/clipboard_browse.h"

#include <array>
#include <cstring>

#include "comments/text_comment_file.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"

namespace zeb {
namespace {

constexpr int kPromptRow = 24, kSearchCol = 23, kSearchWidth = 22;
constexpr int kPreviewTop = 3, kPreviewRows = 15, kPreviewCol = 28, kPreviewWidth = 40;
constexpr int kMaxTyped = 20;
constexpr std::string_view kEndOfFileAccepted = "\x09";

using EntryKey = std::array<uint8_t, TextCommentRecord::kKeySize>;

std::string Padded(std::string_view text, size_t width) {
  std::string padded(text.substr(0, width));
  padded.resize(width, ' ');
  return padded;
}

class Browser {
 public:
  Browser(TextCommentRecord& record, std::string_view memory, const ClipboardList& list)
      : record_(record), memory_(memory), list_(list) {}

  bool Run() {
    record_.Clear();
    record_.SetType(kClipboardEntry);
    if (OpenTextComments(position_, record_, kOpenNormal) != kOk) return false;
    PutText(kPromptRow, 0, settings().FieldAttr, Padded("Enter Clipboard Name >", 80));
    const bool chosen = Search() && Choose();
    CloseTextComments(position_);
    if (!chosen) record_.Clear();
    return chosen;
  }

 private:
  Status Call(int op, EntryKey& key) {
    uint16_t length = uint16_t(TextCommentRecord::kSize);
    return BtrieveOp(op, position_, record_.Bytes(), length, key, 0, kEndOfFileAccepted);
  }
  // Get Next, Previous, Last...: the key of the entry reached becomes the
  // current one only when there is such an entry.
  Status Step(int op) {
    EntryKey key = key_;
    const Status s = Call(op, key);
    if (s == kOk) key_ = key;
    return s;
  }

  // Positions on the first entry from the typed name on, else the last
  // one, and lists from there. False when the file holds no entry.
  bool Search() {
    const Settings& s = settings();
    PutText(kPromptRow, kSearchCol, s.InputAttr, Padded(typed_, kSearchWidth));
    SetCursor(kPromptRow, kSearchCol + int(typed_.size()));
    record_.Clear();
    record_.SetType(kClipboardEntry);
    record_.SetName(typed_);
    std::memcpy(key_.data(), record_.Key().data(), key_.size());
    if (Step(kGetGreaterOrEqual) != kOk && Step(kGetLast) != kOk) return false;
    ShowList();
    return true;
  }

  // Lists from the positioned entry down and comes back to it, with the
  // highlight on the first row.
  void ShowList() {
    const EntryKey first = key_;
    for (int shown = 0; shown < list_.rows; ++shown) {
      ShowEntry(shown, false);
      if (shown + 1 < list_.rows && Step(kGetNext) != kOk) break;
    }
    key_ = first;
    Call(kGetEqual, key_);
    row_ = 0;
  }

  void ShowEntry(int row, bool highlighted) {
    const Settings& s = settings();
    ShowClipboardEntry(record_, memory_, list_.top + row, list_.left + 1,
                       highlighted ? s.InputAttr : s.TitleAttr, highlighted);
  }

  void ClearList() {
    ScrollRect(list_.top, list_.left + 1, list_.rows - 1, list_.name_width - 1,
               settings().TitleAttr, 0, false);
  }

  void ScrollList(bool down) {
    ScrollRect(list_.top, list_.left + 1, list_.rows - 1, list_.name_width - 1,
               settings().TitleAttr, 1, down);
  }

  // The highlighted entry in full; the file is positioned on it.
  void ReadHighlighted() {
    record_.ClearText();
    Call(kGetEqual, key_);
  }

  bool Choose() {
    for (;;) {
      ReadHighlighted();
      ShowEntry(row_, true);
      const Key key = GetKey();
      if (key >= 32 && key <= 126) {
        if (typed_.size() == kMaxTyped) typed_.pop_back();
        typed_.push_back(char(key));
        if (!Retype()) return false;
      } else if (key == kBackspace) {
        if (!typed_.empty()) {
          typed_.pop_back();
          if (!Retype()) return false;
        }
      } else if (key == kUp || key == kDown) {
        Move(key == kDown);
      } else if (key == kPgDn) {
        PageDown();
      } else if (key == kPgUp) {
        if (!PageUp()) return false;
      } else if (key == kEnter) {
        ReadHighlighted();
        return true;
      } else if (key == kEsc) {
        return false;
      }
    }
  }

  bool Retype() {
    ClearList();
    return Search();
  }

  void Move(bool down) {
    ShowEntry(row_, false);
    if (Step(down ? kGetNext : kGetPrevious) != kOk) {
      Call(kGetEqual, key_);  // back on the highlighted entry
      return;
    }
    if (down && row_ < list_.rows - 1) {
      ++row_;
    } else if (!down && row_ > 0) {
      --row_;
    } else {
      ScrollList(!down);
    }
  }

  void PageDown() {
    ClearList();
    for (int i = row_; i < list_.rows; ++i)
      if (Step(kGetNext) != kOk) break;
    Call(kGetEqual, key_);
    ShowList();
  }

  // Back by the rows above the highlight and a page; at the start of the
  // file the list starts again from the typed name.
  bool PageUp() {
    ClearList();
    for (int i = 0; i < row_ + list_.rows; ++i) {
      if (Step(kGetPrevious) != kOk) return Search();
    }
    ShowList();
    return true;
  }

  TextCommentRecord& record_;
  std::string_view memory_;
  const ClipboardList list_;
  std::array<uint8_t, kPositionBlockSize> position_{};
  EntryKey key_{};  // the key of the entry the file is positioned on
  std::string typed_;
  int row_ = 0;  // the highlighted list row
};

}  // namespace

bool BrowseClipboard(TextCommentRecord& record, std::string_view memory,
                     const ClipboardList& list) {
  return Browser(record, memory, list).Run();
}

void ShowClipboardEntry(const TextCommentRecord& record, std::string_view memory, int row, int col,
                        uint8_t attr, bool highlighted) {
  PutText(row, col, attr, Padded(record.Name(), 20));
  if (!highlighted) return;
  Settings& s = settings();
  const int saved = s.CursorOffset;
  s.CursorOffset = 0;
  const std::string_view text = record.Name().empty() ? memory : record.Text();
  for (int i = 0; i < kPreviewRows; ++i)
    PutText(kPreviewTop + i, kPreviewCol, s.TitleAttr,
            Padded(NextTextChunk(text, kPreviewWidth), kPreviewWidth));
  s.CursorOffset = saved;
}

}  // namespace zeb
