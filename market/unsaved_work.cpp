// Keeping ZEBMKT2's unsaved work for a hang-up and offering it back.
#include "market/unsaved_work.h"

#include <algorithm>
#include <ctime>

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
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

}  // namespace

std::string MarketRecoveryPath(const std::string& report_path) {
  return RecoveryFilePath(report_path, "MKR");
}

void KeepUnsavedWork(MarketSession& session, const std::string& path) {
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
  SetHangupFile(path, EncodeRecoveryFile(file));
}

bool OfferUnsavedWork(MarketSession& session, const std::string& path) {
  RecoveryFile file;
  const RecoveryRead read = ReadRecoveryFile(path, file);
  if (read == RecoveryRead::kMissing) return false;
  // Said as ZEBXCOM says it of its own file.
  const std::string name = path.substr(path.rfind('/') + 1);
  if (read == RecoveryRead::kDamaged || !WellFormed(file)) {
    KeepRecoveryFileAside(path);
    Say(name + " is damaged: moved to " + name + ".old.");
    return false;
  }
  if (file.file_number != FileNumberKey(session.report.View())) {
    Say(name + " is of report " + Trim(file.file_number) + ", not this one: left alone.");
    return false;
  }
  if (!SameParts(RecordOf(file.parts[kBase]), session.loaded))
    Say("Saved again since: a save will ask where both changed a part.");
  if (!AskToRestoreKeptWork(file.written)) {
    KeepRecoveryFileAside(path);
    return false;
  }
  const MarketRecord base = RecordOf(file.parts[kBase]);
  const MarketRecord work = RecordOf(file.parts[kWork]);
  CopyMarketRecord(work, session.report.View());
  const MarketTexts texts = work.Texts();
  SetMarketText(session.market_notes, texts.notes);
  SetMarketText(session.additional_comments, texts.additional);
  session.loaded = base;
  for (size_t c = 0; c < session.column_changed.size(); ++c)
    session.column_changed[c] = file.parts[kColumns][c] == '1';
  settings().RecordChanged = true;
  return true;
}

}  // namespace zeb
