// ZEBCOMNT.DAT, the comment library file, in the user's data directory:
// comments keyed by section, field and number. Every call here goes to the
// record manager directly and reports its own errors, and parks the cursor
// on row 22 around the call, as the comment screens expect.
#pragma once

#include <cstddef>

#include "kit/services/btrieve.h"
#include "kit/services/comment_record.h"

namespace zeb {

// Opens the file, creating it first when it is missing (300-byte records,
// page size 1536, the 6-byte key; a Create answering 85 means another
// station made it meanwhile, and that file is opened). On any other failure shows "Error opening
// comment file Error = %d  Press any key..." on row 24, waits for a key,
// clears the row and returns the status; the caller then does nothing.
Status OpenCommentFile(PositionBlock position);
void CloseCommentFile(PositionBlock position);

// The file's record length from Stat; 300 when Stat fails.
size_t CommentRecordLength(PositionBlock position);

// The highest comment number stored for (section, field), 0 if none.
int LastCommentNumber(PositionBlock position, int section, int field);

// One record operation (Get Equal, Get Less Or Equal, Get First, Get Next,
// Insert, Update) on the open file with `key` as the key buffer; a Get reads
// into `record` and leaves the found record's key in `key`.
Status CommentCall(int op, PositionBlock position, CommentRecord& record, CommentKey& key);

// Get Equal of (section, field, number) into `record`.
Status GetComment(PositionBlock position, int section, int field, int number,
                  CommentRecord& record);

}  // namespace zeb
