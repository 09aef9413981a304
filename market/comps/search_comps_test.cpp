/*
 * Runs whole searches against a small comp file and compares the IDs listed, in list order, with
 * an expected string. Ids picks the scan with ChooseScan, lets RunScan fill a list and reads each
 * listed position back. Because the strings keep the order, they show which key was walked as well
 * as which records matched. The first test uses comps stored through Save; the second adds raw
 * records to the same file.
 */
#include "market/comps/search_comps.h"

#include "kit/screen/text_utils.h"
#include "market/comps/comp_print.h"
#include "market/comps/comps_test_support.h"

namespace zeb::comps {
namespace {

class SearchCompsTest : public testing::CompsTest {
 protected:
  void SetUp() override {
    CompsTest::SetUp();
    OpenComps();
    struct Row {
      const char* id;
      const char* map;
      const char* neighborhood;
      int32_t price;
      int16_t area;
    } rows[] = {
        {"100", "12-3", "OAKWOOD", 90000, 1500},   {"101", "12-3", "Oak Hills", 80000, 1400},
        {"102", "12-3A", "Red Oak", 85000, 1600},  {"103", "123", "Elm Park", 95000, 0},
        {"104", "12-30", "oak hills", 70000, 1200}, {"105", "45-6", "Maple", 99000, 1700},
        {"106", "12-3", "Maple", 120000, 1800},
    };
    // The rows overlap: "12-3" is also the start of "12-3A" and "12-30", "123" is digits only, and
    // "oak" occurs at the start of a name, after another word and in mixed case.
    for (const Row& r : rows) {
      Save(r.id, [&](CompRecord& c) {
        c.SetText(kMapReference, r.map);
        c.SetText(kNeighborhood, r.neighborhood);
        c.SetSalesPrice(r.price);
        c.SetLivingArea(r.area);
      });
    }
  }

  // The IDs the search lists, in list order.
  std::string Ids(SearchSpec spec) {
    // A list size of 0 would let no match in, so a case that leaves it unset gets 999.
    if (spec.max_list_size == 0) spec.max_list_size = 999;
    CompList list(999);
    RunScan(comp_, ChooseScan(spec), spec, list, "ZEBCOMPS.DAT");
    std::string ids;
    for (uint32_t position : list.Positions()) {
      ReadListedComp(comp_, position);
      // IDs are stored right-justified, so the blanks in front are trimmed.
      ids += (ids.empty() ? "" : " ") + Trim(comp_.record.Text(kId));
    }
    return ids;
  }
};

TEST_F(SearchCompsTest, EdgeCasesOfTheScanRules) {
  struct Case {
    const char* what;
    SearchSpec spec;
    const char* ids;
  };
  const auto spec = [](auto fill) {
    SearchSpec s;
    fill(s);
    return s;
  };
  // The map key sorts by map, then price: "12-3*" yields 101, 100, 106 (80000, 90000, 120000)
  // before 104, although 104 costs only 70000, because "12-30" sorts after "12-3". 103 stays out
  // of "12*" since a digits-only map is stored with blanks in front.
  const Case cases[] = {
      {"ID from alone is one ID", spec([](SearchSpec& s) { s.id_from = "100"; }), "100"},
      {"ID to alone is no range", spec([](SearchSpec& s) { s.id_to = "101"; }),
       "100 101 102 103 104 105 106"},
      {"map prefix, by price", spec([](SearchSpec& s) { s.map = "12-3*"; }), "101 100 106 104 102"},
      {"exact map in a price range, by price",
       spec([](SearchSpec& s) { s.map = "12-3"; s.price_min = 85000; s.price_max = 130000; }),
       "100 106"},
      {"digits-only map exact", spec([](SearchSpec& s) { s.map = "123"; }), "103"},
      {"a digits-only map is not found by its prefix",
       spec([](SearchSpec& s) { s.map = "12*"; }), "101 100 106 104 102"},
      {"neighborhood is a prefix range",
       spec([](SearchSpec& s) { s.neighborhood = "oak"; }), "101 104 100"},
      {"with an ID range the neighborhood is contained",
       spec([](SearchSpec& s) { s.id_from = "100"; s.id_to = "106"; s.neighborhood = "oak"; }),
       "100 101 102 104"},
      {"the maximum list size stops the search",
       spec([](SearchSpec& s) { s.max_list_size = 2; }), "100 101"},
      {"no area: no price per foot",
       spec([](SearchSpec& s) { s.per_foot_min = 1; s.id_from = "103"; }), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Ids(c.spec), c.ids) << c.what;
}

// Records as another program may have stored them, read as the screens
// show them: the scan tests what NormalizeComp makes of each record.
TEST_F(SearchCompsTest, RecordsAreTestedAsNormalized) {
  // Goes straight to the file instead of through Save, so the record keeps its odd contents;
  // `length` cuts the variable part short. The ID must therefore be right-justified here.
  const auto insert = [&](const char* id, size_t length, auto fill) {
    CompRecord r;
    r.SetText(kId, RightJustifyNumber(id, kId.width));
    fill(r);
    ASSERT_EQ(comp_.file.Insert(r.Bytes().first(length), 0, ""), kOk);
  };
  insert("200", kCompSize, [](CompRecord& r) {
    r.SetText(kNeighborhood, "Red Oak             ");
    r.SetText(kLocation, "XYZ");
    r.SetBedrooms(150);
    r.SetText(kDesign, "DESIGNABCDE");
    r.Bytes()[kDesign.offset + kDesign.width] = 'F';  // no NUL at the width
  });
  // Read right after 200 into the same buffer: its short variable part
  // must not show 200's location.
  insert("201", kCompFixedPart + 1,
         [](CompRecord& r) { r.SetText(kNeighborhood, "Oak Hills           "); });
  const auto spec = [](auto fill) {
    SearchSpec s;
    fill(s);
    return s;
  };
  // The criterion "oak " ends in a blank: "Oak Hills" contains it, "Red Oak" would only if its
  // padding counted. "EF" would match 200 only if the design were read one byte past its width.
  const struct {
    const char* what;
    SearchSpec spec;
    const char* ids;
  } cases[] = {
      {"neighborhood without the blanks saving added",
       spec([](SearchSpec& s) { s.id_from = "200"; s.id_to = "201"; s.neighborhood = "oak "; }),
       "201"},
      {"a short record's unread part is empty", spec([](SearchSpec& s) { s.location = "xyz"; }),
       "200"},
      {"bedrooms out of range count as 0", spec([](SearchSpec& s) { s.bedrooms_min = 100; }), ""},
      {"a text ends at its width", spec([](SearchSpec& s) { s.design = "EF"; }), ""},
      {"a text up to its width", spec([](SearchSpec& s) { s.design = "cde"; }), "200"},
  };
  for (const auto& c : cases) EXPECT_EQ(Ids(c.spec), c.ids) << c.what;
}

}  // namespace
}  // namespace zeb::comps
