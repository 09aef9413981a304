// The open comp file and the one comp record buffer that every comp screen
// works on, with the operations they share: open (creating a missing
// file), close, read by ID, the clean-up after every read, numbering and
// saving.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/screen/dates.h"
#include "kit/services/btrieve_file.h"
#include "market/comps/comp_record.h"

namespace zeb::comps {

// The product code the data files are named with ("%ssetup.dat").
constexpr std::string_view kProductCode = "ZEB";

struct CompFile {
  BtrieveFile file;
  CompRecord record;  // the comp record buffer
  // The comp this station last read into the buffer (LoadCompById) or
  // stored from it: its ID as stored and its bytes as stored then; empty
  // when the buffer holds a comp not read from the file. A save updates
  // only that comp, and only while the file still holds it as read.
  std::string read_id;
  std::vector<uint8_t> read_bytes;
  PositionBlock block() { return file.position_block(); }
};

// The module's one comp file and buffer, kept for the whole run.
CompFile& TheCompFile();

// Opens the comp file `name` in `mode` (0, normal); a missing file is
// created first. A file whose record length and keys are not the comp
// file's (the market store, the comment library...) is not kept open:
// kNotACompFile. Other failures ask "Error opening Comp File". Returns the
// record manager's status, 0 when open.
constexpr Status kNotACompFile = kNotRecordManagerFile;
Status OpenCompFile(CompFile& comp, int mode, std::string_view name);
// Whether `spec` has the comp file's record length and keys, segment for
// segment (position and length).
bool IsCompLayout(const FileSpec& spec);
// Creates the missing comp file with its six keys (CreateMissingFile: 0,
// or kFileExists when another station made it meanwhile); kCreateNoMemory
// (nothing shown) without memory for the file specification.
constexpr Status kCreateNoMemory = -12;
Status CreateCompFile(std::string_view name);
void CloseCompFile(CompFile& comp);

// The comp of that ID (11 characters, justified as stored) into the
// buffer, or an empty record when there is none.
void LoadCompById(CompFile& comp, std::string_view id);

// Prepares the buffer after a read of `length` bytes: the unread rest is
// zero, bad dates and numbers are reset, every text ends at its width and
// the key texts lose the blanks that saving adds.
void NormalizeComp(CompRecord& record, size_t length);
// The part of it that a record's numbers and dates need, for a scan that
// tests more records than it keeps: the unread bytes below `upto` are
// zero, bad dates ("Error in Date") and numbers are reset.
void CheckCompValues(CompRecord& record, size_t length, size_t upto);

// A valid date, or no date; an invalid one becomes no date after "Error
// in Date". Returns false when it was reset.
bool CheckCompDate(DateRecord& date);
bool ValidCompDate(const DateRecord& date);

// Sets the buffer's ID to the one after the greatest numeric ID in the
// file (at least LowestCompId). Returns false, leaving the ID empty, when
// HighestCompId is already taken: no 11-character ID is left.
bool AssignNextCompId(CompFile& comp);
// The number AssignNextCompId would give, whether it fits (at most
// HighestCompId and 11 digits), and its 11-character ID text.
double NextCompNumber(CompFile& comp);
bool CompIdFits(double number);
std::string CompIdText(double number);

// Stamps, justifies the keys and writes the buffer. The comp this station
// read (read_id) is updated, after a read that finds it as it was read (a
// comp another station changed meanwhile is written over only when the
// user says so on row 24; N leaves it, 80); any other comp is inserted,
// never updated into an ID this station has not read: a new ID that
// another station took meanwhile (5) gives the next ID, an ID the user
// gave is refused with a message (5). 80-85 start again from the read.
// `length` becomes the stored length. Returns the final status (errors
// shown on row 24).
Status SaveComp(CompFile& comp, size_t& length);
// The checks of the entry screen (status letter, dates, number ranges,
// text ends), then SaveComp.
Status ValidateAndSaveComp(CompFile& comp, size_t& length);

// The number ranges of a comp: out-of-range values become 0.
void ClampCompNumbers(CompRecord& record);
// A NUL at the width of every text field of the comp screen.
void EndCompTexts(CompRecord& record);

}  // namespace zeb::comps
