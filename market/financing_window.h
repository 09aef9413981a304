// The financing descriptions of grid page 1 with the window that shows the
// report's comments on general market conditions beside them (F2).
#pragma once

#include "market/grid_page.h"

namespace zeb {

// Edits the financing description `field` and stays in the financing
// descriptions (of any column) until the cursor leaves them; the copy rule
// runs after each change. The window is closed again on leaving.
void EditFinancing(GridPage& page, int field, int start);

}  // namespace zeb
