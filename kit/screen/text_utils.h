// Small text routines the kit and the modules share: the number in typed
// text, trimming, substrings, a case-blind search, the word-wrapping cut of
// a long text into lines, and a file test. Texts are CP437 byte strings; a
// text taken from a record ends at its first NUL byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zeb {

// The text up to its first NUL byte (all of it without one).
std::string_view UpToNul(std::string_view text);

// The characters of the number in `text` (at most 32 are scanned): digits,
// the first sign and the first point; commas are skipped, and "$", blank and
// "_" too before the first digit. "$1,234.50" gives "1234.50", "1.2.3"
// gives "1.2", a text that starts with a letter gives "".
std::string NumericText(std::string_view text);

// The value of the optional sign and the digits at the start of `text` (as
// after NumericText), 0 when there are none; saturates at the int64 range.
int64_t LeadingNumber(std::string_view text);

// Whether `text` is wholly a number, blanks around it aside: one sign, an
// optional "$" (before or after the sign), digits with comma separators and
// at most one point; at least one digit. "-$1,234.50" and "+2,000" are,
// "2,5OO", "12x5k" and "1.2.3" are not.
bool IsNumberText(std::string_view text);

// The 1-based position of the first occurrence of `pattern` in `text`, with
// A-Z equal to a-z; 0 when there is none or the text is shorter. An empty
// pattern is found at 1.
int FindNoCase(std::string_view text, std::string_view pattern);

// `text` without leading and trailing blanks, tabs, CR and LF.
std::string Trim(std::string_view text);

// At most `length` (at most 99) characters from position `start` (from 1;
// below 1 counts as 1); empty when `start` is beyond the end.
std::string SubText(std::string_view text, int start, int length);

// The next line of at most `width` characters of `text`, from the shared
// `CursorOffset` on, broken at a blank when a word would be cut;
// `CursorOffset` moves past it (and past the blank it was broken at).
// Returns "" once the text is used up.
std::string NextTextChunk(std::string_view text, int width);

// The trimmed text (99 characters at most) right-justified in `width` with
// blanks when it is digits only, else left-justified: the form of the
// record keys that hold file numbers and IDs.
std::string RightJustifyNumber(std::string_view text, int width);

// Whether a file of that DOS name exists and can be opened for reading.
bool FileExists(std::string_view dos_name);

}  // namespace zeb
