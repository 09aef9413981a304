// The printer code parser.
#include "kit/services/printer_codes.h"

#include <cctype>

#include "kit/screen/settings.h"

namespace zeb {
namespace {

// Must stay in capitals, because IsChrAt raises only the text's letters before it compares.
constexpr std::string_view kChr = "CHR(";

// Needs `at` to be no more than the text's size, or the unsigned subtraction would wrap.
bool IsChrAt(std::string_view text, size_t at) {
  if (text.size() - at < kChr.size()) return false;
  for (size_t i = 0; i < kChr.size(); ++i)
    if (std::toupper(uint8_t(text[at + i])) != kChr[i]) return false;
  return true;
}

// Walks the text once with at_. An item that fails leaves at_ on the fault, which Parse returns,
// so no item may move at_ on failure except to mark one.
class CodeParser {
 public:
  CodeParser(std::string_view text, std::string& output) : text_(text), out_(output) {}

  // The offset of the fault, or npos when the text is valid.
  size_t Parse() {
    while (at_ < text_.size()) {
      if (!Item()) return at_;
      if (at_ == text_.size()) break;
      if (text_[at_] != ':' && text_[at_] != ';') return at_;
      ++at_;
    }
    return std::string_view::npos;
  }

 private:
  bool Item() {
    const char c = text_[at_];
    if (c == '"' || c == '\'') return Quoted(c);
    if (IsChrAt(text_, at_)) return Chr();
    return false;
  }

  bool Quoted(char quote) {
    const size_t close = text_.find(quote, at_ + 1);
    if (close == std::string_view::npos) return false;  // the fault is the opening quote
    out_.append(text_.substr(at_ + 1, close - at_ - 1));
    at_ = close + 1;
    return true;
  }

  bool Chr() {
    at_ += kChr.size();
    const size_t digits = at_;
    int value = 0;
    while (at_ < text_.size() && std::isdigit(uint8_t(text_[at_]))) {
      // Stops growing above 255, so a long run of digits cannot overflow: 99999999999 stays at
      // 999, while 0027 still gives 27.
      if (value <= 255) value = value * 10 + (text_[at_] - '0');
      ++at_;
    }
    if (at_ == digits) return false;
    if (value > 255) {
      at_ = digits;
      return false;
    }
    if (at_ == text_.size() || text_[at_] != ')') return false;
    ++at_;
    out_ += char(value);
    return true;
  }

  std::string_view text_;
  std::string& out_;
  size_t at_ = 0;
};

}  // namespace

// After a fault, `output` keeps the bytes of the items before it, so use it only when the result
// is 1.
int ParsePrinterCodes(std::string_view text, std::string& output) {
  output.clear();
  const size_t fault = CodeParser(text, output).Parse();
  if (fault == std::string_view::npos) return 1;
  settings().CursorOffset = int(fault);
  return 0;
}

}  // namespace zeb
