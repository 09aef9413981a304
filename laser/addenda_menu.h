// The "Laser Addendums" menu: a copy count for each addendum, then the
// printing of every addendum with a count above 0.
#pragma once

#include "laser/addenda_print.h"
#include "laser/addendum_job.h"
#include "laser/photo_pages.h"
#include "laser/printer_output.h"

namespace zeb {

// Shows the menu over the screen with every count at 0 and edits the
// counts. Returns true on F7, false on Esc or when the menu cannot be
// opened; the screen under the menu is restored either way.
bool EditAddendaCounts(AddendumCounts& counts);

// The menu; on F7 prints the addenda in their order with the invoice and
// caption windows, "Printing. Please wait..." showing meanwhile.
// `captions` are the run's and keep what the user typed.
void LaserAddendumsMenu(LaserPrinter& printer, AddendumJob& job, ExtraPhotoCaptions& captions);

}  // namespace zeb
