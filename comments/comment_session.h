// The extended comments module's state for one run: the ten extended texts,
// the section layouts, the parent's report, and where the editor stands.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "comments/comment_sections.h"
#include "market/report/report_image.h"
#include "market/report/shared_file.h"

namespace zeb {

// Leave codes of the section screens, held in the current field.
constexpr int kFirstFieldCode = 998, kLastFieldCode = 999, kPreviousSection = 1000,
              kNextSection = 2000, kLeaveModule = 3000;

// A short comment kept from an earlier run's hang-up: the screen of its
// section opens with it.
struct KeptShortComment {
  int section = 0;
  std::string opened;  // the text its screen had opened with
  std::string text;    // as typed
};

struct CommentSession {
  std::array<std::string, kSectionCount> extended;  // section k at index k - 1
  // The extended texts as loaded from the store or last saved: what a save
  // merges from (a text equal here was not changed by this station).
  std::array<std::string, kSectionCount> loaded;
  // The extended texts as a fresh start shows them (loaded, and the stored
  // neighborhood comment taken over): nothing there is work to keep.
  std::array<std::string, kSectionCount> fresh_start;
  std::array<SectionLayout, kSectionCount> layouts = SectionLayouts(0);
  std::optional<ReportView> report;  // the module's copy of the parent's report image
  // The parent's report file that `report` is the copy of; none when the
  // report is only in memory (tests).
  SharedFile* report_file = nullptr;
  // Why the short comments cannot be written back, when the report file
  // can only be read: they change in `report` only, and each change says so.
  std::string report_refusal;
  std::string file_number;           // the 9-character key in ADDM.DAT
  std::string neighborhood_name;     // the key in zebxn.dat, at most 21 characters
  std::string neighborhood_seen;     // its stored text as this station last read or wrote it

  int section = 1;  // 1-10; 0 and 11 wrap in the section loop
  int page = 1;     // the page of the section being edited; the section keys change it
  int field = 0;    // the section's field number, +-1, or a leave code

  // While a section screen runs: its short comment as typed so far and as
  // the screen opened with it (kept for a hang-up); none between screens.
  std::string* short_text = nullptr;
  const std::string* short_opened = nullptr;
  std::optional<KeptShortComment> kept_short;
  // While the line editor holds a text cut to its field's width: the text
  // and the part cut off, which goes back after the edit.
  struct HeldTail {
    const std::string* text = nullptr;
    const std::string* tail = nullptr;
  } held_tail;

  std::string memory_clipboard;     // the clipboard entry with the empty name
  std::string last_clipboard_name;  // offered when saving to the clipboard
  std::string last_clipboard_text;  // that entry's text when it was retrieved or saved

  const CommentSection& Section() const { return kCommentSections[section - 1]; }
  const SectionLayout& Layout() const { return layouts[section - 1]; }
  std::string& Extended() { return extended[section - 1]; }
};

}  // namespace zeb
