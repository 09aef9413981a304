// Keys as the indexes hold them. The raw key is the record's own bytes of
// each segment in segment order (what the key buffer receives); the image is
// built from it so that plain byte order (memcmp) is the record manager's
// key order: collating sequence, numeric types and direction applied once,
// when the record is written.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/recordmgr/file_spec.h"

namespace zeb {

// The raw key `key` of `record`; the record holds at least the fixed part.
std::string RawKey(const KeyDef& key, std::span<const uint8_t> record);

// The image of a raw key of `key.length` bytes.
std::string KeyImage(const FileSpec& spec, const KeyDef& key, std::string_view raw);

// Whether the raw key is null, so that the record stays out of the index.
bool IsNullKey(const KeyDef& key, std::string_view raw);

}  // namespace zeb
