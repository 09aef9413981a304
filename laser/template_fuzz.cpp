// Fuzzes the template interpreter: arbitrary template text against a fixed
// merge table and report image. Every command must finish without reading
// past a buffer, and no expanded text may exceed its limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "kit/screen/video.h"
#include "laser/field_expansion.h"
#include "laser/merge_table.h"
#include "laser/report_text.h"
#include "laser/template_interpreter.h"
#include "platform/console/headless_console.h"

namespace {

const zeb::MergeTable& Merge() {
  static const zeb::MergeTable merge = [] {
    std::string text;
    for (int n = 1; n <= 200; ++n) text += "merge line " + std::to_string(n) + "\r\n";
    text += std::string(1200, 'L');  // the longest line kept
    return zeb::MergeTable::Parse(text);
  }();
  return merge;
}

const std::vector<uint8_t>& Report() {
  static const std::vector<uint8_t> report = [] {
    std::vector<uint8_t> bytes(zeb::kReportImageSize, 'R');  // no NUL at the end
    for (size_t i = 0; i < bytes.size(); i += 97) bytes[i] = 0;
    return bytes;
  }();
  return report;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static zeb::HeadlessConsole console("");
  zeb::UseConsole(console);
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::istringstream in(text);
  zeb::TemplateInterpreter interpreter(Merge(), Report());
  zeb::StringOutput out;
  interpreter.RunLines(in, out);

  if (zeb::ExpandFields(text, Merge(), Report()).size() > zeb::kExpandedTextMax) std::abort();
  return 0;
}
