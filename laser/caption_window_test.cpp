/*
 * Runs the caption window on scripted keys and checks what it shows, what it leaves in the
 * captions and that the dotted background comes back.
 */
#include "laser/caption_window.h"

#include <gtest/gtest.h>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/recording_console.h"

namespace zeb {
namespace {

class CaptionWindowTest : public ::testing::Test {
 protected:
  CaptionWindowTest() {
    ResetSettings();
    UseConsole(console_);
    for (int row = 0; row < 25; ++row) PutText(row, 0, 0x07, std::string(80, '.'));
  }
  RecordingConsole console_;
  // Filling the first and last fields lets the tests see both ends of the field table.
  ExtraPhotoCaptions captions_ = {"Front view", "", "", "", "", "Kitchen"};
};

TEST_F(CaptionWindowTest, ShowsTheCaptionsAndRestoresTheScreen) {
  console_.Type("{Esc}");
  EXPECT_FALSE(EditExtraPhotoCaptions(captions_));
  const RecordingConsole::Snapshot& shown = console_.Reads()[0];
  EXPECT_EQ(shown.Text(8, 19, 46), "╔════════════════════════════════════════════╗");
  EXPECT_EQ(shown.Text(9, 19, 18), "║ Extra Photo Text");
  EXPECT_EQ(shown.Text(11, 21, 40), "Photo #1  Front view                    ");
  EXPECT_EQ(shown.Text(13, 21, 8), "Photo #2");
  EXPECT_EQ(shown.Text(15, 21, 8), "Photo #3");
  EXPECT_EQ(shown.Text(16, 31, 7), "Kitchen");
  EXPECT_EQ(shown.Attr(11, 31), settings().InputAttr);
  EXPECT_EQ(shown.Text(18, 19, 1), "╚");
  EXPECT_EQ(console_.Text(8, 19, 46), std::string(46, '.'));
  EXPECT_EQ(console_.Text(18, 19, 46), std::string(46, '.'));
}

TEST_F(CaptionWindowTest, EnterAndTheArrowsWrapAndF7Prints) {
  console_.Type("{Up}Last{Enter}{Down}Side{Up}{Up}{Down}{Del}{Del}{Del}{Del}{Del}{Del}{F7}");
  EXPECT_TRUE(EditExtraPhotoCaptions(captions_));
  // Up wraps to the last field, where "Last" overwrites four letters of "Kitchen" and leaves
  // "Lasthen". Enter wraps to the first field and Down reaches the second for "Side". Up, Up, Down
  // end on the first, where six deletes cut "Front " and leave "view".
  EXPECT_EQ(captions_, (ExtraPhotoCaptions{"view", "Side", "", "", "", "Lasthen"}));
}

}  // namespace
}  // namespace zeb
