/*
 * Lists the keys of the current page in a window and holds the program there until Esc.
 * ShowPageHelp turns the session into one kind of page, picks the rows of a fixed table whose mask
 * has that kind's bit, and sizes the window by their number. The session is only read, so showing
 * the list does not change which page runs.
 */
#include "market/page_help.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/screen/format_field.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/screen/window.h"
#include "market/page_sequence.h"

namespace zeb {
namespace {

// Bits, so that one row can serve several kinds of page: kGrid | kSummary is 3, which shares no
// bit with kComments (4), so that row is left out there. A new kind needs its own bit and a larger
// kAll.
enum Where : unsigned { kGrid = 1, kSummary = 2, kComments = 4, kAll = 7 };

struct HelpRow {
  unsigned where;
  const char* keys;
  const char* what;
};

// The README's key table of ZEBMKT2, one line a row.
constexpr HelpRow kRows[] = {
    {kAll, "Enter, arrows", "next field, or the field in that direction"},
    {kAll, "PgDn, PgUp", "next or previous page"},
    {kAll, "Shift-F1..F10", "jump to a page (Shift-F9 grid page 1,"},
    {kAll, "Ctrl-F1, Ctrl-F2", "  Shift-F10 the summary or comments page)"},
    {kGrid, "Home, End", "first field, last field"},
    {kGrid, "F9, F10", "previous field, first field of the next column"},
    {kAll, "F3-F8", "insert one of the field's six phrases"},
    {kAll, "Alt-F3-Alt-F8", "store the field as one of its phrases"},
    {kGrid | kSummary, "F3", "\"N/A\" in other text fields; a check box's mark"},
    {kSummary | kComments, "F3, Alt-F3, F4", "comment fields: retrieve, store, print comments"},
    {kAll, "Tab, Shift-Tab", "next word, previous word"},
    {kAll, "Ctrl-End", "cut the text at the cursor"},
    {kGrid, "a letter", "in a description: A C E F G I N P S T = Average.."},
    {kGrid, "=1, =2, =3, =x", "copy the cell from column 1-3, or the subject"},
    {kGrid, "=0", "erase the comparable's ID or the whole comparable"},
    {kGrid, "/6, /25000, /15", "time, site and unit calculators (adjustments)"},
    {kGrid, "F2", "financing window; post the age-life proposal"},
    {kSummary, "F2", "the review window (summary notes)"},
    {kComments, "F5", "the text as printed; Left and Right shift it"},
    {kAll, "Alt-F2", "the comparable sales database"},
    {kAll, "Alt-F10", "save the market report now"},
    {kAll, "Esc", "leave: offers to save the comps and the report"},
    {kAll, "F1", "these keys; Esc closes them"},
};

constexpr int kKeysWidth = 17, kWhatWidth = 52, kWindowLeft = 4, kWindowTop = 0;

unsigned WhereOf(const MarketSession& session) {
  if (session.shown == ShownPage::kGrid1 || session.shown == ShownPage::kGrid2) return kGrid;
  // ResolvePage writes the resolved state back through its reference, so it gets a copy and the
  // session keeps its own. Any result other than the two comment pages counts as the summary.
  int state = session.page_state;
  const Page page = ResolvePage(state, session.laser_mode);
  return page == Page::kCommentsOnMarket || page == Page::kAdditionalComments ? kComments
                                                                             : kSummary;
}

const char* TitleOf(unsigned where) {
  return where == kGrid ? " Keys of the grid page " : where == kComments ? " Keys of the comment page "
                                                                          : " Keys of the summary page ";
}

}  // namespace

void ShowPageHelp(const MarketSession& session) {
  const Settings& s = settings();
  const unsigned where = WhereOf(session);
  // Pointers into the constant table, which outlives the call; table order is display order.
  std::vector<const HelpRow*> rows;
  for (const HelpRow& row : kRows)
    if (row.where & where) rows.push_back(&row);
  // The height grows with the rows picked: 20 rows for a grid page make 22, 14 for a comment page
  // make 16.
  const int width = kKeysWidth + kWhatWidth + 2, height = int(rows.size()) + 2;
  WindowHandle window = OpenWindow(1, kWindowTop + 1, kWindowLeft + 1, height, width, s.BorderAttr, s.NormalAttr, true);
  // Without a window nothing is drawn and no key is awaited.
  if (!window) return;
  PutText(kWindowTop, kWindowLeft + 2, s.TitleAttr, TitleOf(where));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = kWindowTop + 1 + int(i);
    PutText(row, kWindowLeft + 2, s.HighlightAttr, FormatField(rows[i]->keys, kKeysWidth, kLeftText, ' '));
    // Column 4 + 2 + 17 + 1 = 24, which leaves one column free after the 17 of the key names.
    PutText(row, kWindowLeft + 2 + kKeysWidth + 1, s.NormalAttr, FormatField(rows[i]->what, kWhatWidth, kLeftText, ' '));
  }
  PutText(kWindowTop + height, kWindowLeft + 2, s.NormalAttr, "Esc closes this list");
  SetCursor(26, 0);
  // Every other key is read and dropped here, so none of them acts on the page underneath.
  while (GetKey() != kEsc) {
  }
  CloseWindow(window);
}

}  // namespace zeb
