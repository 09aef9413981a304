// The two comment pages of laser mode.
#include "market/comment_pages.h"

#include <array>
#include <string>
#include <vector>

#include "kit/screen/format_field.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "market/edit_grid_field.h"
#include "market/print_preview.h"
#include "market/summary_page.h"

namespace zeb {
namespace {

constexpr int kPreviewWidth = 93, kPreviewLines = 16;

// Draws the page once, then edits its single field until a page command arrives. F5 and F2 stay on
// the page, and so do field commands below `kPreviousPage`.
void RunCommentPage(MarketSession& session, int field, const char* title, int indent) {
  Settings& st = settings();
  std::array<uint8_t, 2> scratch{};
  const std::vector<GridField> all = SummaryFields(session, scratch);
  // The page edits one field; as field 0 of its own table every key that
  // does not leave the page brings the cursor back to it.
  GridField text = all[size_t(field)];
  const std::array<GridField, 1> fields = {text};

  // The frame is composed in memory and covers rows 0 to 20, hence 21 x 80 x 2 bytes. The screen
  // is cleared first, which leaves rows 21 to 24 blank, and the field is drawn last because the
  // frame would cover it.
  std::array<uint8_t, kScreenBytes> image{};
  FillCellBuffer(image, st.TitleAttr);
  PutTextInBuffer(image, 0, 0, st.TitleAttr, title);
  PutTextInBuffer(image, 1, 0, st.TitleAttr, FormatField("", 80, kLeftText, '\xC4'));
  PutTextInBuffer(image, 20, 0, st.TitleAttr, FormatField("", 80, kLeftText, '\xC4'));
  ScrollRect(0, 0, 24, 79, st.TitleAttr, 0, false);
  RestoreRect(std::span(image).first(size_t(21) * 80 * 2), 0, 0, 21, 80);
  ShowGridField(text, st.FieldAttr);
  session.shown = ShownPage::kOther;
  // Clearing the screen has wiped the help line as well.
  session.help_line_shown = false;

  session.field_command = 0;
  st.CursorOffset = 0;
  while (session.field_command < kPreviousPage) {
    st.EditChanged = false;
    // A command that does not leave the page is dropped here, and the next pass starts editing
    // again.
    if (session.field_command != 0) {
      session.field_command = 0;
      continue;
    }
    PutText(23, 0, st.TitleAttr,
            FormatField("Press F5 to display printer formating.", 80, kLeftText, ' '));
    // F5 shows the preview and goes on editing under the same prompt. F2 ends this loop with no
    // command set, so the outer loop clears row 23, writes the prompt again and returns to the
    // field.
    do {
      EditGridField(session, fields, 0, st.CursorOffset);
      if (session.last_key == kF5)
        PrintPreview(FieldText(text), kPreviewWidth, indent, kPreviewLines);
    } while (session.field_command == 0 && session.last_key != kF2);
    ClearLine(23, st.TitleAttr);
  }
}

}  // namespace

void RunCommentsOnMarketPage(MarketSession& session) {
  RunCommentPage(session, kCommentsOnMarket, "COMMENTS ON MARKET APPROACH", 20);
}

void RunAdditionalCommentsPage(MarketSession& session) {
  RunCommentPage(session, kAdditionalComments, "ADDITIONAL COMMENTS", 14);
}

}  // namespace zeb
