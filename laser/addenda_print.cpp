// The printing order of the addenda.
#include "laser/addenda_print.h"

#include "laser/certification_page.h"
#include "laser/comp_photo_page.h"
#include "laser/comp_sheet_page.h"
#include "laser/letter_page.h"
#include "laser/map_pages.h"
#include "laser/title_page.h"

namespace zeb {

void PrintAddenda(LaserPrinter& printer, const AddendumCounts& counts, AddendumJob& job,
                  ExtraPhotoCaptions& captions, const AddendumWindows& windows) {
  // Guarded here so that no window opens for an uncounted invoice; it then sends nothing at all,
  // while the unguarded pages below still send their initialization and reset codes at count 0.
  if (counts[kInvoice] > 0) {
    // Built anew on each call, so edits to the invoice last for this printing only, unlike the
    // captions, which belong to the caller.
    InvoiceData invoice = InvoiceFromMerge(job.merge, job.heading);
    if (windows.edit_invoice(invoice)) PrintInvoicePage(printer, counts[kInvoice], job, invoice);
  }
  PrintTitlePage(printer, counts[kTitle], job);
  PrintLetterPage(printer, counts[kLetter], job);
  PrintStandardCertification(printer, counts[kStandardCertification], job);
  PrintAlternateCertification(printer, counts[kAlternateCertification], job);
  PrintSubjectPhotoPage(printer, counts[kSubjectPhoto], job);
  // The count is tested first, as the window must stay closed at 0.
  if (counts[kExtraPhoto] > 0 && windows.edit_captions(captions))
    PrintExtraPhotoPage(printer, counts[kExtraPhoto], job, captions);
  PrintSketchPage(printer, counts[kSketch], job);
  PrintFloodMapPage(printer, counts[kFloodMap], job);
  PrintSitePlanPage(printer, counts[kSitePlan], job);
  PrintLocationMapPage(printer, counts[kLocationMap], job);
  // The last argument is the number of the first comparable on the page: 1 prints 1 to 3, 4 prints
  // 4 to 6.
  PrintCompPhotoPage(printer, counts[kComps1To3], job, 1);
  PrintCompPhotoPage(printer, counts[kComps4To6], job, 4);
  PrintCompSheetPage(printer, counts[kCompSheet], job);
}

}  // namespace zeb
