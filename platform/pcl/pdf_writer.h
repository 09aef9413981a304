// Draws pages into a PDF file with cairo: built-in faces as embedded URW
// fonts (so the text can be searched and copied), soft font characters as
// image masks, rules and shading as filled areas.
#pragma once

#include <string>
#include <vector>

#include "platform/pcl/page_model.h"

namespace zeb::pcl {

// Writes `pages` to the PDF file at `path` (created or replaced as it is
// written). Returns an empty text on success, else what went wrong. A job
// without pages gives one blank letter page, as a PDF must have a page.
std::string WritePdf(const std::vector<Page>& pages, const std::string& path);

}  // namespace zeb::pcl
