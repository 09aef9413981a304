// The rating letters and their order.
#include "market/grid_ratings.h"

#include <array>

#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

// Turns a one-letter rating into its word, recognises the words and ranks four of them. The ten
// words start with ten different letters, so a letter picks at most one word; a new word must keep
// that true.
constexpr std::array<std::string_view, 10> kRatingWords = {
    "Average", "Comparable", "Equal", "Fair", "Good", "Inferior", "None", "Poor", "Superior",
    "Typical"};
constexpr std::array<std::string_view, 4> kRatingOrder = {"Good", "Average", "Fair", "Poor"};

bool SameNoCase(std::string_view a, std::string_view b) {
  // A match at position 1 between texts of equal length covers both whole, so "good" equals
  // "Good". Without the length test, a longer text that merely starts with the word could pass.
  return a.size() == b.size() && FindNoCase(a, b) == 1;
}

}  // namespace

std::string RatingWord(std::string_view text, bool upper_case) {
  if (text.size() != 1) return {};
  char letter = text[0];
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
  for (std::string_view word : kRatingWords) {
    if (word[0] != letter) continue;
    std::string out(word);
    if (upper_case)
      for (char& ch : out)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    return out;
  }
  return {};
}

bool IsRatingWord(std::string_view text) {
  for (std::string_view word : kRatingWords)
    if (SameNoCase(text, word)) return true;
  return false;
}

int RatingOrder(std::string_view text) {
  for (size_t i = 0; i < kRatingOrder.size(); ++i)
    if (SameNoCase(text, kRatingOrder[i])) return int(i) + 1;
  return 0;
}

}  // namespace zeb
