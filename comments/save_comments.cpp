// Saving the extended comments on Alt-F10 and when the module is left.
#include "comments/save_comments.h"

#include "comments/extended_comments_store.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb {

int SaveExtendedComments(CommentSession& session) {
  constexpr int kRow = 24;
  Settings& s = settings();
  ClearLine(kRow, s.TitleAttr);
  if (!s.RecordChanged) return 0;
  int saved = 0;
  if (AskKey("Save Extended Comments? (Y/N) Y", s.FieldAttr, "YN") != 'N') {
    PutText(kRow, 23, s.FieldAttr, "*** Saving Comments. Please wait. ***");
    s.RecordChanged = false;
    s.EditChanged = false;
    StoreExtendedComments(session.file_number, session.extended);
    saved = 1;
  }
  ClearLine(kRow, s.TitleAttr);
  return saved;
}

}  // namespace zeb
