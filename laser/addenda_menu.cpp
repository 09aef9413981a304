// The Laser Addendums menu: field table, labels, the loop, then printing.
#include "laser/addenda_menu.h"

#include <array>

#include "kit/screen/form_loop.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/screen/window.h"
#include "laser/caption_window.h"
#include "laser/invoice_window.h"
#include "laser/main_screen.h"

namespace zeb {
namespace {

// Screen coordinates, not offsets into the window: the fourteen entries take rows 6 to 19, between
// the title on row 4 and the F7 hint on row 21.
constexpr int kFirstRow = 6;
constexpr int kCountCol = 21, kLabelCol = 23;

// One digit per entry; Up and Down wrap at both ends, Left and Right stay.
constexpr std::array<FieldDescriptor, kAddendumCount> MakeFields() {
  std::array<FieldDescriptor, kAddendumCount> f{};
  for (int i = 0; i < kAddendumCount; ++i) {
    // Adding kAddendumCount first keeps the dividend from going negative: i = 0 gives (0 + 14 - 1)
    // % 14 = 13, and for i = 13 the next line gives 14 % 14 = 0.
    const uint8_t up = uint8_t((i + kAddendumCount - 1) % kAddendumCount);
    const uint8_t down = uint8_t((i + 1) % kAddendumCount);
    f[i] = {uint8_t(kFirstRow + i), kCountCol, 1, up, down, uint8_t(i), uint8_t(i), kInteger16};
  }
  return f;
}
constexpr std::array<FieldDescriptor, kAddendumCount> kFields = MakeFields();

void DrawLabels() {
  const uint8_t attr = settings().TitleAttr;
  PutText(4, 23, attr, "Laser Addendums");
  for (int i = 0; i < kAddendumCount; ++i) PutText(kFirstRow + i, kLabelCol, attr, kAddendumLabels[i]);
  PutText(21, 21, attr, "Press F7 to Print");
}

}  // namespace

bool EditAddendaCounts(AddendumCounts& counts) {
  const uint8_t attr = settings().TitleAttr;
  // Opened before the labels are drawn, so that closing it takes them away too. If it fails,
  // `counts` stays as the caller passed it.
  WindowHandle window = OpenWindow(2, 4, 20, 18, 22, attr, attr, false);
  if (!window) return false;
  DrawLabels();
  counts.fill(0);
  std::array<FieldValue, kAddendumCount> values = {
      counts[0], counts[1], counts[2],  counts[3],  counts[4],  counts[5],  counts[6],
      counts[7], counts[8], counts[9], counts[10], counts[11], counts[12], counts[13]};
  // Typed digits land in `counts` through `values`; nothing is copied back after the loop.
  FormLoop form(kFields, values, {kF7});
  const bool print = form.Run() == kF7;
  CloseWindow(window);
  return print;
}

void LaserAddendumsMenu(LaserPrinter& printer, AddendumJob& job, ExtraPhotoCaptions& captions) {
  AddendumCounts counts;
  // `counts` has no initial value, and the early return keeps it from being read when the window
  // did not open.
  if (!EditAddendaCounts(counts)) return;
  ShowPrintingMessage();
  // The job is captured by reference, which holds because the windows are used only during the
  // PrintAddenda call.
  const AddendumWindows windows = {
      [&job](InvoiceData& invoice) { return EditInvoice(invoice, job.heading); },
      [](ExtraPhotoCaptions& edited) { return EditExtraPhotoCaptions(edited); }};
  PrintAddenda(printer, counts, job, captions, windows);
  ClearPrintingMessage();
}

}  // namespace zeb
