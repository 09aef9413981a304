// The comment listing: on the screen through the console output routine,
// on paper through the printer stream.
#include "kit/services/comment_print.h"

#include <array>
#include <cstdio>

#include "kit/screen/keyboard.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/comment_file.h"
#include "kit/services/printer_control.h"
#include "platform/dos/printer_stream.h"

namespace zeb {
namespace {

constexpr int kTextLines = 4, kTextWidth = 79;
constexpr int kMessageRow = 24;
constexpr int kPaperFeedLines = 6;
constexpr std::string_view kContinue = "Press any key to continue...";
// Both the console and the printer stream take bytes as they are, so each
// line ends with its own return and line feed.
constexpr const char* kLineEnd = "\r\n";

std::string PaperFeed() {
  std::string feed;
  for (int i = 0; i < kPaperFeedLines; ++i) feed += kLineEnd;
  return feed;
}

// Rows 0-22 of the screen a listing of one field covers and puts back.
constexpr int kSavedRows = 23;
using SavedScreen = std::array<uint8_t, kSavedRows * kScreenCols * 2>;

// The comments of a listing in key order, those with an empty text left
// out: every comment of the file, or those of one section and field.
class ListingWalk {
 public:
  ListingWalk(PositionBlock position, bool all, int section, int field)
      : position_(position),
        all_(all),
        section_(section),
        field_(field),
        comment_(CommentRecordLength(position)) {}

  const CommentRecord& comment() const { return comment_; }

  bool First() {
    if (all_) return Read(kGetFirst) && SkipEmpty();
    for (int n = kFirstComment; n <= kLastComment; ++n) {
      if (GetComment(position_, section_, field_, n, comment_) != kOk) return false;
      if (!comment_.Text().empty()) return true;
    }
    return false;
  }

  bool Next() { return Read(kGetNext) && SkipEmpty(); }

 private:
  bool Read(int op) {
    if (CommentCall(op, position_, comment_, key_) != kOk) return false;
    return all_ || (comment_.Section() == section_ && comment_.Field() == field_);
  }
  bool SkipEmpty() {
    while (comment_.Text().empty()) {
      if (!Read(kGetNext)) return false;
    }
    return true;
  }

  PositionBlock position_;
  bool all_;
  int section_, field_;
  CommentRecord comment_;
  CommentKey key_{};
};

// Esc typed while the listing runs stops it; other keys are dropped.
bool EscWaiting() { return KeyWaiting() && GetKey() == kEsc; }

void ClearForListing() {
  ScrollRect(0, 0, kScreenRows - 1, kScreenCols - 1, settings().TitleAttr, 0, false);
}

// Shows "Press any key to continue..." and waits; false after Esc.
bool PauseScreen() {
  PutText(kMessageRow, 0, settings().FieldAttr, kContinue);
  return GetKey() != kEsc;
}

void ListOnScreen(ListingWalk& walk, bool all) {
  SavedScreen saved;
  if (!all) SaveRect(saved, 0, 0, kSavedRows, kScreenCols);
  ClearForListing();
  ListingPage page(ListingPage::kScreenLimit);
  bool more = walk.First();
  while (more) {
    // Each record read parks the cursor on row 22, so every comment is put
    // back in its place on the page.
    SetCursor(page.LinesUsed(), 0);
    for (const std::string& line : CommentListingLines(walk.comment()))
      ConsoleWrite(line + kLineEnd);
    if (EscWaiting()) break;
    if (page.AddComment()) {
      if (!PauseScreen()) break;
      ClearForListing();
    }
    more = walk.Next();
  }
  if (!page.Empty()) PauseScreen();
  if (!all) RestoreRect(saved, 0, 0, kSavedRows, kScreenCols);
}

// The listing on paper; false when nothing was printed: the user said N or
// Esc to "Begin Print?", or the printer failed. Row 24 then says how the job
// went.
bool ListOnPaper(ListingWalk& walk) {
  bool more = walk.First();
  if (AskKey("Begin Print? (Y/N) Y", settings().FieldAttr, "YN\x1B") != 'Y') return false;
  PrinterStream& printer = ThePrinterStream();
  ListingPage page(ListingPage::kPaperLimit);
  PrintStatus status = PrintStatus::kOk;
  while (more && status == PrintStatus::kOk) {
    for (const std::string& line : CommentListingLines(walk.comment())) {
      if (status == PrintStatus::kOk) status = printer.Write(line + kLineEnd);
    }
    if (EscWaiting()) break;
    if (page.AddComment() && status == PrintStatus::kOk) status = printer.Write(PaperFeed());
    more = walk.Next();
  }
  // Ending the job hands it whole to a print command.
  const PrintStatus ended = printer.ReopenOnPrn();
  if (status == PrintStatus::kOk) status = ended;
  ShowPrintOutcome();
  return status == PrintStatus::kOk;
}

}  // namespace

int PrintComments(int all, int section, int field) {
  std::array<uint8_t, kPositionBlockSize> position{};
  if (OpenCommentFile(position) != kOk) return 0;
  ClearLine(kMessageRow, settings().FieldAttr);
  ListingWalk walk(position, all != 0, section, field);
  bool made = false;
  switch (AskKey("Print to Screen ? (Y/N) Y", settings().FieldAttr, "YN\x1B")) {
    case 'Y':
      ListOnScreen(walk, all != 0);
      made = true;
      break;
    case 'N': made = ListOnPaper(walk); break;
  }
  CloseCommentFile(position);
  return made ? 1 : 0;
}

std::vector<std::string> CommentListingLines(const CommentRecord& comment) {
  char number[16];
  std::snprintf(number, sizeof number, "  #%2d   ", comment.Number());
  std::string title(CommentSectionTitle(comment.Section(), comment.Field()));
  title.resize(30, ' ');
  std::vector<std::string> lines{title + number + "Desc > " + std::string(comment.Description())};
  settings().CursorOffset = 0;
  for (int i = 0; i < kTextLines; ++i) lines.push_back(NextTextChunk(comment.Text(), kTextWidth));
  return lines;
}

bool ListingPage::AddComment() {
  count_ += kLinesPerComment;
  if (count_ <= limit_) return false;
  count_ = kFirstLine;
  return true;
}

}  // namespace zeb
