// Entering and reviewing a comp on the comp screen: typing an ID fetches
// that comp (or stores a new empty one with it), an empty ID numbers a new
// comp at once, and leaving with changes asks to save.
#pragma once

#include <string_view>

#include "market/comps/comp_file.h"
#include "platform/console/key_codes.h"

namespace zeb::comps {

// Edits the comp record buffer until Esc or a key whose scan code is in
// `exit_keys`; `changed` becomes true when the screen stored the comp.
Key EditComp(CompFile& comp, std::string_view exit_keys, bool& changed);

}  // namespace zeb::comps
