// The report's ten extended comments in ADDM.DAT, record type 3, keyed by
// the report's file number. Several stations may work on one report: a
// save merges with what the store holds at that moment, comment by comment.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "kit/services/btrieve.h"
#include "market/report/extended_comment_record.h"

namespace zeb {

// Reads the record of `file_number` from ADDM.DAT through a read-only open
// (created when missing) and closes the file. Returns 0 with `comments`
// filled when there is one, 4 when there is none (`comments` empty). Any
// other status says the comments could not be read (shown on row 24 with
// its reason: a full disk, no permission, a damaged file); `comments` are
// then empty, and a save (StoreExtendedComments) never writes over what
// was not read.
Status LoadExtendedComments(std::string_view file_number, ExtendedCommentTexts& comments);

// Asked where this station and another both changed comment `section`
// (1-10) since this station's load: true keeps this station's text, false
// `theirs`, the text the store holds now.
using KeepMineComment = std::function<bool(int section, const std::string& theirs)>;

// Stores `comments` for `file_number`, dated today, never over what this
// station has not read: the stored record is read again, whole; a comment
// this station did not change since `loaded` (the comments as this station
// loaded or last saved them) is taken from it; one only this station
// changed keeps the change; where both changed one differently,
// `keep_mine` decides. The merged comments are written with the record
// manager's version check: another station's write after the read (80) or
// its lock makes the save start again from the read. Ten empty comments
// delete the stored record (nothing is written when there is none).
// Returns 0 when the store holds the merged comments, which are then in
// both `loaded` and `comments`; else the status that refused it (shown on
// row 24), with both unchanged. `after_read`, when given, runs between the
// read and the write of each pass (tests let another station in there).
Status StoreExtendedComments(std::string_view file_number, ExtendedCommentTexts& loaded,
                             ExtendedCommentTexts& comments, const KeepMineComment& keep_mine,
                             const std::function<void()>& after_read = {});

}  // namespace zeb
