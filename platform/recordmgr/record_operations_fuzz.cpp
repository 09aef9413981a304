// Fuzzes sequences of operations on one file through two position blocks
// (the second writes between the first's reads, so walks are broken off
// and gone on with): each byte pair is an operation and its argument. No
// call may answer a status no caller could be given for it (an I/O error,
// a damaged file), and afterwards the file is sound: its integrity check
// passes and a walk along every key and in physical order meets as many
// records as Stat counts.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/recordmgr/create_buffer.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/record_manager.h"
#include "platform/recordmgr/test_support.h"

namespace {

namespace fs = std::filesystem;
using zeb::Status;

// 16-byte records: a unique ID (1-4), a group allowing duplicates (5-6), a
// tag allowing duplicates and left out when blank (7).
std::vector<uint8_t> Spec() {
  return zeb::CreateBufferBuilder(16, 512, 0)
      .Key({{1, 4, zeb::kModifiable}})
      .Key({{5, 2, zeb::kDuplicates | zeb::kModifiable}})
      .Key({{7, 1, zeb::kDuplicates | zeb::kModifiable | zeb::kNullKey, 0, ' '}})
      .Bytes();
}

std::string Record(uint8_t a, uint8_t b) {
  std::string r = "I" + std::to_string(100 + a % 40);
  r += std::string(1, char('A' + b % 3)) + char('a' + (a >> 3) % 2);
  r += (b >> 2) % 3 == 0 ? ' ' : char('p' + (b >> 2) % 3);
  r.resize(16, '.');
  return r;
}

// Statuses that say something is wrong with the engine, not with the call.
bool Broken(Status s) { return s == zeb::kIoError || s == zeb::kRecordManagerInactive; }

const int kGets[] = {zeb::kGetEqual, zeb::kGetNext, zeb::kGetPrevious, zeb::kGetGreater,
                     zeb::kGetGreaterOrEqual, zeb::kGetLess, zeb::kGetLessOrEqual, zeb::kGetFirst,
                     zeb::kGetLast};
const int kSteps[] = {zeb::kStepFirst, zeb::kStepLast, zeb::kStepNext, zeb::kStepPrevious};

// Walks with `first`/`next` and counts the records met.
long Count(zeb::testing::Station& s, int first, int next, int key) {
  long n = 0;
  for (Status st = s.Get(first, key); st == zeb::kOk && n < 100000; st = s.Get(next, key)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = zeb::testing::FuzzScratchDirectory() / "OPS.DAT";
  fs::remove(file);
  if (zeb::testing::CreateFile(file, Spec()) != zeb::kOk) std::abort();
  zeb::testing::Station a, b;
  if (a.Open(file) != zeb::kOk || b.Open(file) != zeb::kOk) std::abort();
  std::string position;
  bool batch = false;  // a's; b then only reads, as its writes would wait for it
  for (size_t i = 0; i + 1 < size && i < 2000; i += 2) {
    const uint8_t op = data[i], arg = data[i + 1];
    const int kind = (op & 0x7F) % 12;
    const bool second = (op & 0x80) != 0 && !(batch && (kind < 3 || kind == 11));
    zeb::testing::Station& s = second ? b : a;
    const int key = arg % 3;
    Status st = zeb::kOk;
    switch (kind) {
      case 0: st = s.Insert(Record(arg, op)); break;
      case 1: st = s.Update(Record(arg, op)); break;
      case 2: st = s.Delete(); break;
      case 3:
      case 4:
      case 5: {
        const int get = kGets[(arg >> 2) % 9] + ((op >> 4) % 4 == 0 ? zeb::kKeyOnly : 0);
        const std::string value = Record(arg, op).substr(key == 0 ? 0 : key == 1 ? 4 : 6, key == 0 ? 4 : key == 1 ? 2 : 1);
        st = s.Get(get, key, value);
        break;
      }
      case 6:
      case 7: st = s.Get(kSteps[(arg >> 2) % 4], 0); break;
      case 8:
        st = s.Get(zeb::kGetPosition, 0);
        if (st == zeb::kOk) position = s.record.substr(0, 4);
        break;
      case 9:
        if (position.size() == 4) {
          s.record = position;
          s.record.resize(64, '\0');
          st = s.Call(zeb::kGetDirect, "", key, 64);
        }
        break;
      case 10: st = s.Call(zeb::kStat, std::string(512, '\0'), 0); break;
      default:
        batch = arg & 1;
        st = batch ? zeb::OpenFileOf(a.block)->BeginBatch() : zeb::OpenFileOf(a.block)->EndBatch();
        break;
    }
    if (Broken(st)) std::abort();
  }
  if (zeb::OpenFileOf(a.block)->EndBatch() != zeb::kOk) std::abort();
  if (!zeb::OpenFileOf(a.block)->IntegrityOk()) std::abort();
  if (a.Call(zeb::kStat, std::string(512, '\0'), 0) != zeb::kOk) std::abort();
  const long records = long(zeb::LoadU32(reinterpret_cast<const uint8_t*>(a.record.data()) + 6));
  if (Count(a, zeb::kStepFirst, zeb::kStepNext, 0) != records) std::abort();
  if (Count(a, zeb::kStepLast, zeb::kStepPrevious, 0) != records) std::abort();
  for (int key = 0; key < 2; ++key)
    if (Count(a, zeb::kGetFirst, zeb::kGetNext, key) != records || Count(a, zeb::kGetLast, zeb::kGetPrevious, key) != records)
      std::abort();
  a.Close();
  b.Close();
  return 0;
}
