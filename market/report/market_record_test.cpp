/*
 * Checks MarketRecord at byte level: how the two texts are packed behind the grid areas, what
 * counts as content, and how a record of the previous layout is shifted into the current one. The
 * tests place raw bytes with PutAt or store texts with SetTexts, then compare through Area, Texts,
 * HasContent or WrittenLength. Offsets are built from the record's own constants, so a test
 * follows when an area moves.
 */
#include "market/report/market_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "market/report/grid_fields.h"

namespace zeb {
namespace {

// Takes exactly n bytes, NULs included, so terminators and zero fill can be compared as well;
// offset + n must stay within the buffer.
std::string Area(const MarketRecord& r, size_t offset, size_t n) {
  return std::string(reinterpret_cast<const char*>(r.Bytes().data()) + offset, n);
}

// Writes no terminating NUL and leaves the neighbouring bytes as they were; the text must fit
// between `offset` and the buffer's end.
void PutAt(MarketRecord& r, size_t offset, std::string_view text) {
  std::memcpy(r.Bytes().data() + offset, text.data(), text.size());
}

TEST(MarketRecordTest, TextsAreStoredBetweenTheirMarks) {
  MarketRecord r;
  r.SetTexts({"Sales are up", "See page 2"});
  // 12 characters, 2 marks, 10 characters and 2 marks make 26 bytes; the closing NUL is the 27th,
  // and WrittenLength counts it.
  EXPECT_EQ(Area(r, MarketRecord::kTexts, 27),
            std::string("Sales are up\xFD\xFESee page 2\xFD\xFE") + '\0');
  EXPECT_EQ(r.WrittenLength(), MarketRecord::kTexts + 27);
}

TEST(MarketRecordTest, TextsComeBackAsTheyWereStored) {
  const MarketTexts kCases[] = {
      {"", ""},
      {"notes only", ""},
      {"", "additional only"},
      {std::string(kMarketTextRoom, 'n'), std::string(kMarketTextRoom, 'a')},
      {"  blanks kept  ", "\xE9t\xE9 (CP437 letters)"},
  };
  for (const MarketTexts& texts : kCases) {
    SCOPED_TRACE(texts.notes + "|" + texts.additional);
    MarketRecord r;
    r.SetTexts(texts);
    EXPECT_EQ(r.Texts(), texts);
    EXPECT_LE(r.WrittenLength(), MarketRecord::kBufferSize);
  }
}

TEST(MarketRecordTest, LongTextsAreCutToTheirRoomAndNeverOverrun) {
  MarketRecord r;
  // Fills the last ten bytes, so the zero check at the end shows that SetTexts clears the whole
  // rest of the buffer, not just the byte after the texts.
  PutAt(r, MarketRecord::kBufferSize - 10, "old bytes!");
  r.SetTexts({std::string(5000, 'n'), std::string(5000, 'a')});
  const MarketTexts texts = r.Texts();
  EXPECT_EQ(texts.notes, std::string(kMarketTextRoom, 'n'));
  EXPECT_EQ(texts.additional, std::string(kMarketTextRoom, 'a'));
  EXPECT_EQ(r.WrittenLength(), MarketRecord::kTexts + 2 * kMarketTextRoom + 5);
  EXPECT_EQ(Area(r, r.WrittenLength() - 1, MarketRecord::kBufferSize - r.WrittenLength() + 1),
            std::string(MarketRecord::kBufferSize - r.WrittenLength() + 1, '\0'));
}

TEST(MarketRecordTest, TextsAreaIsSplitAtEveryFEh) {
  struct Case { std::string area; MarketTexts texts; };
  // FEh alone separates the pieces, and the FDh before it is not part of the text. Without any
  // mark the whole area is the notes.
  const Case kCases[] = {
      {"", {"", ""}},
      {"no marks at all", {"no marks at all", ""}},
      {"one\xFD\xFE", {"one", ""}},
      {"a\xFE" "b\xFD\xFE" "c\xFD\xFE", {"a", "b"}},  // a text that held FEh
      {"\xFD\xFE\xFD\xFE", {"", ""}},
      {"x\xFD\xFEy\xFD\xFEz\xFD\xFE", {"x", "y"}},  // a third piece is ignored
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.area);
    MarketRecord r;
    PutAt(r, MarketRecord::kTexts, c.area);
    EXPECT_EQ(r.Texts(), c.texts);
  }
}

TEST(MarketRecordTest, ContentIsATextOrAFirstAddressLine) {
  struct Case { const char* name; size_t offset; std::string bytes; bool content; };
  // Column index 2, the third column, so a check that looked at the first column only would fail
  // here.
  const size_t address2 = MarketRecord::kPage1 + 2 * report::kPage1ColumnSize;
  const Case kCases[] = {
      {"empty", 0, "", false},
      {"blank notes", MarketRecord::kTexts, " \t \xFD\xFE  \xFD\xFE", false},
      {"notes", MarketRecord::kTexts, "x\xFD\xFE\xFD\xFE", true},
      {"additional", MarketRecord::kTexts, "\xFD\xFE  y \xFD\xFE", true},
      {"address of column 3", address2, " 12 Elm St", true},
      {"blank address", address2, "    ", false},
      {"other cells only", MarketRecord::kPage2 + 40, "1,850", false},
      {"an ID only", MarketRecord::kCompIds, "00000000042", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    MarketRecord r;
    PutAt(r, c.offset, c.bytes);
    EXPECT_EQ(r.HasContent(), c.content);
  }
}

TEST(MarketRecordTest, PreviousLayoutMovesUpOneByte) {
  // The previous layout: page 1 from 79, page 2 from 1073, texts from 1970.
  MarketRecord r;
  PutAt(r, MarketRecord::kCompIds, "ID-1");
  PutAt(r, MarketRecord::kPage1 - 1, "12 Elm St");
  PutAt(r, MarketRecord::kPage2 - 1, "Full bsmt");
  const std::string texts = std::string("notes\xFD\xFEmore\xFD\xFE") + '\0';
  PutAt(r, MarketRecord::kTexts - 1, texts);
  // The old record's length includes its texts' NUL: 1970 + 14 = 1984 bytes.
  const size_t length = MarketRecord::kTexts - 1 + texts.size();

  r.ConvertPreviousLayout(length);
  EXPECT_EQ(r.Bytes()[MarketRecord::kLayout], 0);
  EXPECT_EQ(Area(r, MarketRecord::kCompIds, 4), "ID-1");
  EXPECT_EQ(Area(r, MarketRecord::kPage1, 10), std::string("12 Elm St") + '\0');
  EXPECT_EQ(Area(r, MarketRecord::kPage2, 9), "Full bsmt");
  EXPECT_EQ(r.Texts(), (MarketTexts{"notes", "more"}));

  r.ConvertPreviousLayout(length);  // now current: unchanged
  EXPECT_EQ(Area(r, MarketRecord::kPage1, 9), "12 Elm St");
}

TEST(MarketRecordTest, PreviousLayoutOfAnyLengthStaysInTheBuffer) {
  // The layout byte is at 79, so these lengths end before it, just after it and one byte further;
  // the last two fill the buffer and exceed it.
  for (size_t length : {size_t(0), size_t(79), size_t(80), size_t(81), MarketRecord::kBufferSize,
                        MarketRecord::kBufferSize + 100}) {
    SCOPED_TRACE(length);
    MarketRecord r;
    r.Bytes()[MarketRecord::kLayout] = 'A';
    // The last byte but one: moved up by one it lands on the final byte, the furthest a shift may
    // write.
    r.Bytes()[MarketRecord::kBufferSize - 2] = 'z';
    r.ConvertPreviousLayout(length);
    EXPECT_EQ(r.Bytes()[MarketRecord::kLayout], 0);
    if (length >= 81) {
      EXPECT_EQ(r.Bytes()[MarketRecord::kLayout + 1], 'A');
    }
    if (length >= MarketRecord::kBufferSize) {
      EXPECT_EQ(r.Bytes()[MarketRecord::kBufferSize - 1], 'z');
    }
  }
}

}  // namespace
}  // namespace zeb
