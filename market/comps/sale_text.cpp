/*
 * Converts the address and sale date texts into fields of a comp record, and the two stored dates
 * back into text. Parsing cuts a text into pieces and writes straight into the record passed in,
 * so a field the text does not mention keeps its old value. Both date directions end or begin with
 * the same check of the contract and closed dates, which can write a date back to the record. That
 * is why formatting takes a record it may change.
 */
#include "market/comps/sale_text.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <vector>

#include "kit/screen/format_field.h"
#include "kit/screen/text_utils.h"
#include "market/comps/comp_file.h"

namespace zeb::comps {
namespace {

constexpr std::array<std::string_view, 8> kDirectionPrefixes{"N ", "S ", "E ", "W ",
                                                             "N.", "S.", "E.", "W."};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The number at the start of a piece, as the C library reads one: blanks,
// a sign, digits; 0 when it does not start with a digit.
int PieceNumber(std::string_view piece) {
  size_t i = 0;
  while (i < piece.size() && piece[i] == ' ') ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
  long value = 0;
  // Stopping once the value has reached 100000 lets at most 999999 through, so a long run of
  // digits cannot overflow.
  for (; i < piece.size() && IsDigit(piece[i]) && value < 100000; ++i)
    value = value * 10 + (piece[i] - '0');
  return int(negative ? -value : value);
}

// Pieces split at any of `delimiters`; empty pieces are skipped.
std::string_view NextPiece(std::string_view& rest, std::string_view delimiters) {
  const size_t start = rest.find_first_not_of(delimiters);
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  const size_t end = rest.find_first_of(delimiters);
  const std::string_view piece = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return piece;
}

DateRecord MonthYear(int month, int year) {
  return DateRecord{0, uint8_t(month), uint16_t(year + 1900)};
}

void SetMonthYear(CompRecord& record, size_t offset, int month, int year) {
  // An equal month and year leaves the record alone, so a known day survives: 2/90 over 3 February
  // 1990 keeps day 3.
  const DateRecord d = record.Date(offset);
  if (d.month != month || d.year != year + 1900) record.SetDate(offset, MonthYear(month, year));
}

bool HasMonthYear(const DateRecord& d) { return d.month > 0 && d.year > 0; }

void CheckDateAt(CompRecord& record, size_t offset) {
  DateRecord d = record.Date(offset);
  if (!CheckCompDate(d)) record.SetDate(offset, d);
}

}  // namespace

void ParseAddress(std::string_view text, CompRecord& record) {
  std::string t = Trim(text);
  size_t d = 0;
  while (d < t.size() && IsDigit(t[d])) ++d;
  if (d < t.size() && t[d] == ' ') record.SetStreetNumber(int32_t(LeadingNumber(t)));
  // For 1234567 RD the seven digits undo the number just set and d goes back to 0, so the whole
  // text becomes the street name.
  if (d > 6) {
    record.SetStreetNumber(0);
    d = 0;
  }
  t = Trim(std::string_view(t).substr(d));
  for (std::string_view prefix : kDirectionPrefixes) {
    // The second character has to be a blank or a period, so East St is not taken for direction E.
    if (t.size() >= 2 && std::toupper(static_cast<unsigned char>(t[0])) == prefix[0] &&
        t[1] == prefix[1]) {
      record.SetText(kDirection, std::string(1, prefix[0]));
      t = Trim(std::string_view(t).substr(2));
      break;
    }
  }
  record.SetText(kStreetName, FormatField(t, kStreetName.width, kLeftText, ' '));
}

void ParseSaleDate(std::string_view text, bool to_contract, CompRecord& record) {
  std::vector<int> n;
  std::string_view rest = text;
  // The first piece is not split at blanks, so June 95 stays one piece and matches none of the
  // forms below. Later pieces end at a blank too, and what follows the fourth is ignored.
  for (std::string_view delimiters = "/,-"; n.size() < 4; delimiters = " /,-") {
    const std::string_view piece = NextPiece(rest, delimiters);
    if (piece.empty()) break;
    n.push_back(PieceNumber(piece));
  }
  while (n.size() > 1 && n.back() == 0) n.pop_back();
  // Trailing zeros are gone by now, so 12/95/0 counts as month and year.
  const size_t target = to_contract ? kContractDate : kClosedDate;
  if (n.size() == 2) {
    SetMonthYear(record, target, n[0], n[1]);
  } else if (n.size() == 3) {
    record.SetDate(target, DateRecord{uint8_t(n[1]), uint8_t(n[0]), uint16_t(n[2] + 1900)});
  } else if (n.size() == 4) {
    SetMonthYear(record, kContractDate, n[0], n[1]);
    SetMonthYear(record, kClosedDate, n[2], n[3]);
  }
  CheckDateAt(record, kContractDate);
  CheckDateAt(record, kClosedDate);
}

std::string FormatSaleDate(CompRecord& record) {
  CheckDateAt(record, kContractDate);
  CheckDateAt(record, kClosedDate);
  const DateRecord contract = record.Date(kContractDate), closed = record.Date(kClosedDate);
  char buffer[64];
  std::string out;
  if (HasMonthYear(contract)) {
    // The remainder undoes the 1900 added in parsing: 1995 gives 95 and 2001 gives 101.
    std::snprintf(buffer, sizeof buffer, "%2d/%2d", contract.month, contract.year % 1900);
    out = buffer;
    if (HasMonthYear(closed)) out += ",";
  }
  if (HasMonthYear(closed)) {
    if (!out.empty())
      std::snprintf(buffer, sizeof buffer, "%2d/%2d", closed.month, closed.year % 1900);
    else
      std::snprintf(buffer, sizeof buffer, "%2d/%2d/%2d", closed.month, closed.day,
                    closed.year % 1900);
    out += buffer;
  }
  // A width of 2 pads with a blank, so month 6 arrives as a blank and a 6 and becomes 06 here.
  for (char& c : out)
    if (c == ' ') c = '0';
  return out;
}

}  // namespace zeb::comps
