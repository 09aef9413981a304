// Keeping ZEBMKT2's unsaved work for a hang-up and offering it back.
#include "market/unsaved_work.h"

#include <algorithm>
#include <ctime>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "market/keep_question.h"
#include "market/report/file_number_key.h"
#include "market/report/market_report.h"
#include "market/report/recovery_file.h"
#include "platform/console/hangup_file.h"

namespace zeb {
namespace {

enum Part { kBase, kWork, kColumns, kPartCount };

std::string RecordPart(const MarketRecord& record) {
  const auto bytes = record.Bytes().first(record.WrittenLength());
  return std::string(bytes.begin(), bytes.end());
}

MarketRecord RecordOf(const std::string& part) {
  MarketRecord record;
  std::copy_n(part.begin(), std::min(part.size(), MarketRecord::kBufferSize),
              record.Bytes().begin());
  return record;
}

MarketTexts SessionTexts(const MarketSession& session) {
  return {std::string(TextOf(session.market_notes)),
          std::string(TextOf(session.additional_comments))};
}

bool SameParts(const MarketRecord& a, const MarketRecord& b) {
  return MarketPartsOf(a) == MarketPartsOf(b);
}

// A part holding a record: its length fits the record's buffer and its
// texts end where a record's do.
bool RecordPartFits(const std::string& part) {
  return part.size() > MarketRecord::kTexts && part.size() <= MarketRecord::kBufferSize &&
         part.back() == '\0';
}

bool WellFormed(const RecoveryFile& file) {
  if (file.module != kMarketRecoveryModule || file.parts.size() != kPartCount) return false;
  if (!RecordPartFits(file.parts[kBase]) || !RecordPartFits(file.parts[kWork])) return false;
  const std::string& flags = file.parts[kColumns];
  return flags.size() == 4 &&
         std::all_of(flags.begin(), flags.end(), [](char c) { return c == '0' || c == '1'; });
}

void Say(const std::string& text) { ShowMessageLine(text + "  Press any key...", settings().InputAttr); }

// `work` on the screen: the report's fields and the two texts.
void PutBack(MarketSession& session, const MarketRecord& work) {
  CopyMarketRecord(work, session.report.View());
  const MarketTexts texts = work.Texts();
  SetMarketText(session.market_notes, texts.notes);
  SetMarketText(session.additional_comments, texts.additional);
}

// A later station's kept work (`work`, from `base`) taken in beside work
// already put back: each part it changed comes in, and where both changed
// a part differently the user picks one. A part that comes in is saved
// from its own base.
void MergeIn(MarketSession& session, const MarketRecord& base, const MarketRecord& work) {
  const MarketRecord now = MarketRecordOf(session.report.View(), SessionTexts(session));
  const StoreParts from = MarketPartsOf(base), current = MarketPartsOf(now);
  const StoreParts merged =
      MergeStoreParts(from, MarketPartsOf(work), current, [&](size_t part) {
        return AskKey(KeepQuestion(MarketPart(part), work, now, kKeptEarlierToo),
                      settings().InputAttr, "YN") == 'Y';
      });
  StoreParts loaded = MarketPartsOf(session.loaded);
  for (size_t p = 0; p < merged.size(); ++p)
    if (merged[p] != current[p]) loaded[p] = from[p];
  SetMarketParts(session.loaded, loaded);
  MarketRecord result = now;
  SetMarketParts(result, merged);
  PutBack(session, result);
}

}  // namespace

std::string MarketRecoveryPath(const std::string& report_path) {
  return RecoveryFilePath(report_path, "MKR");
}

void KeepUnsavedWork(MarketSession& session, const std::string& path,
                     std::span<const HeldFile> restored) {
  // The field being edited holds what was typed so far.
  if (session.editing_field && session.editing_text)
    SetFieldText(*session.editing_field, *session.editing_text);
  const MarketRecord work = MarketRecordOf(session.report.View(), SessionTexts(session));
  const bool columns = std::any_of(session.column_changed.begin(), session.column_changed.end(),
                                   [](bool c) { return c; });
  if (!columns && SameParts(work, session.loaded)) {
    ClearHangupFile();
    return;
  }
  RecoveryFile file;
  file.module = kMarketRecoveryModule;
  file.file_number = FileNumberKey(session.report.View());
  file.written = int64_t(std::time(nullptr));
  std::string flags;
  for (bool c : session.column_changed) flags += c ? '1' : '0';
  file.parts = {RecordPart(session.loaded), RecordPart(work), flags};
  SetHangupFile(path, EncodeRecoveryFile(file), restored);
}

std::vector<HeldFile> OfferUnsavedWork(MarketSession& session, const std::string& path) {
  const MarketRecord stored = session.loaded;
  std::vector<HeldFile> restored;
  for (const KeptRecovery& kept : FindKeptRecoveryFiles(path)) {
    // Said as ZEBXCOM says it of its own file.
    const std::string name = kept.Name();
    const RecoveryFile& file = kept.file;
    if (kept.read == RecoveryRead::kDamaged || !WellFormed(file)) {
      KeepRecoveryFileAside(kept.held);
      Say(name + " is damaged: moved to " + name + ".old.");
      continue;
    }
    if (file.file_number != FileNumberKey(session.report.View())) {
      Say(name + " is of report " + Trim(file.file_number) + ", not this one: left alone.");
      continue;
    }
    const MarketRecord base = RecordOf(file.parts[kBase]);
    if (!SameParts(base, stored)) Say("Saved again since: a save will ask where both changed a part.");
    if (!AskToRestoreKeptWork(file.written)) {
      KeepRecoveryFileAside(kept.held);
      continue;
    }
    const MarketRecord work = RecordOf(file.parts[kWork]);
    if (restored.empty()) {
      PutBack(session, work);
      session.loaded = base;
    } else {
      MergeIn(session, base, work);
    }
    for (size_t c = 0; c < session.column_changed.size(); ++c)
      session.column_changed[c] = session.column_changed[c] || file.parts[kColumns][c] == '1';
    settings().RecordChanged = true;
    restored.push_back(kept.held);
  }
  return restored;
}

}  // namespace zeb
