/*
 * Drives the menu with scripted keys on a recording console and checks the screen, the counts and
 * the printer bytes. Keys() queues a script and paints a background of dots; the menu then
 * consumes the script, and the console keeps a snapshot for each key read. Two tests call
 * EditAddendaCounts alone, the other two run the whole menu through to the page fixture's printer.
 * A script must therefore hold the keys of each window that opens, in order.
 */
#include "laser/addenda_menu.h"

#include <gtest/gtest.h>

#include "laser/page_fixture_test.h"
#include "platform/console/recording_console.h"

namespace zeb {
namespace {

class AddendaMenuTest : public PageTest {
 protected:
  // A recording console with `script`, over a screen of dots.
  RecordingConsole& Keys(std::string_view script) {
    recording_.Type(script);
    // The console has to be in use before the dots are put, or they would not land on the
    // recording. Dots make a restored screen easy to tell from a blanked one.
    UseConsole(recording_);
    for (int row = 0; row < 25; ++row) PutText(row, 0, 0x07, std::string(80, '.'));
    return recording_;
  }
  RecordingConsole recording_;
};

TEST_F(AddendaMenuTest, ShowsTheEntriesAndRestoresTheScreen) {
  RecordingConsole& console = Keys("{Esc}");
  AddendumCounts counts;
  counts.fill(5);
  EXPECT_FALSE(EditAddendaCounts(counts));
  // The first snapshot shows the menu as it waits for its first key. Text() takes row, column and
  // length; entry i is on row 6 + i, so Extra Photo, entry 6, is on row 12.
  const RecordingConsole::Snapshot& menu = console.Reads()[0];
  EXPECT_EQ(menu.Text(3, 19, 24), "╔══════════════════════╗");
  EXPECT_EQ(menu.Text(4, 19, 24), "║   Laser Addendums    ║");
  EXPECT_EQ(menu.Text(6, 19, 24), "║   Invoice            ║");
  EXPECT_EQ(menu.Text(12, 21, 13), "  Extra Photo");
  EXPECT_EQ(menu.Text(19, 19, 24), "║   Comp Sheet         ║");
  EXPECT_EQ(menu.Text(21, 19, 24), "║ Press F7 to Print    ║");
  EXPECT_EQ(menu.Text(22, 19, 24), "╚══════════════════════╝");
  EXPECT_EQ(menu.Attr(4, 23), settings().TitleAttr);
  EXPECT_EQ(menu.Attr(7, 21), settings().FieldAttr);
  EXPECT_EQ(menu.Attr(6, 21), settings().InputAttr);
  // The fives put in above are gone even though the user left with Esc.
  EXPECT_EQ(counts, AddendumCounts{});
  EXPECT_EQ(console.Text(3, 19, 24), std::string(24, '.'));
  EXPECT_EQ(console.Text(22, 19, 24), std::string(24, '.'));
}

TEST_F(AddendaMenuTest, CountsAreEditedEntryByEntry) {
  struct Case {
    std::string_view script;
    AddendumCounts counts;
  };
  // Shorter lists leave the remaining counts at 0. In the third script the cursor goes 0, 13, 0,
  // 1, so the 3 lands in entry 1. The fourth shows that a typed digit does not move on by itself:
  // it takes Enter to get from entry 0 to entry 1.
  const Case kCases[] = {
      {"2{F7}", {2}},
      {"{Up}1{F7}", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"{Up}{Down}{Down}3{F7}", {0, 3}},
      {"{Up}{Enter}4{Enter}5{F7}", {4, 5}},
      {"{Down}{Down}{Down}1{Left}{Right}{PgDn}{Down}9{F7}", {0, 0, 0, 1, 9}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    Keys(c.script);
    AddendumCounts counts;
    EXPECT_TRUE(EditAddendaCounts(counts));
    EXPECT_EQ(counts, c.counts);
  }
}

TEST_F(AddendaMenuTest, PrintsTheCountedAddendaWithTheMessageShowing) {
  RecordingConsole& console = Keys("{Down}{Down}{Down}2{F7}");
  ExtraPhotoCaptions captions;
  LaserAddendumsMenu(printer_, Job(), captions);
  const std::string& bytes = printer_.bytes();
  // Three Downs reach the standard certification; its two copies give the two form feeds, as
  // entries with count 0 eject no page.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
  EXPECT_NE(bytes.find("\x1B&f1304Y"), std::string::npos);
  EXPECT_EQ(console.Text(23, 0, 24), std::string(24, ' '));
}

TEST_F(AddendaMenuTest, InvoiceAndCaptionWindowsOpenWhenCounted) {
  SetLine(5, "300");
  // Invoice: one copy; extra photo: one copy. The invoice window prints,
  // the caption window is left with Esc.
  RecordingConsole& console = Keys("1{Down}{Down}{Down}{Down}{Down}{Down}1{F7}{F7}Front{Esc}");
  ExtraPhotoCaptions captions;
  LaserAddendumsMenu(printer_, Job(), captions);
  const std::string& bytes = printer_.bytes();
  EXPECT_NE(bytes.find("\x1B&f1306Y"), std::string::npos);
  EXPECT_NE(bytes.find("APPRAISAL FEE FOR SERVICES RENDERED"), std::string::npos);
  EXPECT_EQ(bytes.find("\x1B&f1302Y"), std::string::npos);
  EXPECT_EQ(captions[0], "Front");
  // The menu reads nine keys, snapshots 0 to 8: the digit, six Downs, the digit and F7. Snapshot 9
  // is then the invoice window and 10 the caption window.
  const RecordingConsole::Snapshot& invoice = console.Reads()[9];
  EXPECT_EQ(invoice.Text(7, 2, 35), "APPRAISAL FEE FOR SERVICES RENDERED");
  const RecordingConsole::Snapshot& caption = console.Reads()[10];
  EXPECT_EQ(caption.Text(9, 21, 16), "Extra Photo Text");
  EXPECT_EQ(caption.Text(23, 0, 24), "Printing. Please wait...");
}

}  // namespace
}  // namespace zeb
