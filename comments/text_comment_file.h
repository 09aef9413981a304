// zebxn.dat and clipbrd.dat: one layout, one file specification, one set of
// routines; the type word of the record in work says which file is meant.
// A missing file is created (key 0: type and name, letters compared without
// regard to case); a new clipboard file starts with its empty-named entry,
// which stands for the memory clipboard.
#pragma once

#include <string>
#include <string_view>

#include "comments/text_comment_record.h"
#include "kit/services/btrieve.h"

namespace zeb {

// The DOS name of the file for records of `type`: DataPath("clipbrd.dat")
// for the clipboard; for neighborhood comments zebxn.dat where
// DataPath("zebneigh.dat") finds its file (the data directory only when
// zebneigh.dat is there).
std::string TextCommentsName(uint16_t type);

// Opens the file of `record`'s type in `mode` (kOpenReadOnly or
// kOpenNormal), creating it when it is missing; a read-only open of a file
// missing from a directory that may not be written answers 12 and shows
// nothing (there is nothing to read). Any other failure is shown as
// "Error opening Text Comments file Error = %d  Press any key..." on row 24
// and returned after a key; the caller then skips its work.
Status OpenTextComments(PositionBlock position, const TextCommentRecord& record, int mode);
void CloseTextComments(PositionBlock position);

// Reads the record of `record`'s type and trimmed name into it. Returns 0,
// or 4, 9 or 22 (no message for these).
Status ReadTextComment(PositionBlock position, TextCommentRecord& record);

// Stores `record` under its type and trimmed name: inserts it when there is
// none; otherwise asks "Replace [%s]? (Y/N) Y" and on Y updates it, or
// deletes it when the text is empty. `seen`, when given, is the stored text
// this station read earlier: when another station has changed the entry
// since, the question shows that station's text and asks which to keep
// (KeepMineOverOtherStation) instead. An empty name stores nothing and
// answers 0. Conflicts and locks (80-85) start it again from its read, and
// the update checks that the entry is still as read.
Status WriteTextComment(PositionBlock position, TextCommentRecord& record,
                        const std::string* seen = nullptr);

// Opens the file of `type`, stores `text` under `name` as WriteTextComment
// does, and closes it; nothing when the file cannot be opened (its status
// is returned).
Status StoreTextComment(uint16_t type, std::string_view name, std::string_view text,
                        const std::string* seen = nullptr);

}  // namespace zeb
