/*
 * Checks the main screen by typing scripted keys into a headless console: what is drawn where,
 * which field each movement key leads to, and when the commands and the redraw come. The fixture
 * resets the settings for each test and holds the fields, which the screen edits in place. Run
 * queues its script before the screen starts, so a script has to end with Esc, the key on which
 * RunMainScreen returns.
 */
#include "laser/main_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "platform/console/headless_console.h"
#include "platform/console/recording_console.h"

namespace zeb {
namespace {

const HeadingFields kFields = {"4417-0982", "Daniel Hollister", "1247 Maple Ridge Drive",
                               "Westerville", "Franklin", "OH", "43081", "Buckeye Federal"};
const std::string kRule = "────────────────────────────────────────────────────────────────────────────────";

class MainScreenTest : public ::testing::Test {
 protected:
  MainScreenTest() {
    ResetSettings();
    // Blanks would not show where a field ends; with the underscore the file number's 9 characters
    // are followed by 14 of fill, 23 columns in all.
    settings().FillChar = '_';
  }

  // Runs the screen on `script` over `console`; the F2, F3 and F7 commands
  // are noted in `pressed_` (F2's clears the screen).
  void Run(HeadlessConsole& console, std::string_view script) {
    console.Type(script);
    UseConsole(console);
    RunMainScreen(fields_, {[this] { pressed_ += "2"; ClearScreen(); },
                            [this] { pressed_ += "3"; }, [this] { pressed_ += "7"; }});
  }

  HeadingFields fields_ = kFields;
  std::string pressed_;
};

TEST_F(MainScreenTest, ShowsTheFieldsAtTheirPlaces) {
  HeadlessConsole console;
  UseConsole(console);
  DrawMainScreen(fields_);
  EXPECT_EQ(console.Row(1),
            "                                               File No.  4417-0982______________");
  EXPECT_EQ(console.Row(2), kRule);
  EXPECT_EQ(console.Text(3, 0, 40), "Borrower/Client Daniel Hollister________");
  EXPECT_EQ(console.Text(4, 0, 30), "Address 1247 Maple Ridge Drive");
  EXPECT_EQ(console.Row(5),
            "City Westerville_________ Cnty Franklin___________ St OH______________ Zip 43081");
  EXPECT_EQ(console.Text(6, 0, 24), "Client Buckeye Federal__");
  EXPECT_EQ(console.Row(7), kRule);
  EXPECT_EQ(console.Row(9),
            "──────────  F2-Printer Setup      F3-Load Laser Fonts      F7-Print  ───────────");
  EXPECT_EQ(console.Attr(9, 0), settings().TitleAttr);
  EXPECT_EQ(console.Attr(1, 57), settings().FieldAttr);
  EXPECT_EQ(console.Attr(24, 0), settings().TitleAttr);
}

TEST_F(MainScreenTest, KeysMoveAsTheFieldTableSays) {
  struct Case {
    // Then "#" is typed where the cursor is. Left and Right leave a field
    // only at its edge, so they start from a field's first position.
    std::string_view script;
    std::string HeadingFields::*field;
  };
  // Each script starts in the borrower. Up twice passes the file number and wraps to the client;
  // Down twice reaches the city, from whose left edge Left wraps to the zip at the end of the same
  // row. F1 and PgDn move nothing.
  const Case kCases[] = {
      {"", &HeadingFields::borrower},
      {"{Up}", &HeadingFields::file_number},
      {"{Up}{Up}", &HeadingFields::client},
      {"{Up}{Up}{Enter}", &HeadingFields::file_number},
      {"{Down}{Down}{Left}", &HeadingFields::zip},
      {"{Down}{Down}{Left}{Left}", &HeadingFields::state},
      {"{Down}{Down}{Enter}{Enter}", &HeadingFields::state},
      {"{Down}{Down}{Left}{Down}", &HeadingFields::client},
      {"{Down}{Down}{Left}{Left}{Up}", &HeadingFields::address},
      {"{Down}{Down}{Down}{Down}", &HeadingFields::file_number},
      {"{F1}{PgDn}", &HeadingFields::borrower},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    fields_ = kFields;
    HeadlessConsole console;
    Run(console, std::string(c.script) + "#{Esc}");
    EXPECT_EQ((fields_.*c.field)[0], '#');
    (fields_.*c.field)[0] = (kFields.*c.field)[0];
    // With the first character put back, the joined fields must equal the originals: the #
    // replaced one character, pushed none along, and no other field was touched.
    EXPECT_EQ(fields_.file_number + fields_.borrower + fields_.address + fields_.city +
                  fields_.county + fields_.state + fields_.zip + fields_.client,
              kFields.file_number + kFields.borrower + kFields.address + kFields.city +
                  kFields.county + kFields.state + kFields.zip + kFields.client);
  }
}

TEST_F(MainScreenTest, CommandKeysUntilEscAndTheScreenAgainAfterSetup) {
  RecordingConsole console;
  Run(console, "{F3}{F7}{F2}{F7}{Esc}");
  EXPECT_EQ(pressed_, "3727");
  EXPECT_EQ(console.KeysLeft(), 0u);
  ASSERT_EQ(console.Shots(), 5u);
  // Read 3, counted from 0, is the second F7, the first key after F2. F2's command had cleared the
  // screen, so the borrower can stand there only if the screen was drawn again.
  EXPECT_EQ(console.Reads()[3].Text(3, 0, 32), "Borrower/Client Daniel Hollister");
  EXPECT_EQ(console.Text(3, 0, 32), std::string(32, ' '));  // rows 0 to 21 cleared at the end
  EXPECT_EQ(console.Attr(3, 0), settings().TitleAttr);
}

}  // namespace
}  // namespace zeb
