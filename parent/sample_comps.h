// The sample comp file: closed sales of the subject's market, the first
// three being the report's comparables 1-3, the rest drawn from a seeded
// generator around the subject.
#pragma once

#include <cstdint>
#include <string>

#include "platform/recordmgr/codes.h"

namespace zeb {

// Creates the comp file at `host_path` (replacing one that is there) with
// `count` comparables numbered 1 to count. Returns the record manager's
// status, kOk when all were stored.
Status WriteSampleComps(const std::string& host_path, int count, uint64_t seed);

}  // namespace zeb
