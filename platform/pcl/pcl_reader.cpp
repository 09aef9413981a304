/*
 * Walks the input once with a single position, pos_, that never moves back. Next() chooses by
 * in_sequence_: outside a sequence it takes a plain byte or lets StartSequence() read the Esc;
 * inside one it goes to NextParameter(), which reuses the prefix StartSequence() stored until a
 * closing letter clears the flag. Broken input is counted in malformed_, and reading resumes at
 * the byte that did not fit.
 */
#include "platform/pcl/pcl_reader.h"

#include <algorithm>

namespace zeb::pcl {

namespace {

bool IsParameterized(uint8_t c) { return c >= 33 && c <= 47; }
bool IsGroup(uint8_t c) { return c >= 96 && c <= 126; }
bool IsFinal(uint8_t c) { return c >= 64 && c <= 94; }
bool IsTwoChar(uint8_t c) { return c >= 48 && c <= 126; }

// Values beyond what a LaserJet takes are held at its limit, so that no
// later arithmetic meets an infinity.
constexpr double kValueLimit = 32767.9999;

}  // namespace

bool CarriesData(char parameterized, char group, char letter) {
  if (letter == 'W') {
    return (parameterized == '(' && (group == 's' || group == 'f')) ||
           (parameterized == ')' && group == 's') ||
           (parameterized == '*' && (group == 'b' || group == 'c' || group == 'v' ||
                                     group == 'm' || group == 'o' || group == 'i' ||
                                     group == 'l')) ||
           (parameterized == '&' && group == 'n');
  }
  if (letter == 'V') return parameterized == '*' && group == 'b';
  if (letter == 'X') return parameterized == '&' && group == 'p';
  return false;
}

PclItem PclReader::Next() {
  if (in_sequence_) return NextParameter();
  PclItem item;
  if (pos_ >= bytes_.size()) return item;
  const uint8_t c = bytes_[pos_];
  if (c != kEsc) {
    ++pos_;
    item.kind = PclItem::kByte;
    item.byte = c;
    return item;
  }
  return StartSequence();
}

PclItem PclReader::StartSequence() {
  // Every parameter of a combined sequence carries this offset; the macro code cuts a definition
  // here, before the Esc that ends it.
  sequence_start_ = pos_;
  ++pos_;  // the Esc
  if (pos_ >= bytes_.size()) {
    ++malformed_;
    return Next();
  }
  const uint8_t c = bytes_[pos_];
  if (IsParameterized(c)) {
    ++pos_;
    parameterized_ = char(c);
    group_ = 0;
    if (pos_ < bytes_.size() && IsGroup(bytes_[pos_])) group_ = char(bytes_[pos_++]);
    in_sequence_ = true;
    return NextParameter();
  }
  if (IsTwoChar(c)) {
    ++pos_;
    PclItem item;
    item.kind = PclItem::kTwoChar;
    item.byte = c;
    item.sequence_start = sequence_start_;
    return item;
  }
  // Esc before a control code or a byte above 126: the Esc alone is dropped.
  ++malformed_;
  return Next();
}

bool PclReader::ReadValue(PclValue& value) {
  value = PclValue();
  double sign = 1;
  if (pos_ < bytes_.size() && (bytes_[pos_] == '+' || bytes_[pos_] == '-')) {
    value.signed_ = true;
    if (bytes_[pos_] == '-') sign = -1;
    ++pos_;
  }
  // scale is 0 until the point, then the weight of the last decimal: for 9.84 number goes 9, 9.8,
  // 9.84 while scale goes 1, 0.1, 0.01. A second point ends the value.
  double number = 0, scale = 0;
  while (pos_ < bytes_.size()) {
    const uint8_t c = bytes_[pos_];
    if (c >= '0' && c <= '9') {
      if (scale == 0) {
        number = std::min(number * 10 + (c - '0'), 1e9);
      } else if (scale > 1e-9) {
        scale /= 10;
        number += (c - '0') * scale;
      }
    } else if (c == '.' && scale == 0) {
      scale = 1;
    } else {
      break;
    }
    ++pos_;
  }
  value.number = std::clamp(sign * number, -kValueLimit, kValueLimit);
  return pos_ < bytes_.size();
}

PclItem PclReader::NextParameter() {
  PclItem item;
  PclValue value;
  if (!ReadValue(value)) {  // the input ended inside the sequence
    in_sequence_ = false;
    ++malformed_;
    return item;
  }
  const uint8_t c = bytes_[pos_];
  const bool final = IsFinal(c);
  if (!final && !IsGroup(c)) {
    // Not a parameter letter: the sequence ends here and the byte is read
    // again as what it is.
    in_sequence_ = false;
    ++malformed_;
    return Next();
  }
  ++pos_;
  item.kind = PclItem::kParameter;
  item.parameterized = parameterized_;
  item.group = group_;
  // Taking 32 from the range 96 to 126 gives exactly the closing range 64 to 94, so both cases of
  // a letter name one command.
  item.letter = char(final ? c : c - 32);
  item.value = value;
  item.sequence_start = sequence_start_;
  in_sequence_ = !final;
  // The data follows the letter directly, even when the sequence goes on after it. A count of 100
  // with 2 bytes left takes 2, a negative one takes none. The span points into the caller's input,
  // which must outlive the item.
  if (CarriesData(item.parameterized, item.group, item.letter)) {
    const size_t wanted = value.number > 0 ? size_t(value.number) : 0;
    const size_t count = std::min(wanted, bytes_.size() - pos_);
    item.data = bytes_.subspan(pos_, count);
    pos_ += count;
  }
  return item;
}

}  // namespace zeb::pcl
