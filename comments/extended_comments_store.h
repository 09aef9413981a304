// The report's ten extended comments in ADDM.DAT, record type 3, keyed by
// the report's file number.
#pragma once

#include <string_view>

#include "kit/services/btrieve.h"
#include "market/report/extended_comment_record.h"

namespace zeb {

// Opens ADDM.DAT (creating it when missing), reads the record of
// `file_number` and closes the file. Returns 0 with `comments` filled when
// there is one; otherwise `comments` are empty and the status is 4 or the
// failure that was shown on row 24.
Status LoadExtendedComments(std::string_view file_number, ExtendedCommentTexts& comments);

// Stores `comments` for `file_number`, dated today: over the stored record,
// as a new one, or, when all ten are empty, by deleting the stored record
// (nothing is written when there is none). Each write is one record-manager
// transaction, repeated when another station is in the way. Returns 0 when
// the store holds what was asked, read back to check, else the status that
// refused it (shown on row 24).
Status StoreExtendedComments(std::string_view file_number, const ExtendedCommentTexts& comments);

}  // namespace zeb
