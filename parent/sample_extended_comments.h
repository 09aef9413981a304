// The sample report's extended comments: a type-3 record in the market
// report store ADDM.DAT, as the extended comments module saves it.
#pragma once

#include <string>
#include <string_view>

#include "market/report/extended_comment_record.h"
#include "platform/recordmgr/codes.h"

namespace zeb {

// The extended comments of the sample report.
ExtendedCommentTexts SampleExtendedComments();

// Adds the record of `file_number` (its key form) to the store at
// `host_path`, creating the store when it is missing and keeping the other
// records of one that is there; a store that already holds that record
// (from an earlier sample run) is made again.
Status WriteSampleExtendedComments(const std::string& host_path, std::string_view file_number);

}  // namespace zeb
