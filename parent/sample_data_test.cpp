/*
 * Writes sample sets into a temporary directory and checks them by reading the files back, byte
 * for byte as well as through the record, report, settings and phrase readers. Make produces a set
 * in a named subdirectory; Read, ReadReport and Comps turn its files into values that the tests
 * compare with each other or with fixed expectations. Two tests also change the process's current
 * directory, because the settings reader and LoadMarketReport are given no path, and they restore
 * it before making their remaining checks.
 */
#include "parent/sample_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/services/init_file.h"
#include "kit/services/init_settings.h"
#include "market/report/grid_fields.h"
#include "market/report/phrase_table.h"
#include "market/report/report_fields.h"
#include "market/report/market_report.h"
#include "parent/merge_lines.h"
#include "parent/sample_market.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/record_file.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;

// Only names listed here are compared by the same-seed test, so a new output file has to be added
// to be covered.
const char* const kFiles[] = {"ZEBINIT.DAT", "REPORT01.RPT", "REPORT01.PHR", "merge.dat",
                              "ZEBCOMPS.DAT", "ZEBCOMNT.DAT", "ZEBCERT.DAT"};

class SampleDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID and test name keep runs and tests apart. The directory is only named here,
    // not created.
    dir_ = fs::temp_directory_path() /
           ("sample_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A failure is recorded without stopping the test, and the path is returned either way.
  std::string Make(const std::string& name, SampleOptions options) {
    const std::string dir = (dir_ / name).string();
    std::string error;
    EXPECT_TRUE(MakeSampleData(dir, options, error)) << error;
    return dir;
  }
  // A file that cannot be opened reads as an empty string, so callers check for emptiness or size.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static ReportBuffer ReadReport(const std::string& dir) {
    const std::string bytes = Read(dir + "/" + kSampleReportFile);
    ReportBuffer report;
    EXPECT_EQ(bytes.size(), kReportSize);
    // The size check above does not stop the test, so the smaller size bounds the copy on both
    // sides.
    std::copy_n(bytes.begin(), std::min(bytes.size(), kReportSize), report.Bytes().begin());
    return report;
  }
  // The comp file's records in ID order.
  static std::vector<std::string> Comps(const std::string& dir) {
    std::unique_ptr<RecordFile> file;
    EXPECT_EQ(RecordFile::Open(dir + "/ZEBCOMPS.DAT", true, file), kOk);
    std::vector<std::string> comps;
    if (!file) return comps;
    std::vector<uint8_t> key(64), data(622);
    uint16_t length = uint16_t(data.size());
    // The length goes in as the buffer's size and comes out as the record's, so it is set back to
    // 622 before each further read. Any status but kOk ends the loop.
    for (Status s = file->Get(KeyQuery::kFirst, 0, false, key, data, length); s == kOk;
         s = file->Get(KeyQuery::kNext, 0, false, key, data, length = uint16_t(data.size())))
      comps.emplace_back(data.begin(), data.begin() + length);
    return comps;
  }

  fs::path dir_;
};

TEST_F(SampleDataTest, SameSeedGivesTheSameFiles) {
  const std::string a = Make("a", {.comps = 40, .seed = 7});
  const std::string b = Make("b", {.comps = 40, .seed = 7});
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    const std::string bytes = Read(a + "/" + name);
    // Two missing files would both read as empty and compare equal; this rules that out.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, Read(b + "/" + name));
  }
  const std::string c = Make("c", {.comps = 40, .seed = 8});
  // One differing record anywhere is enough for the two seeds to count as different.
  EXPECT_NE(Comps(a), Comps(c));
  EXPECT_EQ(Comps(a)[2], Comps(c)[2]);  // the report's own comparables stay
}

TEST_F(SampleDataTest, CompCountIsHonoured) {
  for (int count : {0, 2, 57}) {
    SCOPED_TRACE(count);
    const std::vector<std::string> comps = Comps(Make(std::to_string(count), {.comps = count}));
    ASSERT_EQ(comps.size(), size_t(count));
    if (count > 0) {
      // With 57 comps, the last record in key order must carry 57, right-justified in the 11 bytes
      // from offset 52.
      EXPECT_EQ(comps.back().substr(52, 11), RightJustifyNumber(std::to_string(count), 11));
    }
  }
  std::string error;
  // A negative count must be refused with a message, whereas 0 above gives a comp file that opens
  // and holds no records.
  EXPECT_FALSE(MakeSampleData((dir_ / "bad").string(), {.comps = -1}, error));
  EXPECT_FALSE(error.empty());
}

// The grid's arithmetic holds: each adjusted price is the sales price plus
// the signed net adjustment, the net the sum of the row adjustments.
TEST_F(SampleDataTest, ReportGridAddsUp) {
  const ReportBuffer buffer = ReadReport(Make("r", {.comps = 3}));
  const ConstReportView report = buffer.View();
  const auto value = [&](ReportField f) { return LeadingNumber(NumericText(report.Text(f))); };
  for (int k = 0; k < report::kGridColumns; ++k) {
    SCOPED_TRACE(k);
    const report::Page1Comparable& p = report::Page1Column(k);
    const report::Page2Comparable& q = report::Page2Column(k);
    int64_t sum = 0;
    for (ReportField f : p.adjustment) sum += value(f);
    for (ReportField f : q.adjustment) sum += value(f);
    sum += value(q.room_adjustment) + value(q.living_area_adjustment);
    // The net is stored without a sign and the check boxes carry it: 3300 with the minus box
    // checked counts as -3300.
    const int64_t net = report.Checked(p.net_minus) ? -value(p.net_adjustment) : value(p.net_adjustment);
    // Exactly one of the two boxes must be checked, or the sign would be ambiguous.
    EXPECT_NE(report.Checked(p.net_plus), report.Checked(p.net_minus));
    EXPECT_EQ(sum, net);
    EXPECT_EQ(value(p.sales_price) + net, value(p.adjusted_price));
  }
  for (const report::CommentSection& section : report::kCommentSections) {
    SCOPED_TRACE(section.title);
    const std::string_view text = report.Text(section.field);
    // Stops the test on empty text, since back() below needs at least one character.
    ASSERT_FALSE(text.empty());
    // A text cut at its width would not end its sentence.
    EXPECT_TRUE(text.back() == '.' || section.field.offset == report::kLegalDescription.offset);
  }
}

TEST_F(SampleDataTest, FilesAgreeWithTheReport) {
  const std::string dir = Make("f", {.comps = 5});
  const ReportBuffer report = ReadReport(dir);

  std::string merge;
  // Every line ends in CR LF, the last one included.
  for (const std::string& line : MergeLines(report.View())) merge += line + "\r\n";
  EXPECT_EQ(Read(dir + "/merge.dat"), merge);

  const std::vector<std::string> comps = Comps(dir);
  for (int k = 0; k < report::kGridColumns; ++k) {
    SCOPED_TRACE(k);
    // Record k in ID order must be the comparable in grid column k, so the set needs at least
    // kGridColumns records.
    const std::string& comp = comps[size_t(k)];
    EXPECT_EQ(comp.substr(52, 11), report.View().Text(report::CompId(k)));
    const auto* bytes = reinterpret_cast<const uint8_t*>(comp.data());
    // The record holds the price as a 32-bit integer at byte 10, the report as text, so both are
    // compared as numbers.
    EXPECT_EQ(LoadI32(bytes + 10),
              LeadingNumber(NumericText(report.View().Text(report::Page1Column(k).sales_price))));
  }

  // A module started in the sample directory takes its settings.
  const fs::path here = fs::current_path();
  fs::current_path(dir);
  // Both resets come before the read, so that the values checked below come from the file and not
  // from an earlier test.
  ResetSettings();
  ResetInitSettings();
  // A failure here does not end the test, so the line that restores the current directory still
  // runs.
  EXPECT_EQ(ReadInitFile(), InitFileStatus::kOk);
  fs::current_path(here);
  EXPECT_EQ(settings().FieldAttr, 0x1E);
  EXPECT_EQ(settings().FillChar, '_');
  EXPECT_EQ(init_settings().CompFileName, "ZEBCOMPS.DAT");
  EXPECT_EQ(init_settings().RoundingIncrement, 100);
  // The settings are global to the process; later tests start from the defaults again.
  ResetSettings();
  ResetInitSettings();

  std::string phrases = Read(dir + "/" + kSamplePhraseFile);
  // The table is laid over these bytes, so a wrong size must stop the test before records are
  // looked up.
  ASSERT_EQ(phrases.size(), kPhraseTableSize);
  const PhraseTable table({reinterpret_cast<uint8_t*>(phrases.data()), phrases.size()});
  EXPECT_EQ(table.Record(90, 11)->Phrase(0), "Conv.");
  EXPECT_EQ(table.Record(175, 20)->Phrase(0), "0.25 mile North");
}

TEST_F(SampleDataTest, FirstReportHasComparablesFourToSixAndTheSecondNone) {
  const std::string dir = Make("market", {});
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  ResetInitSettings();
  // Names are relative, so this works only while the current directory is the sample's.
  const auto load = [](const std::string& name, ReportBuffer& report, MarketTexts& texts) {
    const std::string bytes = Read(name);
    EXPECT_EQ(bytes.size(), kReportSize);
    std::copy_n(bytes.begin(), std::min(bytes.size(), kReportSize), report.Bytes().begin());
    return LoadMarketReport(report.View(), texts);
  };
  ReportBuffer first, second;
  MarketTexts first_texts, second_texts;
  EXPECT_EQ(load(kSampleReportFile, first, first_texts), kOk);
  // The second report must give status 4 rather than kOk; its grid columns are checked to be blank
  // below.
  EXPECT_EQ(load(kSecondReportFile, second, second_texts), 4);
  fs::current_path(old);

  const report::Page1Comparable& c = report::Page1Column(0);
  EXPECT_EQ(first.View().Text(c.address1), "1310 Maple Ridge Dr.");
  // 139,900 and its adjustments of +2,500 and +800, made as the module makes them.
  EXPECT_EQ(first.View().Text(c.net_adjustment), "3300");
  EXPECT_EQ(first.View().Text(c.net_plus), "X");
  // 139,900 + 3,300 = 143,200, stored as plain digits without separators.
  EXPECT_EQ(first.View().Text(c.adjusted_price), "143200");
  EXPECT_FALSE(first_texts.notes.empty());
  for (int k = 0; k < report::kGridColumns; ++k)
    EXPECT_EQ(second.View().Text(report::Page1Column(k).address1), "");
  EXPECT_NE(second.View().Text(report::kFileNumber), first.View().Text(report::kFileNumber));
}

}  // namespace
}  // namespace zeb
