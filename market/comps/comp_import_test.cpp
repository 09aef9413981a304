/*
 * Checks the CSV import from the reader up to the stored comps. Text goes through CsvReader alone
 * or, by way of Import, through ImportCsv into the comp file that SetUp opened; the tests then
 * compare the returned counts, the collected reasons and the records found in the file. Import
 * empties bad_ and error_ first, so they tell of the latest import alone. The comps stay in the
 * file between imports of one test, which the repeat test relies on.
 */
#include "market/comps/comp_import.h"

#include <sstream>

#include "kit/screen/text_utils.h"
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
  ImportSummary Import(const std::string& csv, bool latin1 = false,
                       ImportMapping mapping = DefaultImportMapping()) {
    std::istringstream in(csv);
    bad_.clear();
    error_.clear();
    return ImportCsv(comp_, in, latin1, mapping,
                     [&](int64_t line, const std::string& reason) { bad_.push_back({line, reason}); },
                     nullptr, error_);
  }
  // Asks the record file itself, so the tests can hold the import's own counters against what was
  // really stored.
  int64_t Count() { return OpenFileOf(comp_.block())->RecordCount(); }
  // Walks the file from its first record and returns the first comp whose trimmed street name
  // matches; with no match it returns a blank comp, which then fails the caller's field checks.
  // The name is given without number and direction, as these are stored in fields of their own.
  CompRecord Find(std::string_view street) {
    CompRecord r;
    uint16_t length = kCompSize;
    for (Status s = comp_.file.Step(kStepFirst, r.Bytes(), length, "\x09"); s == kOk;
         s = comp_.file.Step(kStepNext, r.Bytes(), length, "\x09")) {
      NormalizeComp(r, length);
      if (Trim(r.Text(kStreetName)) == street) return r;
      // Step leaves the length it read here, so the full buffer size is set again before the next
      // record.
      length = kCompSize;
    }
    return CompRecord();
  }
  std::vector<std::pair<int64_t, std::string>> bad_;
  std::string error_;
};

TEST_F(ImportTest, CsvFieldsQuotesLineBreaksAndBom) {
  // The literal is split after the byte order mark because a hex escape takes in all hex digits
  // that follow: unsplit, the "a" would become part of \xBF.
  std::istringstream in("\xEF\xBB\xBF" "a,\"b, c\",\"say \"\"hi\"\"\"\r\n\"two\r\nlines\",,x\n\nlast");
  CsvReader reader(in, false);
  std::vector<std::string> row;
  int64_t line = 0;
  ASSERT_TRUE(reader.Next(row, line));
  EXPECT_EQ(row, (std::vector<std::string>{"a", "b, c", "say \"hi\""}));
  EXPECT_EQ(line, 1);
  ASSERT_TRUE(reader.Next(row, line));
  EXPECT_EQ(row, (std::vector<std::string>{"two\nlines", "", "x"}));
  EXPECT_EQ(line, 2);
  ASSERT_TRUE(reader.Next(row, line));
  EXPECT_EQ(row, (std::vector<std::string>{""}));
  ASSERT_TRUE(reader.Next(row, line));
  EXPECT_EQ(row, (std::vector<std::string>{"last"}));
  EXPECT_EQ(line, 5);
  EXPECT_FALSE(reader.Next(row, line));
}

TEST_F(ImportTest, TextEncodingsBecomeCp437) {
  EXPECT_TRUE(LooksLikeUtf8("Caf\xC3\xA9"));
  EXPECT_FALSE(LooksLikeUtf8("Caf\xE9 Rd"));
  // The same é is two bytes in UTF-8 and one in Latin-1; both must end as the single CP437 byte.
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
    // Each third row has a quoted price with dollar sign and comma: i = 3 gives "$130,500", while
    // i = 4 gives plain 100004.
    const std::string price = i % 3 == 0 ? "\"$1" + std::to_string(i % 9) + "0,500\"" : std::to_string(100000 + i);
    csv += std::to_string(i) + " Oak St,Westerville,43081," + price + ",3/" + std::to_string(1 + i % 28) +
           "/1998,,1650,3,2.5,1988,0.25,Maple Ridge,23-C4,\"Nice, quiet\"\r\n";
    ++valid;
  }
  csv += "9 N. Elm Ave,Westerville,43081,\"$150,000\",1998-05-01,\"$155,000\",\"1,620\",3,2.1,1990,"
         "\"10,890 sf\",Oak Hills,,\"Two lines\nof remarks\"\r\n";
  ++valid;
  // Repeats the first row's address, price and date (i = 1 gives 100001 and 3/2/1998). The remark
  // differs, which must not make it a new comp.
  csv += "1 Oak St,Westerville,43081,100001,3/2/1998,,1650,3,2.5,1988,0.25,Maple Ridge,23-C4,dup\r\n";
  csv += "77 Bad Date Rd,X,1,120000,13/45/1998\r\n";        // bad date
  csv += "78 No Price Rd,X,1,,3/1/1998\r\n";                // missing price
  csv += ",X,1,120000,3/1/1998\r\n";                        // no address
  csv += "79 Big Rd,X,1,120000,3/1/1998,,99999\r\n";        // area out of range
  csv += "80 Short Rd,X\r\n";                               // missing columns
  csv += "81 Word Rd,X,1,lots,3/1/1998\r\n";                // price not a number
  const ImportSummary s = Import(csv);
  EXPECT_EQ(error_, "");
  // 300 generated rows, the Elm row, the repeat and six bad ones.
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
  // 10,890 square feet / 43,560 = 0.25 acre.
  EXPECT_NEAR(elm.SiteAcres(), 0.25f, 0.001f);
  EXPECT_EQ(elm.Text(kNeighborhood), "Oak Hills");
  EXPECT_EQ(elm.Text(kExtra1), "Westerville 43081");
  EXPECT_EQ(elm.Text(kExtra2), "List price $155,000");
  // The age is taken at the sale: 1998 - 1990 = 8.
  EXPECT_EQ(elm.Text(kAge), "8");
  EXPECT_EQ(elm.Text(kStatus), "S");
  // Numbered on from the file's greatest ID.
  EXPECT_EQ(Trim(elm.Text(kId)), std::to_string(valid));
}

TEST_F(ImportTest, ImportingTheSameFileTwiceAddsNothing) {
  // These headings and the two-digit year must work with the default mapping alone.
  const std::string csv = "address,sold price,close date\n1 A St,100000,3/1/1998\n2 B St,90000,3/2/98\n";
  EXPECT_EQ(Import(csv).imported, 2);
  const ImportSummary again = Import(csv);
  EXPECT_EQ(again.imported, 0);
  EXPECT_EQ(again.duplicates, 2);
  EXPECT_EQ(Count(), 2);
}

TEST_F(ImportTest, MappingFileNamesOtherHeadings) {
  ImportMapping mapping = DefaultImportMapping();
  // The new lines are added to the default mapping, and "City = -" overrules a heading that it
  // already knows.
  std::istringstream map_in("# our board's export\nLocation = address\nAmt = sale price\nWhen = sale date\nCity = -\n");
  std::string error;
  ASSERT_TRUE(ReadImportMapping(map_in, mapping, error)) << error;
  EXPECT_EQ(Import("Location,Amt,When,City\n5 Pine Ct,99000,1998-01-02,Nowhere\n", false, mapping).imported, 1);
  // City and zip would otherwise be stored here, as the Elm row above shows.
  EXPECT_EQ(Find("Pine Ct").Text(kExtra1), "");

  std::istringstream bad("Amt = prise\n");
  EXPECT_FALSE(ReadImportMapping(bad, mapping, error));
  EXPECT_EQ(error, "line 1: unknown field 'prise'");
  // Back on the default mapping, none of whose headings for a price fits "Amount", so the import
  // ends with an error before its one row.
  Import("Where,Amount,Date\n1 A St,1,1/1/1998\n");
  EXPECT_EQ(error_, "no column for the sale price (name it in a mapping file with --map)");
}

}  // namespace
}  // namespace zeb::comps
