// Which comp file to work on: the comp file list "%ssetup.dat" (read only;
// kind 1 records hold display names, kind 2 the file names, index 0-9),
// or the initialization file's CompFileName. The file chosen is opened
// only when it has the comp file's layout (OpenCompFile).
#pragma once

#include <string>

namespace zeb::comps {

// Sets `name` from the list entry chosen now (a menu when `menu` and two or
// more entries) or last time (the selected index is kept for the run).
// Returns 0 when the user left the menu with Esc, else 1.
int ChooseCompFile(std::string& name, bool menu);

// The index chosen last (a test's fresh start puts it back to 0).
void ResetSelectedCompFile();

}  // namespace zeb::comps
