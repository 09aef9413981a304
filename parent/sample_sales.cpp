/*
 * Holds the three comparable sales as one constant table. Its rows are filled by position, so the
 * values must stay in the field order of Sale.
 */
#include "parent/sample_sales.h"

namespace zeb::sample {

// The extern declaration in the included header gives this const array external linkage.
const std::array<Sale, 3> kGridSales{{
    {1183, "Hawthorne Ct", "Maple Ridge", "23-C4", 139900, 1998, 3, 20, 1620, 7, 3, "2.5",
     1988, 0.19f, "65x120/Avg", "2Sty/Colon", "Full 810sf", "Unfinished", "FA/CAC",
     "2 Car Att.", "Deck", "1 Fpl", "Conv.", "MLS #98-11427"},
    {1302, "Birchwood Dr", "Maple Ridge", "23-C4", 146000, 1998, 1, 30, 1710, 7, 3, "2.5",
     1984, 0.22f, "70x130/Avg", "2Sty/Colon", "Full 855sf", "50% Finish", "FA/CAC",
     "3 Car Att.", "Deck/Porch", "1 Fpl", "Conv.", "MLS #98-10215"},
    {968, "Sycamore Ln", "Maple Ridge", "23-D4", 138500, 1998, 4, 17, 1590, 7, 3, "2.0",
     1987, 0.18f, "65x115/Avg", "2Sty/Colon", "Full 795sf", "50% Finish", "FA/CAC",
     "2 Car Att.", "Patio", "None", "FHA", "MLS #98-12003"},
}};

}  // namespace zeb::sample
