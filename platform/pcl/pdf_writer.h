// Draws pages into a PDF file with cairo: built-in faces as embedded URW
// fonts (so the text can be searched and copied), soft font characters and
// raster graphics as image masks, rules and shading as filled areas.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/pcl/page_model.h"

namespace zeb::pcl {

// A PDF written page by page to an open file: each page is drawn when it
// is added, so what the writer holds does not grow with the page count.
class PdfWriter {
 public:
  // Writes to `fd`, which stays the caller's to close.
  explicit PdfWriter(int fd);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void AddPage(const Page& page);
  // Ends the file. Returns an empty text on success, else what went wrong
  // (a write that failed included).
  std::string Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Writes `pages` to the PDF file at `path` (created or replaced as it is
// written). Returns an empty text on success, else what went wrong. A job
// without pages gives one blank letter page, as a PDF must have a page.
std::string WritePdf(const std::vector<Page>& pages, const std::string& path);

}  // namespace zeb::pcl
