/*
 * Runs CheckCell over a table of cell texts and compares the row 24 notice and the refusal flag
 * for each kind of cell. An empty notice means that the text is kept without a word.
 */
#include "market/cell_check.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

TEST(CellCheckTest, WhatEachKindOfCellKeepsWithoutAWord) {
  struct Case {
    CellCheck check;
    std::string_view text, notice;
    bool refused;
  };
  // One of two equal leading signs is dropped before reading, so "--2500" passes as -2500, while
  // "---2500" still has two left and reads as 0. A leading "/" is accepted for kAmount alone, and
  // kCount checks nothing but the sign, so "70x125" passes.
  constexpr Case kCases[] = {
      {CellCheck::kAmount, "+2,500", "", false},
      {CellCheck::kAmount, "-2500", "", false},
      {CellCheck::kAmount, "2,5OO", "2,5OO: read as 25; type digits only", false},
      {CellCheck::kAmount, "N/A", "", false},
      {CellCheck::kAmount, "Equal", "", false},
      {CellCheck::kAmount, "-", "", false},
      {CellCheck::kAmount, "/6", "", false},
      {CellCheck::kAmount, "--2500", "", false},  // the sign rule leaves -2500
      {CellCheck::kAmount, "-+2500", "-+2500: read as 0; type digits only", false},
      {CellCheck::kAmount, "---2500", "---2500: read as 0; type digits only", false},
      {CellCheck::kAmount, "", "", false},
      {CellCheck::kQuantity, "12x5k", "12x5k: read as 12; type digits only", false},
      {CellCheck::kQuantity, "Full 79f", "Full 79f: read as 0; type digits only", false},
      {CellCheck::kQuantity, "$135,000", "", false},
      {CellCheck::kQuantity, "-135000", "-135000: cannot be negative; type it without the sign", true},
      {CellCheck::kQuantity, "-1590", "-1590: cannot be negative; type it without the sign", true},
      {CellCheck::kQuantity, "/6", "/6: read as 0; type digits only", false},
      {CellCheck::kCount, "12/8", "", false},
      {CellCheck::kCount, "70x125", "", false},
      {CellCheck::kCount, "-3", "-3: cannot be negative; type it without the sign", true},
      {CellCheck::kNone, "-anything", "", false},
  };
  for (const Case& c : kCases) {
    // The trace names the text of the failing row, as the rows share these two checks.
    SCOPED_TRACE(c.text);
    const CellNotice notice = CheckCell(c.check, c.text);
    EXPECT_EQ(notice.text, c.notice);
    EXPECT_EQ(notice.refused, c.refused);
  }
}

}  // namespace
}  // namespace zeb
