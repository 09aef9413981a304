// The ADDITIONAL COMMENTS addendum for an HP LaserJet: PCL on legal-size
// pages with a framed layout, a heading block carrying the file number, and
// each comment under its section heading in the soft font 9210 (which the
// laser module downloads). It goes straight to the printer stream; no
// printer setup is used.
#pragma once

#include <string>

#include "comments/addendum_texts.h"

namespace zeb {

// The vendor line at the foot of every page.
inline constexpr std::string_view kAddendumVendorLine = "ZEB Extended Comments";

// Shows "Printing Additional Comments. please wait..." on row 23, prints
// the addendum and clears the row.
void PrintLaserAddendum(const AddendumTexts& texts);

// The PCL that starts page `page` (from 1), after the form feed that ends
// the page before: the fonts, the title, the frame and the file number.
std::string LaserPageHeader(int page, std::string_view file_number);

}  // namespace zeb
