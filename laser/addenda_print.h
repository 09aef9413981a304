// Printing the addenda chosen in the Laser Addendums menu, each with its
// copy count, in the menu's fixed order.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "laser/addendum_job.h"
#include "laser/invoice_page.h"
#include "laser/photo_pages.h"
#include "laser/printer_output.h"

namespace zeb {

// The menu entries, in menu and printing order.
enum Addendum {
  kInvoice,
  kTitle,
  kLetter,
  kStandardCertification,
  kAlternateCertification,
  kSubjectPhoto,
  kExtraPhoto,
  kSketch,
  kFloodMap,
  kSitePlan,
  kLocationMap,
  kComps1To3,
  kComps4To6,
  kCompSheet,
  kAddendumCount,
};

inline constexpr std::array<std::string_view, kAddendumCount> kAddendumLabels = {
    "Invoice",       "Title",       "Letter",       "Std. Certification", "Alt. Certification",
    "Subject Photo", "Extra Photo", "Sketch",       "Flood Map",          "Site Plan",
    "Location Map",  "Comp 1-3",    "Comp 4-6",     "Comp Sheet"};

using AddendumCounts = std::array<int16_t, kAddendumCount>;

// The entry windows two addenda open before they print; each returns true
// to print (F7) and false to skip that addendum (Esc).
struct AddendumWindows {
  std::function<bool(InvoiceData& invoice)> edit_invoice;
  std::function<bool(ExtraPhotoCaptions& captions)> edit_captions;
};

// Prints every addendum in order through its page cycle. The invoice and
// the extra photographs open their window only when their count is above
// 0; the captions are the run's, kept between menus.
void PrintAddenda(LaserPrinter& printer, const AddendumCounts& counts, AddendumJob& job,
                  ExtraPhotoCaptions& captions, const AddendumWindows& windows);

}  // namespace zeb
