/*
 * Checks the conversions between key names, key codes and scripts, then the CP437 glyph mapping
 * and the end of a headless script. Names are tested in both directions, so a spelling KeyName
 * prints must be one KeyFromName reads. Scripts are checked for the keys they yield and for a
 * message when they fail.
 */
#include "platform/console/key_names.h"

#include <gtest/gtest.h>

#include "platform/console/cp437.h"
#include "platform/console/headless_console.h"

namespace zeb {
namespace {

TEST(KeyScriptTest, NamedAndPlainKeys) {
  std::vector<Key> keys;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("ab{Enter}{F2}{Alt-F2}{Shift-F10}{Ctrl-Left}{PgDn}{Esc}{{{0x3B00}",
                             keys, error));
  const std::vector<Key> want = {'a', 'b', 0x0D, 0x3C00, 0x6900, 0x5D00, 0x7300, 0x5100,
                                 0x1B, '{', 0x3B00};
  EXPECT_EQ(keys, want);
}

TEST(KeyScriptTest, BadScriptsSayWhy) {
  // The rows fail for different reasons: an unknown word, a missing brace, a number past 12, a raw
  // code without digits, prefixes with nothing behind them, and a character that has no Alt code.
  const char* kBad[] = {"{Nope}", "{Enter", "{F13}", "{0x}", "{Shift-}", "{Alt-}", "{Alt-?}"};
  for (const char* script : kBad) {
    SCOPED_TRACE(script);
    std::vector<Key> keys;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(script, keys, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(KeyScriptTest, Utf8GlyphsBecomeCp437Bytes) {
  std::vector<Key> keys;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("é½█", keys, error));
  EXPECT_EQ(keys, (std::vector<Key>{0x82, 0xAB, 0xDB}));
}

TEST(KeyNameTest, NamesTheEnhancedKeysAndAltLetters) {
  struct Case {
    const char* name;
    Key key;
  };
  constexpr Case kCases[] = {
      {"F11", 0x8500},       {"F12", 0x8600},     {"Shift-F11", 0x8700}, {"Shift-F12", 0x8800},
      {"Ctrl-F11", 0x8900},  {"Ctrl-F12", 0x8A00}, {"Alt-F11", 0x8B00},  {"Alt-F12", 0x8C00},
      {"Alt-Q", 0x1000},     {"Alt-P", 0x1900},   {"Alt-A", 0x1E00},     {"Alt-L", 0x2600},
      {"Alt-Z", 0x2C00},     {"Alt-M", 0x3200},   {"Alt-1", 0x7800},     {"Alt-0", 0x8100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeyName(c.key), c.name);
    EXPECT_EQ(KeyFromName(c.name), c.key);
  }
  // Lower case is accepted on input, though KeyName prints capitals.
  EXPECT_EQ(KeyFromName("alt-q"), 0x1000);
}

TEST(KeyNameTest, NamesRoundTrip) {
  for (Key key : {kF1, kShiftF1, CtrlFunctionKey(10), AltFunctionKey(2), kShiftTab, kCtrlEnd}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(KeyFromName(KeyName(key)), key);
  }
}

TEST(Cp437Test, EveryByteRoundTripsThroughItsGlyph) {
  // Byte 0 is left out; the other 255 must each survive the trip.
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    std::string one(1, char(b));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one);
  }
  EXPECT_EQ(Utf8ToCp437("\xFF"), "?");  // broken UTF-8
}

TEST(HeadlessConsoleTest, AnswersEscOnceTheScriptIsUsedUp) {
  HeadlessConsole console("x");
  EXPECT_EQ(console.ReadKey(), 'x');
  // No key waits once the script is used up, yet ReadKey still returns, and that read is the one
  // counted below.
  EXPECT_FALSE(console.KeyWaiting());
  EXPECT_EQ(console.ReadKey(), kEsc);
  EXPECT_EQ(console.ReadsPastEnd(), 1);
}

}  // namespace
}  // namespace zeb
