// Keeping the session's unsaved texts in the recovery file and taking them
// back at the next start.
#include "comments/unsaved_work.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "platform/console/hangup_file.h"

namespace zeb {
namespace {

constexpr size_t kSectionPart = 0, kLoadedParts = 1, kTypedParts = 11, kShortOpened = 21,
                 kShortTyped = 22, kShortEditing = 23, kPartCount = 24;

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

void Say(const std::string& text) { ShowMessageLine(text + "  Press any key...", settings().InputAttr); }

// The kept work put back into the session.
void Restore(CommentSession& session, const RecoveryFile& kept) {
  const int section = std::atoi(kept.parts[kSectionPart].c_str());
  for (size_t k = 0; k < session.extended.size(); ++k) {
    session.loaded[k] = kept.parts[kLoadedParts + k];
    session.extended[k] = kept.parts[kTypedParts + k];
  }
  if (section >= 1 && section <= kSectionCount) session.section = section;
  if (kept.parts[kShortEditing] == "1")
    session.kept_short = KeptShortComment{session.section, kept.parts[kShortOpened], kept.parts[kShortTyped]};
  settings().RecordChanged = true;
}

// `text` whole: with the part the line editor holds back while it edits it.
std::string Whole(const CommentSession& session, const std::string& text) {
  return session.held_tail.text == &text ? text + *session.held_tail.tail : text;
}

}  // namespace

bool HasUnsavedWork(const CommentSession& session) {
  const bool texts = session.extended != session.loaded && session.extended != session.fresh_start;
  return texts || session.kept_short.has_value() ||
         (session.short_text != nullptr && *session.short_text != *session.short_opened);
}

RecoveryFile UnsavedWork(const CommentSession& session, int64_t written) {
  RecoveryFile file{std::string(kRecoveryModule), session.file_number, written,
                    std::vector<std::string>(kPartCount)};
  file.parts[kSectionPart] = std::to_string(session.section);
  for (size_t k = 0; k < session.extended.size(); ++k) {
    file.parts[kLoadedParts + k] = session.loaded[k];
    file.parts[kTypedParts + k] = Whole(session, session.extended[k]);
  }
  if (session.short_text != nullptr) {
    file.parts[kShortOpened] = *session.short_opened;
    file.parts[kShortTyped] = Whole(session, *session.short_text);
    file.parts[kShortEditing] = "1";
  } else if (session.kept_short) {
    file.parts[kSectionPart] = std::to_string(session.kept_short->section);
    file.parts[kShortOpened] = session.kept_short->opened;
    file.parts[kShortTyped] = session.kept_short->text;
    file.parts[kShortEditing] = "1";
  }
  return file;
}

void KeepUnsavedWorkForHangup(const CommentSession& session, const std::string& path) {
  if (!HasUnsavedWork(session)) return ClearHangupFile();
  SetHangupFile(path, EncodeRecoveryFile(UnsavedWork(session, int64_t(::time(nullptr)))));
}

void OfferKeptWork(CommentSession& session, const std::string& path) {
  RecoveryFile kept;
  const RecoveryRead read = ReadRecoveryFile(path, kept);
  if (read == RecoveryRead::kMissing) return;
  const std::string name = FileName(path);
  if (read == RecoveryRead::kDamaged || kept.module != kRecoveryModule ||
      kept.parts.size() != kPartCount) {
    KeepRecoveryFileAside(path);
    return Say(name + " is damaged: moved to " + name + ".old.");
  }
  if (kept.file_number != session.file_number)
    return Say(name + " is of report " + Trim(kept.file_number) + ", not this one: left alone.");
  bool saved_since = false;
  for (size_t k = 0; k < session.loaded.size(); ++k)
    saved_since = saved_since || kept.parts[kLoadedParts + k] != session.loaded[k];
  if (saved_since)
    Say("Saved again since: a save will ask where both changed a text.");
  if (!AskToRestoreKeptWork(kept.written)) {
    KeepRecoveryFileAside(path);
    return;
  }
  Restore(session, kept);
  std::remove(path.c_str());
}

}  // namespace zeb
