// The key check screen: shows the PC key code of every key pressed, so a
// user can see what their terminal's keys give the programs.
#pragma once

namespace zeb {

// Runs the screen on the current console until Esc is pressed twice in a
// row. Leaves the screen as it stands.
void RunKeyCheck();

}  // namespace zeb
