/*
 * Pins down the byte layout of a comment record: a six-byte key, 30 bytes of description from
 * offset 6 and the text from offset 36. The cases write through the setters and check raw bytes as
 * well as getters, since a setter and getter wrong in the same way would still agree. The section
 * titles are a separate table check at the end.
 */
#include "kit/services/comment_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zeb {
namespace {

std::vector<uint8_t> BytesAt(const CommentRecord& r, size_t at, size_t n) {
  return {r.Bytes().begin() + at, r.Bytes().begin() + at + n};
}

TEST(CommentRecordTest, KeyIsThreeLittleEndianWords) {
  CommentRecord r;
  r.SetKey(0x0102, 11, 36);
  EXPECT_EQ(BytesAt(r, 0, 6), (std::vector<uint8_t>{0x02, 0x01, 11, 0, 36, 0}));
  EXPECT_EQ(r.Section(), 0x0102);
  EXPECT_EQ(r.Field(), 11);
  EXPECT_EQ(r.Number(), 36);
  EXPECT_EQ(r.Key(), MakeCommentKey(0x0102, 11, 36));
}

TEST(CommentRecordTest, TextsSitAtTheirOffsetsAndAreCutToTheirRoom) {
  CommentRecord r;
  ASSERT_EQ(r.Bytes().size(), 300u);
  EXPECT_EQ(r.TextRoom(), 263u);
  r.SetDescription(std::string(40, 'd'));
  r.SetText(std::string(400, 't'));
  EXPECT_EQ(r.Description(), std::string(29, 'd'));
  EXPECT_EQ(r.Bytes()[6], 'd');
  EXPECT_EQ(r.Bytes()[35], 0);  // the description's NUL
  EXPECT_EQ(r.Text(), std::string(263, 't'));
  EXPECT_EQ(r.Bytes()[36], 't');
  EXPECT_EQ(r.Bytes()[299], 0);  // the text's NUL
}

TEST(CommentRecordTest, ShorterTextLeavesNothingOfTheOldOne) {
  CommentRecord r;
  r.SetText("a long first text");
  r.SetText("short");
  EXPECT_EQ(r.Text(), "short");
  // The old text had 17 characters and the new one has 5, so the old tail lay in the 12 bytes from
  // 36 + 5 = 41. They must be zeroed, not just hidden behind a NUL.
  EXPECT_EQ(BytesAt(r, 41, 12), std::vector<uint8_t>(12, 0));
}

TEST(CommentRecordTest, UnterminatedRoomsAreReadOnlyToTheirEnd) {
  CommentRecord r(60);
  // With no NUL anywhere, reading must stop one byte short of each room: 29 of the description's
  // 30 bytes, and 60 - 37 = 23 for the text.
  std::fill(r.Bytes().begin(), r.Bytes().end(), 'x');
  EXPECT_EQ(r.Description(), std::string(29, 'x'));
  EXPECT_EQ(r.Text(), std::string(23, 'x'));
}

TEST(CommentRecordTest, TooShortLengthStillHoldsTheHeader) {
  // A length of 4 is raised to 37: 6 for the key, 30 for the description and 1 for the text's NUL.
  CommentRecord r(4);
  EXPECT_EQ(r.Bytes().size(), 37u);
  EXPECT_EQ(r.TextRoom(), 0u);
  r.SetText("anything");
  EXPECT_EQ(r.Text(), "");
}

TEST(CommentSectionTitleTest, PairsAndWholeSections) {
  struct Case {
    int section, field;
    std::string_view title;
  };
  // The last three pairs have no title and must give an empty one.
  constexpr Case kCases[] = {
      {1, 2, "LEGAL"},
      {2, 7, "NEIGHBORHOOD COMMENTS"},
      {3, 1, "SITE COMMENTS"},
      {6, 3, "MARKET & FINANCING CONDITIONS"},
      {11, 4, "HUD,FNMA,&/or VA INSTRUCTIONS"},
      {11, 6, ""},
      {1, 5, ""},
      {4, 1, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.section << "/" << c.field);
    EXPECT_EQ(CommentSectionTitle(c.section, c.field), c.title);
  }
}

}  // namespace
}  // namespace zeb
