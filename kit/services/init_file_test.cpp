/*
 * Checks the two readers of the initialization file against files laid out byte by byte, and the
 * writer against the main reader. The fixture gives a test its own temporary current directory and
 * the built-in settings; the test then writes a file there, calls a reader and compares what
 * settings() and init_settings() hold. Those settings are global and keep their values between
 * readings within one test, which several cases use to tell a replaced value from one left over.
 * The fatal paths run in a child process, because they end the program.
 */
#include "kit/services/init_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "kit/screen/settings.h"
#include "kit/services/data_path.h"
#include "kit/services/init_file_writer.h"
#include "kit/services/init_settings.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// Literals, not the constants of init_file_layout.h, so a shifted layout fails here instead of
// moving both sides alike. Block 6 starts at 448 + 40 + 12 + 12 + 60 = 572, block 8 two blocks of
// 16 bytes later at 604, and three blocks of 8 bytes end the file at 628.
constexpr size_t kRecordSize = 448, kFileSize = 628, kBlock6At = 572, kBlock8At = 604;

class InitFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ResetInitSettings();
    DirectoryNumber = 0;
    // Saved before the assertion below can leave SetUp, because TearDown runs even then and has to
    // find the way back.
    old_dir_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "zebinit-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so the pattern must be a writable string and
    // holds the directory's name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::current_path(dir_);
  }
  void TearDown() override {
    DirectoryNumber = 0;
    ResetSettings();
    ResetInitSettings();
    // The current directory is left before it is deleted.
    fs::current_path(old_dir_);
    fs::remove_all(dir_);
  }

  // An initialization record that passes the product code check.
  static std::vector<uint8_t> Record() {
    // All zeros but the product code. The fourth code byte at 439 stays NUL, which the check needs
    // as well: "ZEBX" is refused.
    std::vector<uint8_t> bytes(kRecordSize, 0);
    bytes[436] = 'Z', bytes[437] = 'E', bytes[438] = 'B';
    return bytes;
  }
  // A whole file of the built-in settings.
  static std::vector<uint8_t> WholeFile() { return BuildInitFile(Settings(), InitSettings()); }
  static void Write(const fs::path& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so the file is closed and its bytes are written out before Write
    // returns. Opening it this way also truncates, so no tail of an earlier, longer file survives.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  fs::path old_dir_, dir_;
};

TEST_F(InitFileTest, RecordAloneGivesTheDefaultsOfEveryLaterBlock) {
  Write("ZEBINIT.DAT", Record());
  // Left by an earlier reading of a longer file.
  init_settings().CompFileName = "OTHER.DAT";
  // Right-aligned in 11 characters, like the defaults expected below; the file's room is 12 bytes.
  init_settings().LowestCompId = "        100";
  init_settings().HighestCompId = "        999";
  init_settings().LaunchFlags = 3;
  init_settings().CommandProcessor = "4DOS.COM";
  // 10.5 lies within the allowed 9 to 11, so a mere range check of what is in memory would keep
  // it; only setting the missing block to its default gives 9.8.
  init_settings().Block6Reals[2] = 10.5f;
  ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
  const InitSettings& s = init_settings();
  EXPECT_EQ(s.CompFileName, "ZEBCOMPS.DAT");
  EXPECT_EQ(s.LowestCompId, "          1");
  EXPECT_EQ(s.HighestCompId, "99999999999");
  EXPECT_EQ(s.CommandProcessor, "COMMAND.COM");
  EXPECT_EQ(s.LaunchFlags, 0);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(s.Block6Reals[i], 9.8f);
    EXPECT_FLOAT_EQ(s.Block7Reals[i], 120.0f);
    EXPECT_EQ(s.Block8Integers[i], 120);
    EXPECT_EQ(s.Block9Integers[i], 120);
    EXPECT_EQ(s.Block10Integers[i], 5);
  }
}

TEST_F(InitFileTest, FreshProgramWithRecordAloneUsesZebcomps) {
  Write("ZEBINIT.DAT", Record());
  ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
  EXPECT_EQ(init_settings().CompFileName, "ZEBCOMPS.DAT");
}

TEST_F(InitFileTest, CopiesTheRecordSettings) {
  std::vector<uint8_t> b = Record();
  b[0] = 7;                          // InsertMode: any non-zero is on
  b[4] = '_';                        // FillChar
  b[6] = 0x1B, b[8] = 0x4F;          // TitleAttr, InputAttr
  // Stored as the bytes 30 01; the attribute is the byte at offset 10, so 0x30 is expected and the
  // 01 is dropped.
  StoreU16(&b[10], 0x0130);          // FieldAttr: the low byte
  StoreU16(&b[14], 0x17), StoreU16(&b[16], 0x1E), StoreU16(&b[18], 0x70);
  b[21] = 2;                         // ImportAsPrivate
  b[22] = '*', b[23] = '!';          // AdjustmentMark fills its two bytes
  const std::string path = "C:\\ZEB\\DATA\\MARKET.D";
  // The path takes 20 of its 40 bytes, and the zero after it ends the text.
  std::copy(path.begin(), path.end(), b.begin() + 24);
  const std::string laser = "HP LaserJet";  // the whole 11 bytes of the name
  std::copy(laser.begin(), laser.end(), b.begin() + 68);
  // This byte follows the 11-byte name directly, with no NUL between them, so the name must stop
  // at the end of its room: "HP LaserJet" and not "HP LaserJetx".
  b[68 + 11] = 'x';
  StoreU16(&b[68 + 54], 1234);
  b[424] = 1, b[426] = 1, b[435] = 1, b[440] = 1, b[442] = 255;
  StoreU16(&b[432], 0x4E);
  Write("ZEBINIT.DAT", b);

  ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
  const Settings& s = settings();
  EXPECT_TRUE(s.InsertMode);
  EXPECT_FALSE(s.KeepAtFieldEnd);
  EXPECT_EQ(s.FillChar, '_');
  EXPECT_EQ(s.TitleAttr, 0x1B);
  EXPECT_EQ(s.InputAttr, 0x4F);
  EXPECT_EQ(s.FieldAttr, 0x30);
  EXPECT_EQ(s.NormalAttr, 0x17);
  EXPECT_EQ(s.BorderAttr, 0x1E);
  EXPECT_EQ(s.SelectAttr, 0x70);
  EXPECT_EQ(s.HighlightAttr, 0x4E);
  EXPECT_TRUE(s.ThousandsSeparators);
  EXPECT_TRUE(s.SignAtLeft);
  EXPECT_TRUE(s.BiosOutput);
  const InitSettings& i = init_settings();
  EXPECT_TRUE(i.ImportAsPrivate);
  EXPECT_EQ(i.AdjustmentMark, "*!");
  EXPECT_EQ(i.MarketPath, path);
  EXPECT_EQ(i.PrinterEntries[0].Name, laser);
  EXPECT_EQ(i.PrinterEntries[0].Text, "x");
  EXPECT_EQ(i.PrinterEntries[0].Value, 1234);
  // The second entry starts at 68 + 64 = 132, where the record is still zero.
  EXPECT_EQ(i.PrinterEntries[1].Name, "");
  EXPECT_TRUE(i.AskCompFile);
  EXPECT_TRUE(i.NeighborhoodOnLine2);
  EXPECT_FALSE(i.UpperCaseRatings);
}

// The highlight word at 432 is zero here, which stands for the field attribute with its top bit,
// the blink bit, set: 0x30 gives 0x80 + 0x30 = 0xB0.
TEST_F(InitFileTest, HighlightZeroIsTheBlinkingFieldAttribute) {
  std::vector<uint8_t> b = Record();
  b[10] = 0x30;
  Write("ZEBINIT.DAT", b);
  ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
  EXPECT_EQ(settings().HighlightAttr, 0xB0);
}

TEST_F(InitFileTest, EconomicLifeAndRoundingIncrementLimits) {
  // Each pair is the value in the file and the value expected after reading. A life of 200 or more
  // becomes 100, while 199 stays. The rounding increment keeps 0, 100 and 500, the word at 446
  // also 1000; other values become 0, as 300 and 999 do.
  struct Case { uint16_t life, life_used, rounding, rounding_used, extra, extra_used; };
  constexpr Case kCases[] = {
      {250, 100, 300, 0, 1000, 1000}, {200, 100, 100, 100, 999, 0},
      {199, 199, 500, 500, 500, 500}, {60, 60, 0, 0, 100, 100},
      {65535, 100, 501, 0, 0, 0},
  };
  // The settings are not reset between cases, so a refused value has to be replaced, not skipped:
  // the last case follows a life of 60 and must still give 100.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.life);
    std::vector<uint8_t> b = Record();
    StoreU16(&b[444], c.life);
    StoreU16(&b[420], c.rounding);
    StoreU16(&b[446], c.extra);
    Write("ZEBINIT.DAT", b);
    ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
    EXPECT_EQ(init_settings().EconomicLife, c.life_used);
    EXPECT_EQ(init_settings().RoundingIncrement, c.rounding_used);
    EXPECT_EQ(init_settings().Increment446, c.extra_used);
  }
}

TEST_F(InitFileTest, EachRangeEntryIsCheckedByItself) {
  std::vector<uint8_t> b = WholeFile();
  // Just below the range, its two inclusive ends, and a NaN. A NaN compares false with everything,
  // so a check written as "too low or too high" would let it through; it must end as the default
  // 9.8.
  const float reals[] = {8.99f, 9.0f, 11.0f, std::nanf("")};
  // The float's bits are stored unchanged as a little-endian 32-bit word, so entry 3 lies at 572 +
  // 12 = 584.
  for (int i = 0; i < 4; ++i) StoreU32(&b[kBlock6At + i * 4], std::bit_cast<uint32_t>(reals[i]));
  const int16_t integers[] = {0, 1, 300, 301};
  for (int i = 0; i < 4; ++i) StoreI16(&b[kBlock8At + i * 2], integers[i]);
  Write("ZEBINIT.DAT", b);
  ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
  const InitSettings& s = init_settings();
  EXPECT_FLOAT_EQ(s.Block6Reals[0], 9.8f);
  EXPECT_FLOAT_EQ(s.Block6Reals[1], 9.0f);
  EXPECT_FLOAT_EQ(s.Block6Reals[2], 11.0f);
  EXPECT_FLOAT_EQ(s.Block6Reals[3], 9.8f);
  // 0 and 301 fall just outside 1 to 300 and become 120 one by one; their neighbours 1 and 300
  // stay.
  EXPECT_EQ(s.Block8Integers, (std::array<int16_t, 4>{120, 1, 300, 120}));
}

TEST_F(InitFileTest, WrittenFileReadsBackTheSameSettings) {
  Settings screen;
  // The highlight must not be zero here, or it would read back as the blinking field attribute.
  screen.NormalAttr = 0x07, screen.FieldAttr = 0x20, screen.HighlightAttr = 0x0C;
  screen.FillChar = '.', screen.KeepAtFieldEnd = true, screen.SignAtLeft = true;
  screen.ThousandsSeparators = false;
  InitSettings init;
  init.CompFileName = "MYCOMPS.DAT";
  init.LowestCompId = "        100";
  init.HighestCompId = "        999";
  // Every real is within 9 to 11 and every integer below within 1 to 99; a value outside would
  // come back as its default and fail the comparison.
  init.Block6Reals = {10.0f, 9.5f, 9.8f, 11.0f};
  init.Block10Integers = {1, 2, 3, 99};
  init.AdjustmentMark = "X";
  init.MarketPath = "C:\\ZEB\\ZEBINIT.DAT";
  // The name fills its 11 bytes with no NUL after it, while "abcd" and "ef" each leave one byte of
  // their rooms of 5 and 3.
  init.PrinterEntries[2] = {"LaserJet/MA", "text", 7, "abcd", "ef"};
  init.RoundingIncrement = 500;
  init.EconomicLife = 60;
  init.ImportAsPrivate = init.AutoOpenWindows = init.OfferToSaveComps = true;
  init.PhotoLayout = true;
  ASSERT_TRUE(WriteInitFile("ZEBINIT.DAT", screen, init));
  EXPECT_EQ(fs::file_size("ZEBINIT.DAT"), kFileSize);

  ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
  const Settings& s = settings();
  EXPECT_EQ(s.NormalAttr, 0x07);
  EXPECT_EQ(s.FieldAttr, 0x20);
  EXPECT_EQ(s.HighlightAttr, 0x0C);
  EXPECT_EQ(s.FillChar, '.');
  EXPECT_TRUE(s.KeepAtFieldEnd);
  EXPECT_TRUE(s.SignAtLeft);
  EXPECT_FALSE(s.ThousandsSeparators);
  const InitSettings& r = init_settings();
  EXPECT_EQ(r.CompFileName, "MYCOMPS.DAT");
  EXPECT_EQ(r.LowestCompId, "        100");
  EXPECT_EQ(r.HighestCompId, "        999");
  // Compared exactly, since the writer stores the floats' bits and no rounding takes place.
  EXPECT_EQ(r.Block6Reals, init.Block6Reals);
  EXPECT_FLOAT_EQ(r.BodyFontMotionIndex(), 10.0f);
  EXPECT_EQ(r.Block10Integers, init.Block10Integers);
  EXPECT_EQ(r.AdjustmentMark, "X");
  EXPECT_EQ(r.MarketPath, init.MarketPath);
  EXPECT_EQ(r.PrinterEntries[2].Name, "LaserJet/MA");
  EXPECT_EQ(r.PrinterEntries[2].Value, 7);
  EXPECT_EQ(r.PrinterEntries[2].Text2, "abcd");
  EXPECT_EQ(r.PrinterEntries[2].Text3, "ef");
  EXPECT_EQ(r.RoundingIncrement, 500);
  EXPECT_EQ(r.EconomicLife, 60);
  EXPECT_TRUE(r.ImportAsPrivate && r.AutoOpenWindows && r.OfferToSaveComps && r.PhotoLayout);
  EXPECT_FALSE(r.AskCompFile);
}

TEST_F(InitFileTest, DirectoryNumberChoosesTheUsersFileWhenItExists) {
  std::vector<uint8_t> here = Record(), users = Record();
  here[6] = 0x11, users[6] = 0x22;
  // Written in lower case and asked for in upper case: the file is found whatever the case of its
  // name.
  Write("zebinit.dat", here);
  DirectoryNumber = 7;
  // Directory 7 does not exist yet, so with "must exist" the plain name comes back, and the title
  // attribute 0x11 shows which file was read.
  EXPECT_EQ(DataPath("ZEBINIT.DAT", true), "ZEBINIT.DAT");
  ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
  EXPECT_EQ(settings().TitleAttr, 0x11);

  fs::create_directory("7");
  Write("7/ZEBINIT.DAT", users);
  EXPECT_EQ(DataPath("ZEBINIT.DAT", true), "7/ZEBINIT.DAT");
  ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
  EXPECT_EQ(settings().TitleAttr, 0x22);
}

// A data directory that cannot be searched (no permission, or a file in
// its place) holds nothing: the current directory's file is read.
TEST_F(InitFileTest, UnreadableDataDirectoryFallsBackToTheCurrentOne) {
  std::vector<uint8_t> here = Record();
  here[6] = 0x11;
  Write("ZEBINIT.DAT", here);
  fs::create_directory("7");
  Write("7/ZEBINIT.DAT", Record());
  fs::permissions("7", fs::perms::none);
  std::ofstream("8") << "a file, not a directory";
  // Permissions do not stop root, so 7 only counts for other users.
  std::vector<int32_t> numbers{8};
  if (::geteuid() != 0) numbers.push_back(7);
  for (int32_t number : numbers) {
    SCOPED_TRACE(number);
    DirectoryNumber = number;
    EXPECT_EQ(DataPath("ZEBINIT.DAT", true), "ZEBINIT.DAT");
    // Cleared so that the second directory number cannot pass on the 0x11 left by the first.
    settings().TitleAttr = 0;
    ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
    EXPECT_EQ(settings().TitleAttr, 0x11);
  }
  // Without these permissions TearDown could not empty and remove the directory.
  fs::permissions("7", fs::perms::owner_all);
}

TEST_F(InitFileTest, DataPathWithoutMustExistAlwaysNamesTheDirectory) {
  // Neither directory 12 nor the file exists; a caller about to create the file still gets the
  // path inside the directory.
  DirectoryNumber = 12;
  EXPECT_EQ(DataPath("ADDM.DAT", false), "12/ADDM.DAT");
  DirectoryNumber = 0;
  EXPECT_EQ(DataPath("ADDM.DAT", false), "ADDM.DAT");
}

TEST_F(InitFileTest, FailuresChangeNothing) {
  struct Case { const char* name; std::vector<uint8_t> bytes; InitFileStatus status; };
  std::vector<uint8_t> wrong_code = Record();
  wrong_code[438] = 'C';
  std::vector<uint8_t> longer_code = Record();
  longer_code[439] = 'X';
  std::vector<uint8_t> short_record = Record();
  short_record.pop_back();
  const Case kCases[] = {
      {"missing", {}, InitFileStatus::kNotFound},
      {"empty", std::vector<uint8_t>(), InitFileStatus::kReadError},
      {"447 bytes", short_record, InitFileStatus::kReadError},
      {"code ZEC", wrong_code, InitFileStatus::kInvalid},
      {"code ZEBX", longer_code, InitFileStatus::kInvalid},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::remove("ZEBINIT.DAT");
    // "missing" and "empty" both carry no bytes; the expected status decides whether a file of
    // length 0 is made or none at all.
    if (c.status != InitFileStatus::kNotFound) Write("ZEBINIT.DAT", c.bytes);
    // A marker the files do not hold: the byte at offset 8 is zero in the wrong-code records, so a
    // reader that copied before checking the code would turn 0x99 into 0.
    settings().InputAttr = 0x99;
    EXPECT_EQ(ReadInitFile(), c.status);
    EXPECT_EQ(settings().InputAttr, 0x99);
  }
}

// The fatal messages reach the console and end the program before any
// screen: standard output holds the message and nothing else.
TEST_F(InitFileTest, FatalMessagesEndTheProgram) {
  // The size also selects the kind of case: 0 makes nothing, 1 a directory, 2 a FIFO, and a larger
  // number a file of that many zero bytes. 448 zeros are a complete record without the product
  // code, hence the third message.
  struct Case { const char* name; size_t size; std::string_view message; };
  const Case kCases[] = {
      {"missing", 0, "^File \"INITFILE\"\\)not found program terminated\\.\n/.*/ZEBINIT.DAT\n$"},
      {"short", 200, "^error on reading \"INITFILE\"\\. Program terminated\n/.*/ZEBinit.dat\n$"},
      {"no code", kRecordSize, "^Invalid Initialization file\\. Program terminated\n/.*/ZEBinit.dat\n$"},
      {"directory", 1, "^File \"INITFILE\"\\)not found program terminated\\.\n/.*/ZEBinit.dat: not a file\n$"},
      {"fifo", 2, "^File \"INITFILE\"\\)not found program terminated\\.\n/.*/ZEBinit.dat: not a file\n$"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("ZEBINIT.DAT");
    fs::remove_all("ZEBinit.dat");
    if (c.size == 1) fs::create_directory("ZEBinit.dat");
    if (c.size == 2) {
      // Opening a FIFO that has no writer for ordinary reading blocks, so a reader that did so
      // would hang here instead of reporting "not a file".
      ASSERT_EQ(::mkfifo("ZEBinit.dat", 0600), 0);
    }
    if (c.size > 2) Write("ZEBinit.dat", std::vector<uint8_t>(c.size, 0));
    // The death test matches its pattern against standard error, while the message goes to
    // standard output; the dup2 in the child joins the two. A found file is named with its
    // spelling on disk, a missing one as it was asked for.
    EXPECT_EXIT(
        {
          dup2(STDERR_FILENO, STDOUT_FILENO);
          ReadInitFileOrExit();
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), std::string(c.message));
  }
}

TEST_F(InitFileTest, OrExitReturnsTheBiosSwitch) {
  std::vector<uint8_t> b = Record();
  b[442] = 1;
  Write("ZEBINIT.DAT", b);
  EXPECT_TRUE(ReadInitFileOrExit());
}

TEST_F(InitFileTest, ShortOrRandomFilesNeverBreakTheRanges) {
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(1988);
  // The sizes cut the file at and around block borders: 448 is the record alone, 487 lacks the
  // last byte of the file name, 500 ends after the lowest id, 590 stops inside the first real of
  // block 7, and 900 runs past the end.
  for (size_t size : {448u, 449u, 487u, 500u, 571u, 590u, 627u, 628u, 900u}) {
    SCOPED_TRACE(size);
    std::vector<uint8_t> b(size);
    for (uint8_t& byte : b) byte = uint8_t(random());
    // Put in after the random bytes, or the product code check would refuse the file before any
    // range is tested.
    b[436] = 'Z', b[437] = 'E', b[438] = 'B', b[439] = 0;
    Write("ZEBINIT.DAT", b);
    ResetInitSettings();
    ASSERT_EQ(ReadInitFile(), InitFileStatus::kOk);
    const InitSettings& s = init_settings();
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(s.Block6Reals[i] >= 9.0f && s.Block6Reals[i] <= 11.0f);
      EXPECT_TRUE(s.Block7Reals[i] >= 100.0f && s.Block7Reals[i] <= 140.0f);
      EXPECT_TRUE(s.Block8Integers[i] >= 1 && s.Block8Integers[i] <= 300);
      EXPECT_TRUE(s.Block9Integers[i] >= 1 && s.Block9Integers[i] <= 999);
      EXPECT_TRUE(s.Block10Integers[i] >= 1 && s.Block10Integers[i] <= 99);
    }
    // Random bytes may hold no NUL, so a text can fill its room but must not run into the next
    // field.
    EXPECT_LE(s.CompFileName.size(), 40u);
    EXPECT_LE(s.LowestCompId.size(), 12u);
    EXPECT_LE(s.AdjustmentMark.size(), 2u);
    EXPECT_LE(s.PrinterEntries[2].Text3.size(), 3u);
    EXPECT_LT(s.EconomicLife, 200);
    EXPECT_TRUE(s.RoundingIncrement == 0 || s.RoundingIncrement == 100 ||
                s.RoundingIncrement == 500);
  }
}

class LaserInitFileTest : public InitFileTest {};

TEST_F(LaserInitFileTest, MissingFileKeepsTheBuiltInSettings) {
  EXPECT_EQ(ReadLaserInitFile("ZEB"), InitFileStatus::kNotFound);
  EXPECT_EQ(settings().InputAttr, Settings().InputAttr);
  EXPECT_EQ(settings().FillChar, Settings().FillChar);
  ReadLaserInitFileOrExit("ZEB");  // goes on, silently
}

TEST_F(LaserInitFileTest, TakesOnlyItsOffsets) {
  std::vector<uint8_t> b(kRecordSize, 0);  // no product code needed
  b[0] = 1, b[2] = 1, b[4] = '#', b[6] = 0x21, b[7] = 1, b[8] = 0x22;
  StoreU16(&b[10], 0x23), StoreU16(&b[12], 0x1307), StoreU16(&b[14], 0x24);
  StoreU16(&b[16], 0x25), StoreU16(&b[18], 0x26);
  // The bytes this reader must ignore hold the opposite of the built-in values, here and at offset
  // 2, so taking one of them would show in the last checks.
  b[424] = 0, b[442] = 1;
  StoreU16(&b[420], 500);
  Write("ZEBinit.dat", b);
  ASSERT_EQ(ReadLaserInitFile("ZEB"), InitFileStatus::kOk);
  const Settings& s = settings();
  EXPECT_TRUE(s.InsertMode);
  EXPECT_EQ(s.FillChar, '#');
  EXPECT_EQ(s.TitleAttr, 0x21);
  EXPECT_EQ(s.InputAttr, 0x22);
  EXPECT_EQ(s.FieldAttr, 0x23);
  EXPECT_EQ(s.NormalAttr, 0x24);
  EXPECT_EQ(s.BorderAttr, 0x25);
  EXPECT_EQ(s.SelectAttr, 0x26);
  EXPECT_TRUE(init_settings().PhotoLayout);
  // Unlike the attributes, this word is kept whole, high byte included.
  EXPECT_EQ(init_settings().LaserWord12, 0x1307);
  EXPECT_FALSE(s.KeepAtFieldEnd);      // not its offsets
  EXPECT_TRUE(s.ThousandsSeparators);
  EXPECT_FALSE(s.BiosOutput);
  EXPECT_EQ(init_settings().RoundingIncrement, 0);
}

TEST_F(LaserInitFileTest, ShortRecordEndsTheProgram) {
  Write("zebinit.DAT", std::vector<uint8_t>(447, 1));
  // The plain form returns the status to its caller; only the form run in the child below turns it
  // into a message and an exit.
  EXPECT_EQ(ReadLaserInitFile("ZEB"), InitFileStatus::kReadError);
  EXPECT_EXIT(
      {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        ReadLaserInitFileOrExit("ZEB");
      },
      ::testing::ExitedWithCode(EXIT_FAILURE),
      "^error on reading \"INITFILE\"\\. Program terminated\n/.*/zebinit.DAT\n$");
}

}  // namespace
}  // namespace zeb
