// The question a save asks when another station changed the same text
// meanwhile: which of the two to keep. Nothing is written over another
// station's text without it.
#pragma once

#include <string_view>

namespace zeb {

// Shows the other station's text of `what` (a section heading and which
// of its texts) on the screen and asks on row 24 "Keep your text instead
// of the other station's? (Y/N) Y". The screen is restored. True keeps
// this station's text, false the other station's.
bool KeepMineOverOtherStation(std::string_view what, std::string_view theirs);

}  // namespace zeb
