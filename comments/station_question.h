// The question a save asks when another station changed the same text
// meanwhile: which of the two to keep. Nothing is written over another
// station's text without it.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

// Shows `what` (which text: SectionText) and the other station's text of
// it on the screen and asks on row 24 "Keep your text instead
// of the other station's? (Y/N) Y". The screen is restored. True keeps
// this station's text, false the other station's.
bool KeepMineOverOtherStation(std::string_view what, std::string_view theirs);

// The same at a start that puts back two stations' kept work where both
// changed `what`: shows the earlier kept text and asks "Keep the later
// kept text instead of the earlier one? (Y/N) Y". True keeps the later.
bool KeepLaterKeptText(std::string_view what, std::string_view earlier);

// "LEGAL DESCRIPTION, short comment" for section 1 and `which` "short
// comment": the section's heading without its colon, and the text.
std::string SectionText(int section, std::string_view which);

}  // namespace zeb
