/*
 * Builds a phrase table in memory from a constant list of texts. SamplePhraseTable starts with a
 * zeroed buffer, lays a PhraseTable over it and, for each list entry, asks for the record by
 * phrase number and field width and writes the entry's texts into it. The writes go into the
 * buffer itself, which is then returned as the finished table.
 */
#include "parent/sample_phrases.h"

#include <array>

#include "market/report/phrase_table.h"

namespace zeb {
namespace {

// The input for one record; a text's index in `texts` is the phrase's index in the record, from 0.
struct Phrases {
  int k;
  int width;  // of the fields that carry the number
  std::array<const char*, kPhrasesPerRecord> texts;
};

// Many lists appear twice under different numbers: 79 and 98, 85 and 93, 87 to 89 and 94 to 96, 99
// to 104 and 107 to 112, 105 and 106 and, as 113 has no entry, 114 and 115. Nothing ties the
// copies together, so a change to one does not reach the other. Texts of the 11-wide entries have
// 11 characters at most; "Screen Prch" uses them all.
const Phrases kPhrases[] = {
    {79, 11, {"Average", "Good", "Fair", "Avg/Good", "Excellent", "Poor"}},
    {84, 11, {"Inspection", "Tax Records", "MLS", "Owner", "Prior Apprl", "Builder"}},
    {85, 11, {"Suburban", "Urban", "Rural", "Cul-de-sac", "Busy Street", "Corner Lot"}},
    {87, 11, {"Avg/Resid", "Good/Park", "Avg/Wooded", "Corner/Avg", "Backs Road", "Golf/Good"}},
    {88, 11, {"2Sty/Colon", "Ranch", "Split Level", "Cape Cod", "Bi-Level", "Contemp."}},
    {89, 11, {"Average", "Good", "Fair", "Custom", "Avg/Good", "Tract"}},
    {90, 11, {"Conv.", "FHA", "VA", "Cash", "Assumption", "Land Cntrct"}},
    {91, 11, {"None", "$1,500 SC", "$3,000 SC", "Pts Paid", "Buydown", "Unknown"}},
    {92, 11, {"Closed", "Pending", "Listing", "Contract", "Expired", "Sold"}},
    {93, 11, {"Suburban", "Urban", "Rural", "Cul-de-sac", "Busy Street", "Corner Lot"}},
    {94, 11, {"Avg/Resid", "Good/Park", "Avg/Wooded", "Corner/Avg", "Backs Road", "Golf/Good"}},
    {95, 11, {"2Sty/Colon", "Ranch", "Split Level", "Cape Cod", "Bi-Level", "Contemp."}},
    {96, 11, {"Average", "Good", "Fair", "Custom", "Avg/Good", "Tract"}},
    {97, 11, {"New", "1 yr", "5 yrs", "10 yrs", "15 yrs", "20 yrs"}},
    {98, 11, {"Average", "Good", "Fair", "Avg/Good", "Excellent", "Poor"}},
    {99, 11, {"Full/Unfin", "Full 50%Fin", "Full/Finish", "Partial", "Crawl", "Slab"}},
    {100, 11, {"Average", "Good", "Fair", "Adequate", "Open Plan", "Dated"}},
    {101, 11, {"FA/CAC", "FA/None", "HP/CAC", "HW/None", "Elec BB", "Geotherm"}},
    {102, 11, {"2 Car Att.", "1 Car Att.", "3 Car Att.", "2 Car Det.", "Carport", "None"}},
    {103, 11, {"Deck", "Patio", "Cov Porch", "Screen Prch", "Pool", "None"}},
    {104, 11, {"Ins Window", "Storms", "Hi-Eff Furn", "Insulated", "Thermopane", "None"}},
    {105, 11, {"1 Fpl", "2 Fpl", "None", "Wood Stove", "Gas Log", "Insert"}},
    {106, 11, {"None", "Shed", "Fence", "Sprinklers", "Security", "Hot Tub"}},
    {107, 11, {"Full/Unfin", "Full 50%Fin", "Full/Finish", "Partial", "Crawl", "Slab"}},
    {108, 11, {"Average", "Good", "Fair", "Adequate", "Open Plan", "Dated"}},
    {109, 11, {"FA/CAC", "FA/None", "HP/CAC", "HW/None", "Elec BB", "Geotherm"}},
    {110, 11, {"2 Car Att.", "1 Car Att.", "3 Car Att.", "2 Car Det.", "Carport", "None"}},
    {111, 11, {"Deck", "Patio", "Cov Porch", "Screen Prch", "Pool", "None"}},
    {112, 11, {"Ins Window", "Storms", "Hi-Eff Furn", "Insulated", "Thermopane", "None"}},
    {114, 11, {"1 Fpl", "2 Fpl", "None", "Wood Stove", "Gas Log", "Insert"}},
    {115, 11, {"None", "Shed", "Fence", "Sprinklers", "Security", "Hot Tub"}},
    {175, 20, {"0.25 mile North", "0.5 mile South", "0.25 mile East", "0.5 mile West",
               "Same street", "1 mile, same subdivision"}},
    {176, 20, {"MLS / Closed file", "County Auditor", "MLS / Agent", "Deed / Assessor",
               "Appraiser's file", "Builder sales office"}},
};

}  // namespace

std::vector<uint8_t> SamplePhraseTable() {
  std::vector<uint8_t> bytes(kPhraseTableSize, 0);
  const PhraseTable table(bytes);
  for (const Phrases& p : kPhrases) {
    // The lookup may give no record; the test in the inner loop's condition then skips the entry
    // without an error.
    std::optional<PhraseRecord> record = table.Record(p.k, p.width);
    for (int j = 0; record && j < kPhrasesPerRecord; ++j) record->SetPhrase(j, p.texts[size_t(j)]);
  }
  return bytes;
}

}  // namespace zeb
