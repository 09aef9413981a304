/*
 * Runs ParsePrinterCodes over two tables, one of valid lists with the bytes they give and one of
 * invalid lists with the offset of the fault. The offset comes back through the shared
 * settings().CursorOffset, so the second test sets it afresh for each row.
 */
#include "kit/services/printer_codes.h"

#include <gtest/gtest.h>

#include "kit/screen/settings.h"

namespace zeb {
namespace {

TEST(PrinterCodesTest, ValidListsGiveTheirBytes) {
  struct Case { std::string_view text; std::string bytes; };
  const Case kCases[] = {
      {"CHR(27):\"E\";'(s10H'", "\x1B\x45\x28\x73\x31\x30\x48"},
      {"chr(27);Chr(38)", "\x1B&"},
      {"'say \"hi\"':\"it's\"", "say \"hi\"it's"},
      {"CHR(0):CHR(255)", std::string("\0\xFF", 2)},
      {"CHR(0027)", "\x1B"},
      {"\"\"", ""},
      {"", ""},
      {"CHR(12):", "\f"},  // a separator may end the list
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // Old contents show that the parser clears the output, even for an empty text.
    std::string out = "old";
    EXPECT_EQ(ParsePrinterCodes(c.text, out), 1);
    EXPECT_EQ(out, c.bytes);
  }
}

TEST(PrinterCodesTest, FaultsLeaveTheCursorWhereTheTextWentWrong) {
  struct Case { std::string_view text; int offset; };
  constexpr Case kCases[] = {
      {"CHR(256)", 4},            // the number
      {"CHR(27):CHR(99999999999)", 12},
      {"\"E", 0},                 // the unclosed quote
      {"CHR(27):'(s10H", 8},
      {"CHR(27) :\"E\"", 7},      // a blank between items
      {"CHR(27): \"E\"", 8},
      {"CHR()", 4},
      {"CHR(27", 6},
      {"CHR(2x)", 5},
      {"ESC", 0},
      {"CHR(27)::\"E\"", 8},      // an empty item
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    // No fault gives -1, so an offset left by the row before cannot pass for this one's.
    settings().CursorOffset = -1;
    std::string out;
    EXPECT_EQ(ParsePrinterCodes(c.text, out), 0);
    EXPECT_EQ(settings().CursorOffset, c.offset);
  }
}

}  // namespace
}  // namespace zeb
