#include "platform/pcl/pcl_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/pcl/pcl_test_support.h"

namespace zeb::pcl {
namespace {

using test::Bytes;

// Each item as text: b<byte> for a byte, 2<char>, or
// <parameterized><group><letter><value>[+data] for a parameter.
std::string Items(const std::string& job) {
  PclReader reader(Bytes(job));
  std::string out;
  for (PclItem item = reader.Next(); item.kind != PclItem::kEnd; item = reader.Next()) {
    if (!out.empty()) out += ' ';
    if (item.kind == PclItem::kByte) {
      out += item.byte >= 32 ? std::string(1, char(item.byte)) : "^" + std::to_string(item.byte);
    } else if (item.kind == PclItem::kTwoChar) {
      out += std::string("2") + char(item.byte);
    } else {
      out += item.parameterized;
      if (item.group) out += item.group;
      out += item.letter;
      char value[32];
      std::snprintf(value, sizeof value, "%s%g", item.value.signed_ && item.value.number >= 0 ? "+" : "",
                    item.value.number);
      out += value;
      if (!item.data.empty()) out += "[" + std::string(item.data.begin(), item.data.end()) + "]";
    }
  }
  return out;
}

TEST(PclReaderTest, SplitsWhatThePrinterReads) {
  const struct {
    std::string job, items;
  } cases[] = {
      {"ab", "a b"},
      {"\x1B" "E", "2E"},
      {"\x1B*c300a50b0P", "*cA300 *cB50 *cP0"},
      {"\x1B(8U\x1B(s1p9.84v3b4T", "(U8 (sP1 (sV9.84 (sB3 (sT4"},
      {"\x1B&a+120H\x1B&a-71H", "&aH+120 &aH-71"},
      {"\x1B(9210X", "(X9210"},
      {"\x1B%-12345X", "%X-12345"},
      {"\x1B&p3XabcZ", "&pX3[abc] Z"},
      {"\x1B)s4Wabcdq", ")sW4[abcd] q"},
      {"\x1B&d@", "&d@0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Items(c.job), c.items) << c.job;
}

TEST(PclReaderTest, MalformedInputIsSkippedNeverOverread) {
  const struct {
    std::string job, items;
  } cases[] = {
      {"\x1B", ""},                      // Esc at the very end
      {"\x1B&a12", ""},                  // the input ends inside the value
      {"\x1B&a12\rX", "^13 X"},          // a control code ends the sequence
      {"\x1B\x05" "A", "^5 A"},          // Esc before a control code
      {"\x1B(s99999999999999V", "(sV32768"},  // held at the printer's limit
      {"\x1B(s100W" "ab", "(sW100[ab]"},      // a count past the end takes what is there
  };
  for (const auto& c : cases) EXPECT_EQ(Items(c.job), c.items) << c.job;
}

}  // namespace
}  // namespace zeb::pcl
