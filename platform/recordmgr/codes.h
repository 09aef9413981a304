// Operation codes and statuses of the record-manager call, with the numbers
// the programs pass and test.
#pragma once

#include <cstddef>

namespace zeb {

using Status = int;

// Operations. kKeyOnly added to a Get returns the key and not the record.
constexpr int kOpen = 0, kClose = 1, kInsert = 2, kUpdate = 3, kDelete = 4, kGetEqual = 5,
              kGetNext = 6, kGetPrevious = 7, kGetGreater = 8, kGetGreaterOrEqual = 9,
              kGetLess = 10, kGetLessOrEqual = 11, kGetFirst = 12, kGetLast = 13,
              kCreate = 14, kStat = 15, kGetPosition = 22, kGetDirect = 23, kStepNext = 24,
              kStepFirst = 33, kStepLast = 34, kStepPrevious = 35;
constexpr int kKeyOnly = 50;

// Open modes, passed as the key number of Open.
constexpr int kOpenNormal = 0, kOpenReadOnly = -2;

constexpr Status kOk = 0, kInvalidOperation = 1, kIoError = 2, kFileNotOpen = 3,
                 kKeyNotFound = 4, kDuplicateKey = 5, kInvalidKeyNumber = 6,
                 kDifferentKeyNumber = 7, kInvalidPositioning = 8, kEndOfFile = 9,
                 kKeyNotModifiable = 10, kInvalidFileName = 11, kFileNotFound = 12,
                 kDiskFull = 18, kRecordManagerInactive = 20, kKeyBufferTooShort = 21,
                 kDataBufferTooShort = 22, kInvalidPageSize = 24, kCreateError = 25,
                 kInvalidKeyCount = 26, kInvalidKeyPosition = 27, kInvalidRecordLength = 28,
                 kInvalidKeyLength = 29, kNotRecordManagerFile = 30,
                 kInvalidRecordAddress = 43, kNullKeyPath = 44, kInconsistentKeyFlags = 45,
                 kAccessDenied = 46, kInvalidCollatingSequence = 48, kKeyTypeError = 49,
                 kFileExists = 59, kConflict = 80, kLockError = 81, kLostPosition = 82,
                 kRecordInUse = 84, kFileInUse = 85, kIncompatibleMode = 88;

// The caller's position block: opaque to it, one per open file.
constexpr size_t kPositionBlockSize = 128;

}  // namespace zeb
