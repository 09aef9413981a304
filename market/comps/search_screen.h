// The search specification screen.
#pragma once

#include <initializer_list>
#include <string_view>

#include "market/comps/search_spec.h"
#include "platform/console/key_codes.h"

namespace zeb::comps {

// Draws the screen (title, comp file name, labels, the 53 fields and the
// list count) and edits `spec` from the map reference on until Esc or one
// of `exit_keys`, which it returns. A price typed below 500 means
// thousands; the direction is made upper case; a maximum list size typed
// outside 1..DefaultListSize is refused with the range on row 24. A
// `notice` stands on row 24 until the first field is left.
Key EditSearchSpec(SearchSpec& spec, std::initializer_list<Key> exit_keys, int count,
                   std::string_view title, std::string_view comp_file_name,
                   std::string_view notice = {});

// The list count at row 21, column 17.
void ShowListCount(int count);

}  // namespace zeb::comps
