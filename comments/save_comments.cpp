// Saving the extended comments on Alt-F10 and when the module is left.
#include "comments/save_comments.h"

#include <string>

#include "comments/extended_comments_store.h"
#include "comments/station_question.h"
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
    const Status status = StoreExtendedComments(
        session.file_number, session.loaded, session.extended,
        [](int section, const std::string& theirs) {
          return KeepMineOverOtherStation(SectionText(section, "extended comment"), theirs);
        });
    saved = status == kOk ? 1 : 0;
    // A refused write keeps the comments marked as changed, so that the
    // module asks again before it ends.
    if (!saved) {
      s.RecordChanged = true;
      ShowMessageLine(
          "Extended Comments NOT saved (error " + std::to_string(status) + ").  Press any key...",
          s.InputAttr);
    }
  }
  ClearLine(kRow, s.TitleAttr);
  return saved;
}

}  // namespace zeb
