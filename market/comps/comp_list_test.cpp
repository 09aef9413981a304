/*
 * Checks the list's rules in memory, then COMP.LST as real files in the working directory, and
 * last the saving and loading done from the search screen. Keys are queued before the call that
 * will ask for them, since the messages wait for a key. Several tests lean on state left by their
 * earlier steps, such as a list or name that a failed load must not change, so the order of the
 * steps matters.
 */
#include "market/comps/comp_list.h"

#include <sys/stat.h>

#include <fstream>

#include "market/comps/comps_test_support.h"
#include "market/comps/comp_print.h"
#include "market/comps/search_comps.h"
#include "platform/recordmgr/record_file.h"

namespace zeb::comps {
namespace {

class CompListTest : public testing::CompsTest {
 protected:
  // Builds through Add, so a 0 or a repeat among the positions would be dropped silently; there is
  // room for 1009.
  CompList Of(std::initializer_list<uint32_t> positions) {
    CompList list(999);
    for (uint32_t p : positions) list.Add(p);
    return list;
  }
  // Returns an empty string when the file is missing, so a size or content check fails instead of
  // the read.
  std::string Bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
};

TEST_F(CompListTest, AddKeepsOrderAndRefusesRepeatsAndOverflow) {
  CompList list(2);
  EXPECT_TRUE(list.Add(30));
  EXPECT_TRUE(list.Add(10));
  EXPECT_FALSE(list.Add(30));
  EXPECT_FALSE(list.Add(0));
  // With 30 and 10 already listed, 100 to 109 fill the twelve places and 110 to 119 are refused.
  for (uint32_t p = 100; p < 120; ++p) list.Add(p);
  EXPECT_EQ(list.Count(), 12);  // the list size and ten more
  list.Remove(0);
  EXPECT_EQ(list.At(0), 10u);
  // Succeeds only if Remove took 30 out of the set as well as the vector, and freed a place in the
  // full list.
  EXPECT_TRUE(list.Add(30));
}

TEST_F(CompListTest, SavedListComesBackWithItsCompFile) {
  // The positions are out of numeric order on purpose: a load that sorted them would fail below.
  ASSERT_TRUE(WriteCompList("OTHER.DAT", Of({7, 3, 9})));
  // The name buffer, three positions and the zero end mark: 56 bytes.
  EXPECT_EQ(Bytes("COMP.LST").size(), 40u + 4 * 4);
  std::string name;
  CompList list(999);
  EXPECT_EQ(ReadCompList(name, list), 3);
  EXPECT_EQ(name, "OTHER.DAT");
  EXPECT_EQ(list.Positions(), (std::vector<uint32_t>{7, 3, 9}));
}

TEST_F(CompListTest, DamagedOrMissingListFiles) {
  std::string name = "KEPT";
  CompList list = Of({5});
  Keys("{Enter}");
  EXPECT_EQ(ReadCompList(name, list), 0);  // no file
  EXPECT_EQ(console_->MessageLines().at(0), "Can't open COMP.LST");

  std::ofstream("COMP.LST", std::ios::binary) << "short";
  Keys("{Enter}");
  EXPECT_EQ(ReadCompList(name, list), 0);
  // The five bytes are fewer than the name buffer, so the reader gives up before it assigns the
  // name.
  EXPECT_EQ(name, "KEPT");

  ASSERT_TRUE(WriteCompList("ZEBCOMPS.DAT", Of({7, 3, 9})));
  std::filesystem::resize_file("COMP.LST", 40 + 4 * 2 + 2);  // cut inside the third
  // No key is queued: a cut position ends the list without a message. The 5 listed before is gone,
  // because the reader clears the list once the name is read.
  EXPECT_EQ(ReadCompList(name, list), 2);
  EXPECT_EQ(list.Positions(), (std::vector<uint32_t>{7, 3}));

  // Only a regular file is read or written over: a FIFO that nothing
  // writes to would hang the reader, one under the new list's name the writer.
  std::filesystem::remove("COMP.LST");
  ASSERT_EQ(::mkfifo("COMP.LST", 0600), 0);
  ASSERT_EQ(::mkfifo("COMP.LST.new", 0600), 0);
  Keys("{Enter}");
  EXPECT_EQ(ReadCompList(name, list), 0);
  EXPECT_EQ(console_->MessageLines().at(0), "Can't open COMP.LST");
  // The writer removes the FIFO at the temporary name, and its rename replaces the one at
  // COMP.LST, so the next read finds a regular file.
  ASSERT_TRUE(WriteCompList("ZEBCOMPS.DAT", Of({4})));
  EXPECT_EQ(ReadCompList(name, list), 1);
}

TEST_F(CompListTest, LoadingAListWhoseCompFileIsGoneKeepsTheOpenFile) {
  OpenComps();
  ASSERT_TRUE(WriteCompList("GONE.DAT", Of({1, 2})));
  SearchSpec spec;
  CompList list = Of({4});
  std::string name = "ZEBCOMPS.DAT";
  Keys("{Ctrl-F5}{Enter}");
  // A failed load must give back 0, keep the name and the open file, and not create GONE.DAT in
  // passing.
  EXPECT_EQ(SearchComps(comp_, list, spec, "SEARCH COMPS", name), 0);
  EXPECT_EQ(name, "ZEBCOMPS.DAT");
  EXPECT_TRUE(comp_.file.IsOpen());
  EXPECT_FALSE(std::filesystem::exists("GONE.DAT"));
}

TEST_F(CompListTest, SavedListReopensItsCompFile) {
  OpenComps("OTHER.DAT");
  Save("5", [](CompRecord& r) { r.SetSalesPrice(55000); });
  uint32_t position = 0;
  // The position has meaning only in OTHER.DAT, which is closed again before the search starts.
  ASSERT_EQ(comp_.file.GetPosition(position), kOk);
  CloseCompFile(comp_);
  OpenComps();
  SearchSpec spec;
  CompList list = Of({position});
  std::string name = "OTHER.DAT";
  Keys("{Alt-F5}{Esc}");
  EXPECT_EQ(SearchComps(comp_, list, spec, "SEARCH COMPS", name), kSearchLeft);
  // Name and list are reset so that only the loaded COMP.LST can bring back OTHER.DAT and its one
  // position.
  name = "ZEBCOMPS.DAT";
  list.Clear();
  Keys("{Ctrl-F5}");
  EXPECT_EQ(SearchComps(comp_, list, spec, "SEARCH COMPS", name), 1);
  EXPECT_EQ(name, "OTHER.DAT");
  ReadListedComp(comp_, list.At(0));
  EXPECT_EQ(comp_.record.SalesPrice(), 55000);
}

TEST_F(CompListTest, FullDiskKeepsWhatWasStored) {
  OpenComps();
  Save("1", [](CompRecord& r) { r.SetSalesPrice(100000); });
  ASSERT_TRUE(WriteCompList("ZEBCOMPS.DAT", Of({1})));
  const std::string list_before = Bytes("COMP.LST");
  Status status;
  {
    // The disk counts as full only within this block; the checks after it run with room again.
    testing::ScopedFullDisk full(1);
    Keys("{Enter}{Enter}");
    comp_.record.Clear();
    comp_.record.SetText(kStatus, "S");
    comp_.record.SetSalesPrice(200000);
    size_t length = 0;
    status = SaveComp(comp_, length);
    EXPECT_FALSE(WriteCompList("ZEBCOMPS.DAT", Of({1, 2})));
  }
  EXPECT_NE(status, kOk);
  // The record manager's error line (and any reason it adds), then the list's.
  const std::vector<std::string> lines = console_->MessageLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_NE(lines.front().find("Error on Btrieve Call error code ="), std::string::npos);
  EXPECT_NE(lines.back().find("COMP.LST could not be written"), std::string::npos);
  // The failed write touched only the temporary file, so the earlier list is the same byte for
  // byte.
  EXPECT_EQ(Bytes("COMP.LST"), list_before);
  // The program goes on: the stored comp is there and the next save works.
  LoadCompById(comp_, "1");
  EXPECT_EQ(comp_.record.SalesPrice(), 100000);
  // The failed save used up no number: the new comp gets 2, right-justified in the 11 characters
  // of the ID.
  EXPECT_EQ(Save("", [](CompRecord& r) { r.SetSalesPrice(300000); }), "          2");
}

}  // namespace
}  // namespace zeb::comps
