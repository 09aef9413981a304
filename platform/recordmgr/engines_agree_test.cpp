// The two engines under one core: the same long run of random operations
// (writes refused and not, searches, walks broken off and gone on with,
// steps past the ends, positions, batches) on an embedded file and on a
// file of the test cluster gives the same statuses, records, keys and
// positions. Runs only with the cluster (ZEB_TEST_POSTGRES), in the
// database of the process (server_engine_test.cpp).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <random>
#include <string>

#include "platform/recordmgr/create_buffer.h"
#include "platform/recordmgr/file_spec.h"
#include "platform/recordmgr/pg_store.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/server_test_support.h"
#include "platform/recordmgr/sqlite_store.h"

namespace zeb {
namespace {

using testing::ServerEngineTest;
using testing::ServerOf;

// 24-byte records: a unique ID (1-6), a group that allows duplicates
// (7-10), and a tag (11-12) that allows duplicates and is left out of its
// key when blank.
std::vector<uint8_t> Spec() {
  // Each key carries kModifiable because the updates below replace the record with a freshly drawn
  // one, whose ID, group and tag usually differ from the current record's.
  return CreateBufferBuilder(24, 1024, 0)
      .Key({{1, 6, kModifiable}})
      .Key({{7, 4, kDuplicates | kModifiable}})
      .Key({{11, 2, kDuplicates | kModifiable | kNullKey, 0, ' '}})
      .Bytes();
}

// One call's outcome, as the caller sees it.
struct Outcome {
  Status status = kOk;
  std::string data, key;
  // Status, data and key all take part, so two calls that return the same status with different
  // bytes still count as a disagreement.
  bool operator==(const Outcome&) const = default;
};

// gtest prints both outcomes through this when an ASSERT_EQ fails.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "status " << o.status << " data [" << o.data << "] key [" << o.key << "]";
}

// Puts one record file behind calls that return an Outcome. Each engine gets its own instance, so
// buffers, saved position and place in the file never mix between the two.
class Engine {
 public:
  explicit Engine(std::unique_ptr<RecordFile> file) : file_(std::move(file)) {}

  Outcome Get(KeyQuery query, int key, bool key_only, const std::string& value) {
    // Zeroed first, so that a short value such as a two-byte tag is followed by zeros and not by
    // what an earlier call left.
    key_.fill(0);
    std::copy(value.begin(), value.end(), key_.begin());
    uint16_t length = uint16_t(data_.size());
    data_.fill(0);
    const Status s = file_->Get(query, key, key_only, key_, data_, length);
    return Seen(s, length, key);
  }
  Outcome Step(StepQuery query) {
    uint16_t length = uint16_t(data_.size());
    data_.fill(0);
    return Seen(file_->Step(query, data_, length), length, -1);
  }
  // `op` is 'i' for insert and 'u' for update; anything else deletes. The first six bytes of the
  // key buffer (the longest key, the ID) are returned whatever the status, so the engines must
  // also agree on what a refused write leaves there.
  Outcome Write(char op, const std::string& record, int key) {
    key_.fill(0);
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(record.data()), record.size());
    const Status s = op == 'i' ? file_->Insert(bytes, key, key_) : op == 'u' ? file_->Update(bytes, key, key_)
                                                                             : file_->Delete();
    return {s, "", std::string(reinterpret_cast<const char*>(key_.data()), 6)};
  }
  Outcome Position() {
    uint16_t length = uint16_t(data_.size());
    const Status s = file_->GetPosition(data_, length);
    // A failed call keeps the last good position, so Direct can go on using it after the current
    // record is gone.
    position_ = s == kOk ? std::string(reinterpret_cast<const char*>(data_.data()), 4) : position_;
    return {s, s == kOk ? position_ : "", ""};
  }
  Outcome Direct(int key) {
    // Until a Position has succeeded there is nothing to look up, and the file is not called. Both
    // engines take this branch together, since their positions have been compared.
    if (position_.size() != 4) return {kOk, "", ""};
    std::copy(position_.begin(), position_.end(), data_.begin());
    uint16_t length = uint16_t(data_.size());
    return Seen(file_->GetDirect(key, key_, data_, length), length, key);
  }
  Outcome Stat() {
    uint16_t length = uint16_t(data_.size());
    const Status s = file_->Stat(data_, length, key_);
    return {s, std::string(reinterpret_cast<const char*>(data_.data()), s == kOk ? length : 0), ""};
  }
  Outcome Batch(bool begin) { return {begin ? file_->BeginBatch() : file_->EndBatch(), "", ""}; }

 private:
  // Keeps data and key only for statuses that deliver a record; kDataBufferTooShort counts as one.
  // After any other status the buffers are left out of the comparison. A negative `key` marks a
  // call without a key, as Step makes.
  Outcome Seen(Status s, uint16_t length, int key) {
    const bool read = s == kOk || s == kDataBufferTooShort;
    const std::string key_text(reinterpret_cast<const char*>(key_.data()), key < 0 ? 0 : 6);
    return {s, read ? std::string(reinterpret_cast<const char*>(data_.data()), length) : "", read ? key_text : ""};
  }

  std::unique_ptr<RecordFile> file_;
  std::array<uint8_t, 64> data_{};
  std::array<uint8_t, 64> key_{};
  std::string position_;
};

// Both engines, the embedded file in WAL mode (whose walks go on with their
// statement) or in rollback-journal mode (whose walks read rows ahead).
class EnginesAgreeTest : public ServerEngineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EnginesAgreeTest, ALongRunOfOperationsIsAnsweredAlike) {
  const bool journal = GetParam();
  // The names differ per mode, so the two cases do not meet in the same server file.
  const std::string name = journal ? "AGREEJ.DAT" : "AGREE.DAT", path = (dir_ / name).string();
  ASSERT_EQ(SqliteStore::Create(path, Spec(), false), kOk);
  // The journal mode is kept in the database file itself, so setting it through a connection of
  // the test's own, closed again before OpenEmbedded, is enough for the engine to find it.
  if (journal) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string server = ServerOf(cluster_) + " dbname=" + db_;
  std::string why;
  ASSERT_EQ(PgStore::Create(server, name, Spec(), false, &why), kOk) << why;
  std::unique_ptr<RecordFile> embedded_file, server_file;
  ASSERT_EQ(RecordFile::OpenEmbedded(path, false, embedded_file), kOk);
  ASSERT_EQ(RecordFile::OpenOnServer(server, name, false, server_file, &why), kOk) << why;
  Engine embedded(std::move(embedded_file)), served(std::move(server_file));

  // The fixed seed repeats the same run each time, so the operation number in a failure message
  // can be reached again.
  std::mt19937 random(1);
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  // Only 60 IDs (ID1000 to ID1059) for some 880 inserts: many hit an ID already present, which the
  // first key refuses.
  const auto id = [&] { return "ID" + std::to_string(1000 + pick(60)); };
  const auto group = [&] { return std::string("G") + char('A' + pick(5)) + "  "; };
  // One in three tags is blank, which keeps the record out of the third key.
  const auto tag = [&] { return pick(3) == 0 ? std::string("  ") : std::string(1, char('a' + pick(4))) + " "; };
  // Six, four and two bytes of keys, then a body padded with dots to 24: "ID1005" "GB  " "a "
  // "body7" and seven dots.
  const auto record = [&] {
    std::string r = id() + group() + tag();
    r += "body" + std::to_string(pick(1000));
    r.resize(24, '.');
    return r;
  };
  bool batch = false;
  for (int n = 0; n < 4000; ++n) {
    // The thresholds below are percentages: 22 insert, 8 update, 4 delete, 28 get, 8 walk, 14
    // step, 6 position, 5 direct, 3 stat and 2 batch.
    const int op = pick(100), key = pick(3);
    const bool key_only = pick(8) == 0;
    std::string what;
    Outcome a, b;
    if (op < 22) {
      // Drawn once and handed to both engines; a draw per engine would give them different
      // records.
      const std::string r = record();
      what = "insert " + r;
      a = embedded.Write('i', r, key), b = served.Write('i', r, key);
    } else if (op < 30) {
      const std::string r = record();
      what = "update " + r;
      a = embedded.Write('u', r, key), b = served.Write('u', r, key);
    } else if (op < 34) {
      what = "delete";
      a = embedded.Write('d', "", 0), b = served.Write('d', "", 0);
    } else if (op < 62) {
      const KeyQuery q = KeyQuery(pick(9));
      // The value has the form of the chosen key, so that searches land on or near stored keys.
      const std::string value = key == 0 ? id() : key == 1 ? group() : tag();
      what = "get " + std::to_string(int(q)) + " key " + std::to_string(key) + " [" + value + "]";
      a = embedded.Get(q, key, key_only, value), b = served.Get(q, key, key_only, value);
    } else if (op < 70) {
      // Runs of Get Next or Previous, the walks' part.
      const KeyQuery q = pick(2) ? KeyQuery::kNext : KeyQuery::kPrevious;
      what = "walk " + std::to_string(int(q)) + " key " + std::to_string(key);
      // Stops at the first difference, so the pair compared after the branches is the one that
      // differs. Reaching an end does not stop the run as long as both report it alike, so the
      // calls go on past it.
      for (int i = 0; i < 6 && a == b; ++i)
        a = embedded.Get(q, key, key_only, ""), b = served.Get(q, key, key_only, "");
    } else if (op < 84) {
      const StepQuery q = StepQuery(pick(10) < 2 ? pick(2) : 2 + pick(2));
      what = "step " + std::to_string(int(q));
      // The bound is drawn again on each pass: the first step always runs, a second follows with a
      // chance of 3/4, a third of 1/2, a fourth of 1/4, and a fifth never.
      for (int i = 0; i < 1 + pick(4) && a == b; ++i) a = embedded.Step(q), b = served.Step(q);
    } else if (op < 90) {
      what = "position";
      a = embedded.Position(), b = served.Position();
    } else if (op < 95) {
      what = "direct key " + std::to_string(key);
      a = embedded.Direct(key), b = served.Direct(key);
    } else if (op < 98) {
      what = "stat";
      a = embedded.Stat(), b = served.Stat();
    } else {
      what = batch ? "end batch" : "begin batch";
      a = embedded.Batch(!batch), b = served.Batch(!batch);
      // Flips whatever the status, so begin and end strictly alternate.
      batch = !batch;
    }
    ASSERT_EQ(a, b) << "operation " << n << ": " << what;
  }
  // The run may stop inside a batch; ending it here compares that last call too.
  if (batch) {
    ASSERT_EQ(embedded.Batch(false), served.Batch(false));
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, EnginesAgreeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Journal" : "Wal"; });

}  // namespace
}  // namespace zeb
