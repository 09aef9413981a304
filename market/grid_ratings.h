// The one-letter ratings of the grid's descriptions and the order of the
// ratings from which the automatic sign is proposed.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

// The word of a one-letter rating ("s" gives "Superior", or "SUPERIOR" with
// `upper_case`); empty when the text is not one rating letter.
std::string RatingWord(std::string_view text, bool upper_case);

// Whether `text` is one of the rating words, in any case ("Equal", "N/A" is not).
bool IsRatingWord(std::string_view text);

// Good 1, Average 2, Fair 3, Poor 4 (without regard to case); 0 otherwise.
int RatingOrder(std::string_view text);

}  // namespace zeb
