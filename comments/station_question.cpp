// The screen of the question: the other station's text in the rows of the
// extended text, the question on row 24.
#include "comments/station_question.h"

#include <array>
#include <string>

#include "comments/comment_sections.h"
#include "kit/screen/format_field.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"

namespace zeb {
namespace {

// Rows 2 to 22 make 21 rows of 80 columns, so a text shows at most 1680 characters; row 23 takes
// the hint and row 24 the question.
constexpr int kRows = 25, kCols = 80, kTextRow = 2, kLastTextRow = 22;

}  // namespace

std::string SectionText(int section, std::string_view which) {
  // `section` counts from 1 and is not checked here, so 0 or a number past the table would index
  // outside it. For "LEGAL DESCRIPTION:" the last character kept is at 16, so 17 are taken; a
  // heading of nothing but colons and blanks gives npos + 1 = 0 and an empty string.
  const std::string_view heading = kCommentSections[size_t(section - 1)].heading;
  return std::string(heading.substr(0, heading.find_last_not_of(": ") + 1)) + ", " +
         std::string(which);
}

namespace {

// The words of one of the two questions.
struct Question {
  std::string_view heading, hint, question;
};

// Saves all 25 rows, including the one the question overwrites, and puts them back whatever the
// answer.
bool KeepMineOver(std::string_view what, std::string_view theirs, const Question& words) {
  const Settings& s = settings();
  std::array<uint8_t, kRows * kCols * 2> saved;
  SaveRect(saved, 0, 0, kRows, kCols);
  ScrollRect(0, 0, 23, 79, s.TitleAttr, 0, false);
  PutTextN(0, 0, s.FieldAttr, what, kCols);
  PutText(1, 0, s.FieldAttr, words.heading);
  const size_t room = size_t((kLastTextRow - kTextRow + 1) * kCols);
  // The buffer covers the whole screen so that row 2 means the same in it as on the screen. Only
  // the text rows are copied out, from byte 2 * 80 * 2 = 320.
  std::array<uint8_t, kRows * kCols * 2> image;
  FillCellBuffer(image, s.TitleAttr);
  PutTextInBuffer(image, kTextRow, 0, s.InputAttr,
                  FormatField(theirs.substr(0, room), int(room), kLeftText, ' '));
  RestoreRect(std::span(image).subspan(size_t(kTextRow * kCols * 2)), kTextRow, 0,
              kLastTextRow - kTextRow + 1, kCols);
  PutText(23, 0, s.FieldAttr, words.hint);
  const bool mine = AskKey(words.question, s.InputAttr, "YN") == 'Y';
  RestoreRect(saved, 0, 0, kRows, kCols);
  return mine;
}

}  // namespace

bool KeepMineOverOtherStation(std::string_view what, std::string_view theirs) {
  return KeepMineOver(what, theirs,
                      {"Another station saved this text meanwhile:",
                       "Y keeps the text you typed, N keeps the other station's text above.",
                       "Keep your text instead of the other station's? (Y/N) Y"});
}

// Here the text shown is the earlier one, so Y (true) stands for the text that is not on the
// screen.
bool KeepLaterKeptText(std::string_view what, std::string_view earlier) {
  return KeepMineOver(what, earlier,
                      {"Work kept earlier holds this text too:",
                       "Y keeps the text kept later, N keeps the earlier one above.",
                       "Keep the later kept text instead of the earlier one? (Y/N) Y"});
}

}  // namespace zeb
