// What the ADDITIONAL COMMENTS addendum prints: the ten extended comments in
// section order (the empty ones are skipped) and the file number.
#pragma once

#include <array>
#include <string>

#include "comments/comment_sections.h"

namespace zeb {

struct AddendumTexts {
  std::array<std::string, kSectionCount> comments;
  std::string file_number;  // printed trimmed
};

}  // namespace zeb
