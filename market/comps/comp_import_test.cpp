/*
 * Checks the import from raw text to stored comps. Some tests drive the CSV reader and the sampled
 * input alone; the others pass a small export through Import and compare three results: the
 * summary's counts, the reported lines with their reasons, and what the comp file holds. Import
 * clears the reports and the error text before it runs but leaves the comp file as it is, so a
 * second import in one test meets the comps of the first. Tests that import several times either
 * use rows of differing identity or count on the duplicates.
 */
#include "market/comps/comp_import.h"

#include <iterator>
#include <memory>
#include <sstream>

#include "kit/screen/dates.h"
#include "kit/screen/text_utils.h"
#include "market/comps/comp_loader.h"
#include "market/comps/comps_test_support.h"
#include "market/comps/csv_reader.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/record_manager.h"

namespace zeb::comps {
namespace {

class ImportTest : public testing::CompsTest {
 protected:
  void SetUp() override {
    CompsTest::SetUp();
    OpenComps();
  }
  // Passes no progress callback; a test that must act in the middle of an import calls ImportCsv
  // itself.
  ImportSummary Import(const std::string& csv, bool latin1 = false,
                       ImportMapping mapping = DefaultImportMapping()) {
    std::istringstream in(csv);
    bad_.clear();
    error_.clear();
    return ImportCsv(comp_, in, latin1, mapping,
                     [&](int64_t line, const std::string& reason) { bad_.push_back({line, reason}); },
                     nullptr, error_);
  }
  // Asks the record manager rather than the import summary, so a test can hold the two against
  // each other.
  int64_t Count() { return OpenFileOf(comp_.block())->RecordCount(); }
  // Walks the file from the first comp and returns the first whose street name matches, without
  // the house number or direction. When none matches, the result is a default record, not an
  // error.
  CompRecord Find(std::string_view street) {
    CompRecord r;
    uint16_t length = kCompSize;
    for (Status s = comp_.file.Step(kStepFirst, r.Bytes(), length, "\x09"); s == kOk;
         s = comp_.file.Step(kStepNext, r.Bytes(), length, "\x09")) {
      NormalizeComp(r, length);
      if (Trim(r.Text(kStreetName)) == street) return r;
      // NormalizeComp has just used the length the last step left, so the full buffer size is put
      // back before the next one.
      length = kCompSize;
    }
    return CompRecord();
  }
  std::vector<std::pair<int64_t, std::string>> bad_;
  std::string error_;
};

TEST_F(ImportTest, CsvFieldsQuotesLineBreaksAndBom) {
  // The literal is split after the byte order mark because a hex escape takes in every hex digit
  // that follows: joined, the "a" would become part of \xBF.
  std::istringstream in("\xEF\xBB\xBF" "a,\"b, c\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",,x\n\nlast");
  CsvReader reader(in, false);
  std::vector<std::string> row;
  int64_t line = 0;
  ASSERT_TRUE(reader.Next(row, line));
  EXPECT_EQ(row, (std::vector<std::string>{"a", "b, c", "say \"hi\""}));
  EXPECT_EQ(line, 1);
  ASSERT_TRUE(reader.Next(row, line));
  EXPECT_EQ(row, (std::vector<std::string>{"two lines", "", "x"}));
  EXPECT_EQ(line, 2);
  ASSERT_TRUE(reader.Next(row, line));
  // A blank line is a row of one empty field, not a gap, so the reader's count of lines stays
  // right.
  EXPECT_EQ(row, (std::vector<std::string>{""}));
  ASSERT_TRUE(reader.Next(row, line));
  EXPECT_EQ(row, (std::vector<std::string>{"last"}));
  EXPECT_EQ(line, 5);
  EXPECT_FALSE(reader.Next(row, line));
}

TEST_F(ImportTest, LinesEndInLfCrLfOrCrAlone) {
  for (std::string_view end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(::testing::PrintToString(std::string(end)));
    std::string text;
    // The break inside the quoted field uses the ending under test too, and must become one blank
    // even when it is CR LF.
    for (std::string_view row : {"h1,h2", "a,\"two", "lines\"", "", "b,c"}) text += std::string(row) + std::string(end);
    std::istringstream in(text);
    CsvReader reader(in, false);
    std::vector<std::pair<int64_t, std::vector<std::string>>> rows;
    std::vector<std::string> row;
    int64_t line = 0;
    while (reader.Next(row, line)) rows.push_back({line, row});
    const std::vector<std::pair<int64_t, std::vector<std::string>>> expected = {
        {1, {"h1", "h2"}}, {2, {"a", "two lines"}}, {4, {""}}, {5, {"b", "c"}}};
    EXPECT_EQ(rows, expected);
  }
}

TEST_F(ImportTest, AQuoteThatDoesNotCloseLosesNoOtherRow) {
  struct Case {
    std::string csv;
    int64_t rows, imported;
    std::vector<std::pair<int64_t, std::string>> bad;
  };
  const std::string heading = "Address,Sale Price,Sale Date,Remarks\n";
  // The addresses that import differ from case to case, since the comp file is kept between them
  // and a repeated sale would count as a duplicate.
  const Case kCases[] = {
      // Opened on row 2 and never closed: the four other rows stand.
      {heading + "1 A St,100000,3/1/1998,x\n\"10 Open Rd,100000,3/1/1998,x\n3 C St,100000,3/1/1998,x\n"
                 "4 D St,100000,3/1/1998,x\n5 E St,100000,3/1/1998,x\n",
       5, 4, {{3, "unclosed quote"}}},
      // Closed on a later row into a row of the wrong shape, and so is the
      // stray quote of the row it closed on.
      {heading + "\"10 Open Rd,100000,3/1/1998,x\n2 F St\",100000,3/1/1998,y,z\n3 G St,100000,3/1/1998,x\n",
       3, 1, {{2, "unclosed quote"}, {3, "unclosed quote"}}},
      // A remark with a line break closes into a row of the right shape.
      {heading + "1 H St,100000,3/1/1998,\"two\nlines\"\n2 I St,100000,3/1/1998,x\n", 2, 2, {}},
      // The last line's quote runs to the end of the file.
      {heading + "1 J St,100000,3/1/1998,x\n2 K St,100000,3/1/1998,\"y\n", 2, 1, {{3, "unclosed quote"}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.csv);
    // Taken before the import because the comps of earlier cases are still in the file.
    const int64_t before = Count();
    const ImportSummary s = Import(c.csv);
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_EQ(s.imported, c.imported);
    EXPECT_EQ(s.skipped, int64_t(c.bad.size()));
    EXPECT_EQ(bad_, c.bad);
    EXPECT_EQ(Count() - before, c.imported);
  }
  EXPECT_EQ(Trim(Find("H St").Text(kExtra3)), "two lines");
}

TEST_F(ImportTest, FieldsMustBeWhollyWhatTheyAre) {
  // Fixes today at 15 June 2026, day first. A sale on 6/16/2026 is then one day too late and
  // 6/15/2026 just passes; 2027 fails as a year built and 2026 passes.
  ScopedToday today(DateRecord{15, 6, 2026});
  struct Case {
    std::string row, reason;
  };
  const Case kCases[] = {
      {"1 A St,100000,3/1/1998,14OO,1990", "living area is not a number: '14OO'"},
      {"1 A St,12x5k,3/1/1998,1400,1990", "sale price is not a number: '12x5k'"},
      {"1 A St,100000,02/30/1998,1400,1990", "bad sale date '02/30/1998'"},
      {"1 A St,100000,1999-02-29,1400,1990", "bad sale date '1999-02-29'"},
      {"1 A St,100000,6/16/2026,1400,1990", "sale date after today: '6/16/2026'"},
      {"1 A St,100000,3/1/1998,1400,2027", "year built after this year: '2027'"},
      {"1 A St,100000,6/15/2026,\"1,400 sf\",2026", ""},
      {"1 A St,100000,2/29/1996,1400,1990", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.row);
    Import("Address,Sale Price,Sale Date,SqFt,Year Built\n" + c.row + "\n");
    if (c.reason.empty()) {
      // The message is evaluated only when the check fails, and then bad_ has a first element.
      EXPECT_TRUE(bad_.empty()) << bad_[0].second;
    } else {
      ASSERT_EQ(bad_.size(), 1u);
      EXPECT_EQ(bad_[0], (std::pair<int64_t, std::string>{2, c.reason}));
    }
  }
}

TEST_F(ImportTest, LineBreaksAndTabsInAFieldBecomeBlanks) {
  // The quoted break and the tab each become a blank before the address is split, giving number 12
  // and street "Quail Hollow Ct".
  Import("Address,Sale Price,Sale Date\n\"12 Quail\nHollow\tCt\",100000,3/1/1998\n");
  EXPECT_EQ(Find("Quail Hollow Ct").StreetNumber(), 12);
}

TEST_F(ImportTest, ASampleReadAheadComesBackInFront) {
  std::istringstream rest("more of the pipe");
  SampledInput sampled("what was read, ", rest.rdbuf());
  std::istream in(&sampled);
  std::string all(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(all, "what was read, more of the pipe");
}

TEST_F(ImportTest, TextEncodingsBecomeCp437) {
  EXPECT_TRUE(LooksLikeUtf8("Caf\xC3\xA9"));
  // In UTF-8 the byte E9 opens a three-byte sequence, and the blank after it cannot continue one.
  EXPECT_FALSE(LooksLikeUtf8("Caf\xE9 Rd"));
  for (const auto& [text, latin1] : {std::pair{std::string("Caf\xC3\xA9 Rd"), false},
                                     std::pair{std::string("Caf\xE9 Rd"), true}}) {
    std::istringstream in(text);
    CsvReader reader(in, latin1);
    std::vector<std::string> row;
    int64_t line;
    ASSERT_TRUE(reader.Next(row, line));
    EXPECT_EQ(row[0], "Caf\x82 Rd");  // é in CP437
  }
}

TEST_F(ImportTest, AwkwardRowsLandExactlyTheValidOnes) {
  std::string csv =
      "\xEF\xBB\xBF" "Address,City,Zip,Sale Price,Sale Date,List Price,SqFt,Beds,Baths,Year Built,"
      "Lot Size,Subdivision,Parcel,Remarks\r\n";
  int valid = 0;
  for (int i = 1; i <= 300; ++i) {
    // Every third price is quoted with a dollar sign and a comma: row 3 gives "$130,500", while
    // row 1 gives plain 100001.
    const std::string price = i % 3 == 0 ? "\"$1" + std::to_string(i % 9) + "0,500\"" : std::to_string(100000 + i);
    csv += std::to_string(i) + " Oak St,Westerville,43081," + price + ",3/" + std::to_string(1 + i % 28) +
           "/1998,,1650,3,2.5,1988,0.25,Maple Ridge,23-C4,\"Nice, quiet\"\r\n";
    ++valid;
  }
  csv += "9 N. Elm Ave,Westerville,43081,\"$150,000\",1998-05-01,\"$155,000\",\"1,620\",3,2.1,1990,"
         "\"10,890 sf\",Oak Hills,,\"Two lines\nof remarks\"\r\n";
  ++valid;
  // Repeats the address, price and date of the first generated row (day 1 + 1 % 28 = 2). The
  // remark differs, but it is no part of the identity, so the row is still a duplicate.
  csv += "1 Oak St,Westerville,43081,100001,3/2/1998,,1650,3,2.5,1988,0.25,Maple Ridge,23-C4,dup\r\n";
  csv += "77 Bad Date Rd,X,1,120000,13/45/1998\r\n";        // bad date
  csv += "78 No Price Rd,X,1,,3/1/1998\r\n";                // missing price
  csv += ",X,1,120000,3/1/1998\r\n";                        // no address
  csv += "79 Big Rd,X,1,120000,3/1/1998,,99999\r\n";        // area out of range
  csv += "80 Short Rd,X\r\n";                               // missing columns
  csv += "81 Word Rd,X,1,lots,3/1/1998\r\n";                // price not a number
  const ImportSummary s = Import(csv);
  EXPECT_EQ(error_, "");
  // 300 generated rows, the Elm Ave row, the duplicate and six bad ones. Duplicates are counted
  // apart from skipped rows and are not reported.
  EXPECT_EQ(s.rows, 308);
  EXPECT_EQ(s.imported, valid);
  EXPECT_EQ(s.duplicates, 1);
  EXPECT_EQ(s.skipped, 6);
  EXPECT_EQ(Count(), valid);
  ASSERT_EQ(bad_.size(), 6u);
  EXPECT_EQ(bad_[0].first, 305);
  EXPECT_EQ(bad_[0].second, "bad sale date '13/45/1998'");
  EXPECT_EQ(bad_[1].second, "no sale price");
  EXPECT_EQ(bad_[2].second, "no street address");
  EXPECT_EQ(bad_[3].second, "living area out of range: '99999'");
  EXPECT_EQ(bad_[6 - 1].second, "sale price is not a number: 'lots'");

  const CompRecord elm = Find("Elm Ave");
  EXPECT_EQ(elm.StreetNumber(), 9);
  EXPECT_EQ(elm.Text(kDirection), "N");
  EXPECT_EQ(elm.SalesPrice(), 150000);
  EXPECT_EQ(elm.LivingArea(), 1620);
  EXPECT_EQ(elm.Date(kClosedDate), (DateRecord{1, 5, 1998}));
  // The same column takes acres or square feet: 10,890 sf / 43,560 = 0.25 acres.
  EXPECT_NEAR(elm.SiteAcres(), 0.25f, 0.001f);
  EXPECT_EQ(elm.Text(kNeighborhood), "Oak Hills");
  // City and zip share one field, and the list price goes into the next with its label.
  EXPECT_EQ(elm.Text(kExtra1), "Westerville 43081");
  EXPECT_EQ(elm.Text(kExtra2), "List price $155,000");
  // The age is counted to the year of sale, 1998 - 1990, not to today.
  EXPECT_EQ(elm.Text(kAge), "8");
  EXPECT_EQ(elm.Text(kStatus), "S");
  // Numbered on from the file's greatest ID.
  EXPECT_EQ(Trim(elm.Text(kId)), std::to_string(valid));
}

TEST_F(ImportTest, ImportingTheSameFileTwiceAddsNothing) {
  const std::string csv = "address,sold price,close date\n1 A St,100000,3/1/1998\n2 B St,90000,3/2/98\n";
  EXPECT_EQ(Import(csv).imported, 2);
  const ImportSummary again = Import(csv);
  EXPECT_EQ(again.imported, 0);
  EXPECT_EQ(again.duplicates, 2);
  EXPECT_EQ(Count(), 2);
}

// Comps go in by whole transactions: a cut-off import says how many of its
// comps the file holds, and the same file imported again adds the rest.
TEST_F(ImportTest, AnImportCutOffSaysWhatIsStoredAndASecondRunAddsTheRest) {
  {
    // The disk is full only within this block, so the later import of this test can write again.
    testing::ScopedFullDisk full(1);
    EXPECT_EQ(Import("address,sold price,close date\n1 A St,100000,3/1/1998\n").imported, 0);
  }
  EXPECT_TRUE(error_.ends_with("; 0 comps of this file stored, a second run of the same file adds the rest"))
      << error_;
  EXPECT_EQ(Count(), 0);

  // One whole batch and 3,000 rows more, so that the second transaction is the one that fails.
  const int rows = CompLoader::kBatchSize + 3000;
  std::string csv = "address,sold price,close date\n";
  for (int n = 1; n <= rows; ++n) csv += std::to_string(n) + " Elm St," + std::to_string(90000 + n) + ",3/1/1998\n";
  std::istringstream in(csv);
  std::unique_ptr<testing::ScopedFullDisk> full;
  int64_t calls = 0;
  // The disk fills once the first transaction is in.
  const ImportSummary cut = ImportCsv(
      comp_, in, false, DefaultImportMapping(), [](int64_t, const std::string&) {},
      [&](int64_t) {
        // Progress comes every 2,000 rows, so with a batch of 20,000 the tenth call only equals
        // the batch size and the eleventh, at 22,000 rows, fills the disk.
        if (++calls * 2000 > CompLoader::kBatchSize && !full) full = std::make_unique<testing::ScopedFullDisk>(1);
      },
      error_);
  // Gives the disk back before the second run, which must store the remaining 3,000.
  full.reset();
  EXPECT_EQ(cut.imported, CompLoader::kBatchSize);
  EXPECT_NE(error_.find("; 20000 comps of this file stored, a second run of the same file adds the rest"),
            std::string::npos)
      << error_;
  EXPECT_EQ(Count(), CompLoader::kBatchSize);
  const ImportSummary again = Import(csv);
  EXPECT_EQ(again.imported, 3000);
  EXPECT_EQ(again.duplicates, CompLoader::kBatchSize);
  EXPECT_EQ(Count(), rows);
}

TEST_F(ImportTest, MappingFileNamesOtherHeadings) {
  ImportMapping mapping = DefaultImportMapping();
  // The lines are laid over the default headings, so "City = -" takes out a column the defaults
  // would have filled, and the city field stays empty below.
  std::istringstream map_in("# our board's export\nLocation = address\nAmt = sale price\nWhen = sale date\nCity = -\n");
  std::string error;
  ASSERT_TRUE(ReadImportMapping(map_in, mapping, error)) << error;
  EXPECT_EQ(Import("Location,Amt,When,City\n5 Pine Ct,99000,1998-01-02,Nowhere\n", false, mapping).imported, 1);
  EXPECT_EQ(Find("Pine Ct").Text(kExtra1), "");

  std::istringstream bad("Amt = prise\n");
  EXPECT_FALSE(ReadImportMapping(bad, mapping, error));
  EXPECT_EQ(error, "line 1: unknown field 'prise'");
  // Runs with the default mapping, not the one changed above, so "Amount" is no price heading and
  // the import ends before its row is read.
  Import("Where,Amount,Date\n1 A St,1,1/1/1998\n");
  EXPECT_EQ(error_, "no column for the sale price (name it in a mapping file with --map)");
}

}  // namespace
}  // namespace zeb::comps
