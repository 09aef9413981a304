// The extended comments module's record in ADDM.DAT (type 3): the store
// header (store_record.h), then the report's ten extended comments in
// section order, each followed by the two bytes FDh FEh, then a NUL. Ten
// empty comments make the 20-byte text that means "nothing to keep".
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

constexpr int kExtendedCommentCount = 10;
// The reading buffer of a type-3 record, and the characters a comment holds.
constexpr size_t kExtendedCommentsBufferSize = 14016, kExtendedCommentRoom = 1399;

using ExtendedCommentTexts = std::array<std::string, kExtendedCommentCount>;

// The record's text: each comment (up to a NUL) and FDh FEh.
std::string JoinExtendedComments(const ExtendedCommentTexts& comments);

// The comments of a record's text (up to its NUL): the pieces ended by FEh,
// each without the FDh before it, at most ten; missing ones are empty, and
// each is cut to kExtendedCommentRoom characters.
ExtendedCommentTexts SplitExtendedComments(std::string_view text);

// Whether `text` holds ten empty comments only.
bool NoExtendedComments(std::string_view text);

// The record of a report: the header with `key` (MakeStoreKey of the file
// number and type 3) and a zero date, which the write stamps; then `text`
// and its NUL. Its length is the record's length.
std::vector<uint8_t> ExtendedCommentsRecord(std::span<const uint8_t> key, std::string_view text);

// The text of a record read into `record` (`length` bytes of it).
std::string_view ExtendedCommentsText(std::span<const uint8_t> record, size_t length);

}  // namespace zeb
