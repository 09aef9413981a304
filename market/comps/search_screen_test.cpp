/*
 * Feeds keystrokes to the screen and checks both what they leave in the specification and what is
 * shown. Keys supplies the input before the call under test, since EditSearchSpec returns only on
 * Esc or an exit key. The later tests cover ChooseCompFile, whose choices come from a setup file
 * that WriteCompFileList builds.
 */
#include "market/comps/search_screen.h"

#include "kit/services/btrieve_file.h"
#include "market/comps/comp_file_list.h"
#include "market/comps/comps_test_support.h"
#include "platform/recordmgr/create_buffer.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb::comps {
namespace {

class SearchScreenTest : public testing::CompsTest {};

TEST_F(SearchScreenTest, PricesInThousandsUpperDirectionAndTheLabels) {
  SearchSpec spec;
  spec.max_list_size = 999;
  // From the map reference: Down to the neighborhood, Down to the street
  // number, Right to the direction (a full field stays); Down to the
  // design, Down to the price minimum, Right to the maximum.
  auto& c = Keys("{Down}{Down}{Right}n{Down}{Down}85{Right}500{Enter}{F2}");
  EXPECT_EQ(EditSearchSpec(spec, {kF2}, 7, "SEARCH COMPS", "ZEBCOMPS.DAT"), kF2);
  EXPECT_EQ(spec.direction, "N");
  // 85 is below 500 and counts as thousands; 500 itself is taken as it stands.
  EXPECT_EQ(spec.price_min, 85000);
  EXPECT_EQ(spec.price_max, 500);
  EXPECT_EQ(c.Text(0, 0, 12), "SEARCH COMPS");
  EXPECT_EQ(c.Text(0, 68, 12), "ZEBCOMPS.DAT");
  EXPECT_EQ(c.Text(21, 0, 21), "Number in List =    7");
  EXPECT_EQ(c.Text(8, 15, 9), "   85,000");
  EXPECT_EQ(c.Text(24, 0, 11), "F2-Search  ");
}

// A size that was not typed brings no refusal: it is set to 0 on entry, before Esc is read.
TEST_F(SearchScreenTest, ListSizeAboveTheDefaultBecomesZero) {
  SearchSpec spec;
  spec.max_list_size = 5000;
  Keys("{Esc}");
  EXPECT_EQ(EditSearchSpec(spec, {kF2}, 0, "SEARCH COMPS", ""), kEsc);
  EXPECT_EQ(spec.max_list_size, 0);
}

TEST_F(SearchScreenTest, ListSizeTypedOutsideItsRangeIsRefused) {
  SearchSpec spec;
  spec.max_list_size = 999;
  // Up twice from the map reference to the list size; 5000, then 0, then 250.
  auto& c = Keys("{Up}{Up}{Ctrl-End}5000{Enter}{Home}{Ctrl-End}{Enter}{Ctrl-End}250{Enter}{Esc}");
  EXPECT_EQ(EditSearchSpec(spec, {kF2}, 0, "SEARCH COMPS", ""), kEsc);
  EXPECT_EQ(spec.max_list_size, 250);
  int refused = 0;
  // Thirty characters end in the first digit of the upper limit, so this holds for a limit
  // beginning with 9.
  for (const auto& shot : c.Reads()) refused += shot.Text(24, 0, 30) == "Maximum List Size: type 1 to 9";
  // A notice stays on row 24 until the field is left again, so one refusal can appear in several
  // captured screens.
  EXPECT_GE(refused, 2);
  EXPECT_EQ(c.Reads().back().Text(24, 0, 9), "F2-Search");
}

// The comp file list: kind 1 display names, kind 2 file names.
void WriteCompFileList(const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::vector<uint8_t> spec =
      CreateBufferBuilder(4, 512, kVariableLength).Key({{1, 4, 0x04}}).Bytes();
  ASSERT_EQ(BtrieveFile::Create("ZEBsetup.dat", spec), kOk);
  BtrieveFile list;
  ASSERT_EQ(list.Open("ZEBsetup.dat"), kOk);
  for (uint16_t i = 0; i < entries.size(); ++i) {
    for (uint16_t kind : {1, 2}) {
      // A record is the kind and the entry number, two low-byte-first words that form the key,
      // then the text and a NUL. Entry 1 gives 01 00 01 00 before "Region" and 02 00 01 00 before
      // "REGION.DAT".
      std::vector<uint8_t> record(4);
      StoreU16(&record[0], kind);
      StoreU16(&record[2], i);
      const std::string& text = kind == 1 ? entries[i].first : entries[i].second;
      record.insert(record.end(), text.begin(), text.end());
      record.push_back(0);
      ASSERT_EQ(list.Insert(record), kOk);
    }
  }
}

TEST_F(SearchScreenTest, CompFileMenuChoiceIsKeptForTheRun) {
  WriteCompFileList({{"Office", "OFFICE.DAT"}, {"Region", "REGION.DAT"}, {"Old", "OLD.DAT"}});
  std::string name;
  auto& c = Keys("{Down}{Enter}");
  EXPECT_EQ(ChooseCompFile(name, true), 1);
  EXPECT_EQ(name, "REGION.DAT");
  EXPECT_EQ(c.ShotText(0, 5, 38, 13), "Office       ");
  // Down and Enter went to the first call; this one gets its answer from the choice already made.
  EXPECT_EQ(ChooseCompFile(name, false), 1);
  EXPECT_EQ(name, "REGION.DAT");
  Keys("{Esc}");
  EXPECT_EQ(ChooseCompFile(name, true), 0);
}

TEST_F(SearchScreenTest, MissingOrSingleEntryListNeedsNoMenu) {
  std::string name;
  EXPECT_EQ(ChooseCompFile(name, true), 1);
  EXPECT_EQ(name, "ZEBCOMPS.DAT");
  WriteCompFileList({{"Only", "ONLY.DAT"}});
  EXPECT_EQ(ChooseCompFile(name, true), 1);
  EXPECT_EQ(name, "ONLY.DAT");
  // No screen was captured, so neither call put up a menu.
  EXPECT_EQ(console_->Shots(), 0u);
}

}  // namespace
}  // namespace zeb::comps
