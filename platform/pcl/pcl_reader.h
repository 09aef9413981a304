// Splits a PCL byte stream into what a LaserJet acts on: single bytes (text
// and control codes), two-character escape sequences, and the parameters of
// parameterized sequences, one at a time, so that a combined sequence such
// as Esc*c300a50b0P gives three commands. Data that a command carries (a
// font header, a character, transparent text) comes with it. Anything
// malformed is skipped by the generic shape of the escape sequence: the
// reader never reads past the end of its input and never stops early.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zeb::pcl {

constexpr uint8_t kEsc = 27;

struct PclValue {
  double number = 0;   // 0 when the value field is empty
  bool signed_ = false;  // written with + or - (a relative move)
};

struct PclItem {
  enum Kind { kByte, kTwoChar, kParameter, kEnd } kind = kEnd;
  uint8_t byte = 0;  // kByte: the byte; kTwoChar: the character after Esc
  // kParameter: Esc, the parameterized character ('&', '*', '(', ...), the
  // group character (0 when there is none, as in Esc(8U), the parameter
  // letter in upper case, and the value.
  char parameterized = 0;
  char group = 0;
  char letter = 0;
  PclValue value;
  std::span<const uint8_t> data;  // the bytes a data-carrying command takes
  size_t sequence_start = 0;      // where the escape sequence began
};

class PclReader {
 public:
  explicit PclReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // The next item; kEnd once the input is used up.
  PclItem Next();

  // Where the next item starts (after a combined sequence: after all of it).
  size_t position() const { return pos_; }
  std::span<const uint8_t> bytes() const { return bytes_; }
  // Malformed sequences skipped so far.
  int malformed() const { return malformed_; }

 private:
  PclItem StartSequence();
  PclItem NextParameter();
  bool ReadValue(PclValue& value);

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool in_sequence_ = false;  // inside a combined sequence, after a lower-case letter
  char parameterized_ = 0, group_ = 0;
  size_t sequence_start_ = 0;
  int malformed_ = 0;
};

// Whether the command carries data: its value is the count of bytes after it.
bool CarriesData(char parameterized, char group, char letter);

}  // namespace zeb::pcl
