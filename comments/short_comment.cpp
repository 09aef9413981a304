// Reading and writing the short comments in the report image.
#include "comments/short_comment.h"

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/screen/text_utils.h"

namespace zeb {
namespace {

// Holds back the signals that end the program (the terminal's hang-up, a
// kill, Ctrl-C) for its lifetime; one that came meanwhile acts at the end.
class DeferEndingSignals {
 public:
  DeferEndingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) sigaddset(&ending, s);
    pthread_sigmask(SIG_BLOCK, &ending, &saved_);
  }
  ~DeferEndingSignals() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  DeferEndingSignals(const DeferEndingSignals&) = delete;
  DeferEndingSignals& operator=(const DeferEndingSignals&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

std::string ReadShortComment(const ConstReportView& report, size_t offset, int length) {
  return std::string(report.TextAt(offset).substr(0, size_t(std::max(length, 0))));
}

void WriteShortComment(const ReportView& report, size_t offset, int length, std::string_view text) {
  std::span<uint8_t> image = report.MutableBytes();
  if (offset >= image.size() || length < 0) return;
  text = UpToNul(text).substr(0, size_t(length));
  std::vector<uint8_t> field(text.begin(), text.end());
  field.push_back(0);
  const size_t n = std::min(field.size(), image.size() - offset);
  DeferEndingSignals defer;
  std::memcpy(&image[offset], field.data(), n);
}

}  // namespace zeb
