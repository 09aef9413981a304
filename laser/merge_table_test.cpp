/*
 * Checks how the bytes of merge.dat become numbered lines and how the heading fields are picked
 * from them. The inputs are strings parsed in memory; the file reader is tried only on a path that
 * does not exist. Fields are found by line number, so a long or empty line must not shift those
 * after it.
 */
#include "laser/merge_table.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/screen/memory.h"
#include "laser/heading_fields.h"

namespace zeb {
namespace {

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(MergeTableTest, ReadsLinesWithoutTheirLineEnds) {
  // Four lines: one ended by CR LF, an empty one, one ended by a lone LF and a last one without a
  // line end, which still counts.
  const MergeTable merge = MergeTable::Parse("a\r\n\r\nunix\nlast");
  EXPECT_EQ(merge.LineCount(), 4);
  EXPECT_EQ(merge.Line(1), "a");
  EXPECT_EQ(merge.Line(2), "");
  EXPECT_EQ(merge.Line(3), "unix");
  EXPECT_EQ(merge.Line(4), "last");
  EXPECT_EQ(merge.Line(5), "");
  EXPECT_EQ(merge.Line(0), "");
  EXPECT_EQ(merge.Line(-7), "");
}

TEST(MergeTableTest, BadFilesGiveClearTables) {
  const MergeTable many = MergeTable::Parse(Lines(250));
  EXPECT_EQ(many.LineCount(), 200);
  EXPECT_EQ(many.Line(200), "line 200");
  EXPECT_EQ(many.Line(201), "");

  EXPECT_EQ(MergeTable::Parse("").LineCount(), 0);

  // An over-long line keeps its first 996 characters and the next line its number.
  const MergeTable long_line = MergeTable::Parse(std::string(5000, 'x') + "\r\nnext\r\n");
  EXPECT_EQ(long_line.Line(1), std::string(MergeTable::kMaxLineLength, 'x'));
  EXPECT_EQ(long_line.Line(2), "next");

  std::string garbage;
  // 7919 is odd, so each run of 256 steps gives every byte value once: 16 NULs and 16 LFs in the
  // 4096 bytes.
  for (int i = 0; i < 4096; ++i) garbage.push_back(char((i * 7919) % 256));
  const MergeTable binary = MergeTable::Parse(garbage);
  EXPECT_LE(binary.LineCount(), 200);
  for (int n = 1; n <= binary.LineCount(); ++n) {
    EXPECT_EQ(binary.Line(n).find('\0'), std::string_view::npos);
    EXPECT_LE(binary.Line(n).size(), MergeTable::kMaxLineLength);
  }
}

TEST(MergeTableTest, LinesAfterAFailedAllocationAreAbsent) {
  FailAllocations(1, 2);
  const MergeTable merge = MergeTable::Parse(Lines(5));
  ResetAllocationFailures();
  EXPECT_EQ(merge.LineCount(), 2);
  EXPECT_EQ(merge.Line(3), "");
}

TEST(MergeTableTest, MissingFileIsReported) {
  MergeTable merge;
  EXPECT_FALSE(MergeTable::Read("/nonexistent/merge.dat", merge));
}

TEST(HeadingFieldsTest, TakesTheSpecialLines) {
  std::string lines[30];
  lines[2] = "F-2";
  lines[4] = "Case #123";
  lines[7] = "12 Elm Street";
  lines[9] = "Springfield";
  lines[12] = "123456789";
  lines[22] = "Second Client";
  lines[23] = "BORROWER: John Doe";
  std::string text;
  for (int i = 1; i < 30; ++i) text += lines[i] + "\r\n";
  HeadingFields fields = HeadingFromMerge(MergeTable::Parse(text));
  EXPECT_EQ(fields.file_number, "123");
  EXPECT_EQ(fields.borrower, " John Doe");
  EXPECT_EQ(fields.address, "12 Elm Street");
  EXPECT_EQ(fields.city, "Springfield");
  EXPECT_EQ(fields.zip, "12345");
  EXPECT_EQ(fields.client, "Second Client");

  lines[4] = "no hash";
  lines[14] = "Jane Roe";
  lines[24] = "First Client";
  text.clear();
  for (int i = 1; i < 30; ++i) text += lines[i] + "\r\n";
  fields = HeadingFromMerge(MergeTable::Parse(text));
  EXPECT_EQ(fields.file_number, "F-2");
  EXPECT_EQ(fields.borrower, "Jane Roe");
  EXPECT_EQ(fields.client, "First Client");
}

}  // namespace
}  // namespace zeb
