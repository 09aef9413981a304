// The ADDITIONAL COMMENTS addendum as plain text, through the printer
// setup "ZEB", "EXT_COMNT": its device, codes, page length and left margin.
#pragma once

#include "comments/addendum_texts.h"

namespace zeb {

inline constexpr std::string_view kCommentsSetupProduct = "ZEB", kCommentsSetupId = "EXT_COMNT";

// With `ask`, first asks "Press <ENTER> to print Extended Comments.  <M>odify
// printer... ": M edits the printer setup and asks again, Esc prints
// nothing. Returns whether it printed.
bool PrintPlainAddendum(const AddendumTexts& texts, bool ask);

}  // namespace zeb
