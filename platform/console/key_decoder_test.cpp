/*
 * Runs byte strings through DecodeKey and KeyDecoder and compares the keys that come out.
 * DecodeKey judges only the front of its input and answers with an outcome, a key and the number
 * of bytes used, so a caller drops those bytes and asks again; KeyDecoder holds the bytes between
 * reads. In both, the bool argument says whether the Esc timeout has passed, which settles input
 * that could still grow. The tables pair bytes with expected results, and SCOPED_TRACE names the
 * row when a check inside a loop fails.
 */
#include "platform/console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zeb {
namespace {

// Every key decoded from `bytes` as if they came at once and nothing
// followed; dropped sequences leave no key.
std::vector<Key> DecodeAll(std::string bytes) {
  std::vector<Key> keys;
  while (!bytes.empty()) {
    // With the timeout passed and bytes at hand, a request for more would mean the decoder is
    // stuck, so it counts as a failure.
    const DecodedKey d = DecodeKey(bytes, true);
    EXPECT_NE(d.outcome, DecodedKey::kNeedMore);
    EXPECT_GE(d.used, 1u);
    // Without this stop a count of zero would leave the string unchanged and the loop would never
    // end, since EXPECT_GE only records the failure.
    if (d.used == 0) break;
    // A dropped sequence adds no key, but its bytes are still erased below.
    if (d.outcome == DecodedKey::kKey) keys.push_back(d.key);
    bytes.erase(0, d.used);
  }
  return keys;
}

// The keys a KeyDecoder gives when `bytes` come in two reads split at
// `split`; `timeout` says whether the Esc timeout passes between them.
std::vector<Key> DecodeSplit(const std::string& bytes, size_t split, bool timeout) {
  KeyDecoder decoder;
  std::vector<Key> keys;
  Key key = 0;
  // A split of 1 makes the first read a lone Esc byte for any row that starts with one.
  decoder.Add(std::string_view(bytes).substr(0, split));
  while (decoder.Next(false, key)) keys.push_back(key);
  // The timeout must be played out before the second read is added. Once the bytes are joined, an
  // Esc at the cut could no longer be told from the start of a sequence.
  if (timeout)
    while (decoder.Next(true, key)) keys.push_back(key);
  decoder.Add(std::string_view(bytes).substr(split));
  while (decoder.Next(true, key)) keys.push_back(key);
  // After a drain with the timeout passed, nothing may be left over to mix with later input.
  EXPECT_FALSE(decoder.Pending());
  return keys;
}

// The terminal name only labels a failure; several rows may share it, so the trace prints the
// bytes as well.
struct Case {
  const char* terminal;
  // Some rows write the Esc and the next character as two literals, because a hex escape takes in
  // every hex digit after it: \x1Ba would be read as one number.
  std::string bytes;
  // Typed characters and control keys fit in the low byte, such as 0x0003, while codes such as
  // 0x8500 have a low byte of zero.
  Key key;
};

// A row per terminal form of a key.
const Case kCases[] = {
    {"xterm/tmux", "\x1BOP", kF1},
    {"xterm/tmux", "\x1BOS", FunctionKey(4)},
    {"xterm/tmux", "\x1B[15~", FunctionKey(5)},
    {"xterm/tmux", "\x1B[17~", FunctionKey(6)},
    {"xterm/tmux", "\x1B[21~", kF10},
    {"xterm/tmux", "\x1B[1;2P", kShiftF1},
    {"xterm/tmux", "\x1B[15;2~", ShiftFunctionKey(5)},
    {"xterm/tmux", "\x1B[21;2~", ShiftFunctionKey(10)},
    {"xterm/tmux", "\x1B[1;5P", kCtrlF1},
    {"xterm/tmux", "\x1B[1;5Q", CtrlFunctionKey(2)},
    {"xterm/tmux", "\x1B[21;5~", CtrlFunctionKey(10)},
    {"xterm/tmux", "\x1B[1;3Q", AltFunctionKey(2)},
    {"xterm/tmux", "\x1B[21;3~", AltFunctionKey(10)},
    {"xterm meta", "\x1B[1;9P", kAltF1},
    {"xterm ctrl-shift", "\x1B[1;6P", kCtrlF1},
    {"xterm ctrl-alt", "\x1B[1;7P", kAltF1},
    {"old xterm", "\x1BO2P", kShiftF1},
    {"old xterm", "\x1BO5Q", CtrlFunctionKey(2)},
    {"linux console", "\x1B[[A", kF1},
    {"linux console", "\x1B[[E", FunctionKey(5)},
    {"rxvt", "\x1B[11~", kF1},
    {"rxvt", "\x1B[14~", FunctionKey(4)},
    {"rxvt", "\x1B[25~", ShiftFunctionKey(3)},
    {"rxvt", "\x1B[34~", ShiftFunctionKey(10)},
    {"rxvt", "\x1B[11^", kCtrlF1},
    {"rxvt", "\x1B[21^", CtrlFunctionKey(10)},
    {"rxvt", "\x1B\x1B[12~", AltFunctionKey(2)},
    {"tmux without xterm-keys", "\x1B\x1BOQ", AltFunctionKey(2)},
    {"xterm", "\x1B[23~", 0x8500},
    {"xterm", "\x1B[24;5~", 0x8A00},
    {"xterm", "\x1B[A", kUp},
    {"xterm", "\x1B[B", kDown},
    {"xterm", "\x1B[C", kRight},
    {"xterm", "\x1B[D", kLeft},
    {"xterm application", "\x1BOA", kUp},
    {"xterm application", "\x1BOD", kLeft},
    {"xterm", "\x1B[H", kHome},
    {"xterm", "\x1B[F", kEnd},
    {"xterm application", "\x1BOH", kHome},
    {"xterm application", "\x1BOF", kEnd},
    {"tmux", "\x1B[1~", kHome},
    {"tmux", "\x1B[4~", kEnd},
    {"rxvt", "\x1B[7~", kHome},
    {"rxvt", "\x1B[8~", kEnd},
    {"xterm/tmux", "\x1B[5~", kPgUp},
    {"xterm/tmux", "\x1B[6~", kPgDn},
    {"xterm/tmux", "\x1B[2~", kIns},
    {"xterm/tmux", "\x1B[3~", kDel},
    {"xterm/tmux", "\x1B[1;5D", kCtrlLeft},
    {"xterm/tmux", "\x1B[1;5C", kCtrlRight},
    {"xterm/tmux", "\x1B[1;5F", kCtrlEnd},
    {"xterm/tmux", "\x1B[1;5H", kCtrlHome},
    {"xterm/tmux", "\x1B[5;5~", kCtrlPgUp},
    {"xterm/tmux", "\x1B[6;5~", kCtrlPgDn},
    {"xterm/tmux", "\x1B[1;5A", 0x8D00},
    {"xterm/tmux", "\x1B[1;3A", 0x9800},
    {"xterm/tmux shift arrow", "\x1B[1;2D", kLeft},
    {"rxvt", "\x1BOd", kCtrlLeft},
    {"rxvt", "\x1BOc", kCtrlRight},
    {"rxvt", "\x1B[8^", kCtrlEnd},
    {"rxvt", "\x1B[a", kUp},
    {"xterm/tmux", "\x1B[Z", kShiftTab},
    {"keypad application", "\x1BOM", kEnter},
    {"keypad application", "\x1BOp", '0'},
    {"keypad application", "\x1BOk", '+'},
    {"plain", "\r", kEnter},
    {"plain", "\n", kEnter},
    {"plain", "\x7F", kBackspace},
    {"plain", "\x08", kBackspace},
    {"plain", "\t", kTab},
    {"plain", "\x03", 0x0003},
    {"plain", "\x01", 0x0001},
    {"plain", "\x1A", 0x001A},
    {"plain", "a", 'a'},
    {"plain", "~", '~'},
    {"plain", " ", ' '},
    {"alt letter",
     "\x1B"
     "a",
     0x1E00},
    {"alt letter",
     "\x1B"
     "x",
     0x2D00},
    {"alt letter",
     "\x1B"
     "Q",
     0x1000},
    {"alt digit",
     "\x1B"
     "1",
     0x7800},
    {"alt digit",
     "\x1B"
     "0",
     0x8100},
    {"utf-8", "\xC3\xA9", 0x82},      // é
    {"utf-8", "\xE2\x95\x94", 0xC9},  // ╔
    {"utf-8", "\xE2\x96\x91", 0xB0},  // ░
    {"utf-8", "\xC2\xA3", 0x9C},      // £
};

TEST(KeyDecoderTest, DecodesEveryTerminalForm) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.terminal) + " " + testing::PrintToString(c.bytes));
    // Passing false shows that a whole sequence is recognised at once, without waiting for the
    // timeout.
    const DecodedKey d = DecodeKey(c.bytes, false);
    EXPECT_EQ(d.outcome, DecodedKey::kKey);
    EXPECT_EQ(d.key, c.key);
    // The count must cover the full form: "\x1B[15~" uses 5 bytes. A smaller count would leave its
    // tail to be read as typed text.
    EXPECT_EQ(d.used, c.bytes.size());
  }
}

// The steps here use 3, 1, 6, 1, 5 and 1 bytes. A count off by one anywhere would spoil the keys
// after it.
TEST(KeyDecoderTest, KeysRunTogetherDecodeOneByOne) {
  EXPECT_EQ(DecodeAll("\x1BOPa\x1B[1;2P\r\x1B[15~\x7F"),
            (std::vector<Key>{kF1, 'a', kShiftF1, kEnter, FunctionKey(5), kBackspace}));
}

TEST(KeyDecoderTest, EscWaitsForTheTimeoutThenStandsAlone) {
  // The same single byte gives two answers, and the timeout argument alone decides between them.
  EXPECT_EQ(DecodeKey("\x1B", false).outcome, DecodedKey::kNeedMore);
  const DecodedKey esc = DecodeKey("\x1B", true);
  EXPECT_EQ(esc.outcome, DecodedKey::kKey);
  EXPECT_EQ(esc.key, kEsc);
  EXPECT_EQ(esc.used, 1u);
  // Esc pressed twice, both read at once.
  EXPECT_EQ(DecodeAll("\x1B\x1B"), (std::vector<Key>{kEsc, kEsc}));
  // Esc before a whole sequence is Alt with that key (Alt-Ins).
  EXPECT_EQ(DecodeAll("\x1B\x1B[2~"), (std::vector<Key>{0xA200}));
}

TEST(KeyDecoderTest, SequencesCutShortWaitThenFallBackToEsc) {
  const std::string kPrefixes[] = {"\x1B[",  "\x1B[1", "\x1B[1;",  "\x1B[1;5", "\x1BO",
                                   "\x1BO2", "\x1B[[", "\x1B\x1B", "\x1B\x1B["};
  for (const std::string& prefix : kPrefixes) {
    SCOPED_TRACE(testing::PrintToString(prefix));
    EXPECT_EQ(DecodeKey(prefix, false).outcome, DecodedKey::kNeedMore);
    const DecodedKey d = DecodeKey(prefix, true);
    EXPECT_EQ(d.outcome, DecodedKey::kKey);
    EXPECT_EQ(d.key, kEsc);
    // Only the Esc is used, not the whole prefix, so the bytes behind it are decoded afresh as
    // typed characters.
    EXPECT_EQ(d.used, 1u);
  }
  EXPECT_EQ(DecodeAll("\x1B[1;"), (std::vector<Key>{kEsc, '[', '1', ';'}));
}

// Empty input asks for more even after the timeout, so a caller that treats this answer as an
// error must check for empty input first, as DecodeAll does.
TEST(KeyDecoderTest, EmptyInputWaits) {
  EXPECT_EQ(DecodeKey("", false).outcome, DecodedKey::kNeedMore);
  EXPECT_EQ(DecodeKey("", true).outcome, DecodedKey::kNeedMore);
}

// Unlike a cut escape sequence, a cut glyph does not fall back to keys when the timeout passes: it
// is dropped.
TEST(KeyDecoderTest, Utf8WaitsForItsLastByte) {
  EXPECT_EQ(DecodeKey("\xE2\x95", false).outcome, DecodedKey::kNeedMore);
  EXPECT_EQ(DecodeKey("\xE2\x95", true).outcome, DecodedKey::kDropped);
}

TEST(KeyDecoderTest, UnknownAndBadInputIsDroppedWithoutLosingWhatFollows) {
  struct Garbage {
    const char* what;
    std::string bytes;
  };
  const Garbage kGarbage[] = {
      {"unknown tilde key", "\x1B[99~"},
      {"unknown final", "\x1B[1;5X"},
      {"focus report", "\x1B[I"},
      {"mouse report", "\x1B[<0;10;5M"},
      {"device attributes", "\x1B[?62;c"},
      {"unknown SS3", "\x1BOz"},
      {"linux console past F5", "\x1B[[Z"},
      {"huge parameter", "\x1B[99999999999999999999~"},
      {"endless parameters", "\x1B[" + std::string(100, '1') + "~"},
      {"stray continuation byte", "\x80"},
      {"bad lead byte", "\xFF"},
      {"broken UTF-8",
       "\xC3"
       "a"},
      {"glyph the PC lacks", "\xE2\x82\xAC"},  // €
      {"C1 control as UTF-8", "\xC2\x9B"},
  };
  for (const Garbage& g : kGarbage) {
    SCOPED_TRACE(g.what);
    // The added 'z' shows where decoding picks up again: a step that took too much would swallow
    // it.
    const std::vector<Key> keys = DecodeAll(g.bytes + "z");
    // This one must be an ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), 'z');
    // Two keys are allowed rather than one, which leaves room for the 'a' behind the broken UTF-8
    // lead byte.
    EXPECT_LE(keys.size(), 2u) << "garbage became keys";
  }
  // A control byte inside a sequence ends it: the byte is still a key.
  EXPECT_EQ(DecodeAll("\x1B[1\r"), (std::vector<Key>{kEnter}));
}

// What a terminal sends that is no key, however its reads are cut: a row
// per kind, each followed by a typed 'z'. `from` is the first cut that the
// Esc timeout may pass at (before it, the bytes are an Esc key and text).
struct NoKey {
  const char* what;
  std::string bytes;
  // For a control string this is 3: a first read of "\x1B]" alone is still Esc and ']'. For the
  // long sequences it is 33, the first cut that puts more than 32 bytes in one read. In the row
  // with intermediates, Esc, '[' and thirty '2's make 32, so the first space is byte 33.
  size_t from;
};

const NoKey kNoKeys[] = {
    {"colour answer, OSC ended by BEL", "\x1B]11;rgb:0000/0000/0000\x07", 3},
    {"colour answer, OSC ended by ST", "\x1B]10;rgb:ffff/ffff/ffff\x1B\\", 3},
    {"clipboard answer, a long OSC", "\x1B]52;c;" + std::string(5000, 'Q') + "\x07", 3},
    {"DCS status answer", "\x1BP1$r0;1m\x1B\\", 3},
    {"APC graphics answer", "\x1B_Gi=31;OK\x1B\\", 3},
    {"PM", "\x1B^note\x1B\\", 3},
    {"SOS", "\x1BXtext\x1B\\", 3},
    {"OSC cancelled by CAN", "\x1B]2;title\x18", 3},
    {"CSI past 32 bytes", "\x1B[" + std::string(40, '1') + ";5~", 33},
    {"CSI past 32 bytes with intermediates", "\x1B[" + std::string(30, '2') + "  $ q", 33},
    {"SS3 past 32 bytes", "\x1BO" + std::string(40, '3') + "P", 33},
};

TEST(KeyDecoderTest, ControlStringsAndLongSequencesAreDroppedWhole) {
  for (const NoKey& n : kNoKeys) {
    SCOPED_TRACE(n.what);
    const std::string bytes = n.bytes + "z";
    EXPECT_EQ(DecodeAll(bytes), std::vector<Key>{'z'});
    // Both reads get at least one byte. The clipboard row has 5009 bytes with its 'z' and so 5008
    // cuts, each handling the whole string again; a longer row slows the test with the square of
    // its length.
    for (size_t split = 1; split < bytes.size(); ++split) {
      SCOPED_TRACE(split);
      // Without a timeout between the reads, the place of the cut must make no difference.
      EXPECT_EQ(DecodeSplit(bytes, split, false), std::vector<Key>{'z'});
      if (split >= n.from) {
        EXPECT_EQ(DecodeSplit(bytes, split, true), std::vector<Key>{'z'});
      }
    }
  }
}

// In the split case the first 12 bytes end with the second Esc, so the timeout passes on it before
// 'a' arrives. That Esc is spent on ending the string: neither an Esc key nor Alt-A comes out.
TEST(KeyDecoderTest, ControlStringEndsAtAnotherSequenceOrAnEsc) {
  // A sequence inside a string ends it and is read.
  EXPECT_EQ(DecodeAll("\x1B]0;title\x1B[A"), std::vector<Key>{kUp});
  // A string whose end never comes gives way when the user presses Esc.
  EXPECT_EQ(DecodeSplit("\x1B]11;rgb:00\x1B" "a", 12, true), std::vector<Key>{'a'});
  // The opening alone past the timeout is what Alt with the key sends.
  EXPECT_EQ(DecodeAll("\x1BP"), std::vector<Key>{0x1900});
  // X opens a string as well, yet alone it gives the same code as the Alt row for 'x' in kCases.
  EXPECT_EQ(DecodeAll("\x1BX"), std::vector<Key>{0x2D00});
  // No Alt key comes from ']', so this opening falls back to two keys.
  EXPECT_EQ(DecodeAll("\x1B]"), (std::vector<Key>{kEsc, ']'}));
}

TEST(KeyDecoderTest, KeyWaitingDropsWhatIsNoKey) {
  KeyDecoder decoder;
  decoder.Add("\x1B]11;rgb:0000/00");
  // An unfinished string is pending input but not a waiting key; a caller told otherwise could
  // block in a read.
  EXPECT_FALSE(decoder.KeyWaiting());
  decoder.Add("00/0000\x07");
  EXPECT_FALSE(decoder.KeyWaiting());
  decoder.Add("\x1BOP");
  EXPECT_TRUE(decoder.KeyWaiting());
  Key key = 0;
  // Asking whether a key waits must not use it up, so F1 is still there to be taken, and without
  // the timeout.
  EXPECT_TRUE(decoder.Next(false, key));
  EXPECT_EQ(key, kF1);
}

}  // namespace
}  // namespace zeb
