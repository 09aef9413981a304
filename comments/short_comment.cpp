// Reading and writing the short comments in the report image.
#include "comments/short_comment.h"

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "comments/station_question.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "market/report/shared_file.h"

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

// The bytes of the current section's field in the image: the text's room
// and its NUL.
struct FieldBytes {
  size_t offset, size;
};
FieldBytes FieldOf(const CommentSession& session) {
  const size_t offset = session.Section().report_offset;
  const size_t room = size_t(std::max(session.Layout().report_length, 0)) + 1;
  return {offset, offset >= kReportSize ? 0 : std::min(room, kReportSize - offset)};
}

// What the field's bytes hold: up to the NUL, or all of them (a text
// longer than the section's layout allows runs on past them).
std::string TextOf(std::span<const uint8_t> bytes) {
  return std::string(UpToNul({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
}

// `text` and its NUL as the field's bytes, cut to the field.
std::vector<uint8_t> Encoded(std::string_view text, const FieldBytes& field) {
  std::vector<uint8_t> bytes(text.begin(), text.begin() + ptrdiff_t(std::min(text.size(), field.size - 1)));
  bytes.push_back(0);
  return bytes;
}

void ShowNotWritten() {
  ShowMessageLine("The short comment could not be written into the report file.  Press any key...",
                  settings().InputAttr);
}

// The write-back into the report file: as often as another station comes
// between the read and the locked write.
void WriteIntoFile(CommentSession& session, std::string seen, const std::string& text) {
  constexpr int kTurns = 20;
  SharedFile& file = *session.report_file;
  const FieldBytes field = FieldOf(session);
  for (int turn = 0; turn < kTurns; ++turn) {
    std::vector<uint8_t> now(field.size);
    if (!file.ReadNow(field.offset, now)) return ShowNotWritten();
    const std::string now_text = TextOf(now);
    if (now_text != seen && now_text != text) {
      if (!KeepMineOverOtherStation(SectionText(session.section, "short comment"), now_text)) {
        file.Reload(field.offset, field.size);
        return;
      }
      seen = now_text;
    }
    const std::vector<uint8_t> bytes = Encoded(text, field);
    DeferEndingSignals defer;
    switch (file.WriteIfUnchanged(field.offset, now, bytes)) {
      case SharedFile::WriteBack::kWritten: return;
      case SharedFile::WriteBack::kChanged: continue;
      case SharedFile::WriteBack::kFailed: return ShowNotWritten();
    }
  }
  ShowNotWritten();
}

}  // namespace

std::string OpenShortComment(CommentSession& session) {
  if (!session.report) return {};
  const FieldBytes field = FieldOf(session);
  if (session.report_file) session.report_file->Reload(field.offset, field.size);
  return TextOf(session.report->Bytes().subspan(field.offset, field.size));
}

void CloseShortComment(CommentSession& session, const std::string& opened, const std::string& text) {
  if (!session.report || text == opened) return;
  if (session.report_file) return WriteIntoFile(session, opened, text);
  WriteShortComment(*session.report, session.Section().report_offset, session.Layout().report_length,
                    text);
  if (!session.report_refusal.empty())
    ShowMessageLine("NOT saved: " + session.report_refusal + ".  Press any key...",
                    settings().InputAttr);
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
