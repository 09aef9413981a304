// Keeping the session's unsaved texts in the recovery file and taking them
// back at the next start.
#include "comments/unsaved_work.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "comments/station_question.h"
#include "kit/screen/text_utils.h"
#include "market/report/store_record.h"
#include "platform/console/hangup_file.h"

namespace zeb {
namespace {

// Positions in the recovery file's list of parts: 0 the section, 1 to 10 the texts as loaded, 11
// to 20 as typed, 21 to 23 the short comment. They are a file format: moving one makes files
// already kept read wrongly, and a changed count makes them pass for damaged.
constexpr size_t kSectionPart = 0, kLoadedParts = 1, kTypedParts = 11, kShortOpened = 21,
                 kShortTyped = 22, kShortEditing = 23, kPartCount = 24;

void Say(const std::string& text) { ShowMessageLine(text + "  Press any key...", settings().InputAttr); }

// The kept work put back into the session.
void Restore(CommentSession& session, const RecoveryFile& kept) {
  // atoi gives 0 for a part that is no number; the range check below then leaves the session's own
  // section in place.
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

// Another station's kept work taken in beside work already put back: each
// text it changed comes in (saved from its own base), and where both
// changed one differently the user picks one. A session holds one short
// comment being edited: of two, the user picks one.
void MergeIn(CommentSession& session, const RecoveryFile& kept) {
  const auto parts = [&](size_t first) {
    return StoreParts(kept.parts.begin() + ptrdiff_t(first),
                      kept.parts.begin() + ptrdiff_t(first + kSectionCount));
  };
  // A three-way merge: `from` is what the other station started with, its typed texts are what it
  // made of that, and `current` is what the session holds now.
  const StoreParts from = parts(kLoadedParts), current(session.extended.begin(), session.extended.end());
  const StoreParts merged = MergeStoreParts(from, parts(kTypedParts), current, [&](size_t k) {
    return KeepLaterKeptText(SectionText(int(k) + 1, "extended comment"), current[k]);
  });
  for (size_t k = 0; k < merged.size(); ++k)
    if (merged[k] != current[k]) {
      // The base moves along with the text, so that a later save compares the stored text with the
      // one this text was typed from.
      session.extended[k] = merged[k];
      session.loaded[k] = from[k];
    }
  if (kept.parts[kShortEditing] != "1") return;
  const KeptShortComment later{std::atoi(kept.parts[kSectionPart].c_str()), kept.parts[kShortOpened],
                               kept.parts[kShortTyped]};
  // A short comment equal to its opened text carries no change and must not displace one that
  // does.
  if (later.section < 1 || later.section > kSectionCount || later.text == later.opened) return;
  const std::optional<KeptShortComment>& earlier = session.kept_short;
  // The user is asked only when the earlier comment was really changed and differs from the later
  // one in section or text; otherwise the later one is taken silently.
  const bool earlier_typed = earlier && earlier->text != earlier->opened;
  if (!earlier_typed || (earlier->section == later.section && earlier->text == later.text) ||
      KeepLaterKeptText(SectionText(later.section, "short comment"), earlier->text))
    session.kept_short = later;
}

// `text` whole: with the part the line editor holds back while it edits it.
std::string Whole(const CommentSession& session, const std::string& text) {
  // Compares addresses, not contents: `text` must be the session's own string, since a copy would
  // never match and would lose the held-back tail.
  return session.held_tail.text == &text ? text + *session.held_tail.tail : text;
}

}  // namespace

bool HasUnsavedWork(const CommentSession& session) {
  // Texts equal to either the loaded ones or the fresh start are not unsaved work, but a short
  // comment put back from kept work counts even if unchanged.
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
  // A short comment open on the screen goes before one put back earlier, as the file has room for
  // one. The latter brings its own section, which replaces the current one in part 0.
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

// The contents are encoded now and handed over ready-made, so this has to be called again after
// changes for the file to hold them. With nothing unsaved, contents handed over earlier are
// withdrawn.
void KeepUnsavedWorkForHangup(const CommentSession& session, const std::string& path) {
  if (!HasUnsavedWork(session)) return ClearHangupFile();
  SetHangupFile(path, EncodeRecoveryFile(UnsavedWork(session, int64_t(::time(nullptr)))));
}

void OfferKeptWork(CommentSession& session, const std::string& path) {
  // Copied before the loop because putting work back overwrites `loaded`; each kept file has to be
  // compared with what the report held at the start.
  const std::array<std::string, kSectionCount> stored = session.loaded;
  bool restored = false;
  for (const KeptRecovery& found : FindKeptRecoveryFiles(path)) {
    const RecoveryFile& kept = found.file;
    const std::string name = found.Name();
    // The count is checked before any part is used by its position, here and in the functions
    // called below.
    if (found.read == RecoveryRead::kDamaged || kept.module != kRecoveryModule ||
        kept.parts.size() != kPartCount) {
      KeepRecoveryFileAside(found.held);
      Say(name + " is damaged: moved to " + name + ".old.");
      continue;
    }
    if (kept.file_number != session.file_number) {
      Say(name + " is of report " + Trim(kept.file_number) + ", not this one: left alone.");
      continue;
    }
    bool saved_since = false;
    for (size_t k = 0; k < stored.size(); ++k)
      saved_since = saved_since || kept.parts[kLoadedParts + k] != stored[k];
    if (saved_since)
      Say("Saved again since: a save will ask where both changed a text.");
    // Declined work is put aside rather than deleted.
    if (!AskToRestoreKeptWork(kept.written)) {
      KeepRecoveryFileAside(found.held);
      continue;
    }
    // Only the first accepted file may overwrite the session's texts; a later one is merged, or it
    // would wipe out what was just put back.
    if (restored)
      MergeIn(session, kept);
    else
      Restore(session, kept);
    restored = true;
    RemoveHeldFile(found.held);
  }
}

}  // namespace zeb
