/*
 * Checks the record manager's operations by their statuses and by what comes back in the data and
 * key buffers. A test creates a file from a key specification, drives it through one or two
 * stations, and compares walks along a key or in physical order with an expected list of records.
 * The stations share the file but hold separate position blocks, so one can play another user
 * changing data under the other. Much depends on call order, since a read sets the current record
 * and the place on a key that later updates, deletes and next or previous reads rely on.
 */
#include "platform/recordmgr/record_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "platform/recordmgr/little_endian.h"
#include "platform/recordmgr/engine_choice.h"
#include "platform/recordmgr/record_file.h"
#include "platform/recordmgr/test_support.h"

namespace zeb {
namespace {

namespace fs = std::filesystem;
using testing::CreateFile;
using testing::Station;

// Fills with blanks up to n bytes and cuts a longer string to n, so the result fits a fixed field
// exactly.
std::string Pad(std::string s, size_t n) {
  s.resize(n, ' ');
  return s;
}

// The tests fill this by position in braces, so the member order matters: {"1", "", "Oak"} sets
// id, map and neighborhood and leaves the street blank and the numbers at their defaults.
struct Comp {
  std::string id, map, neighborhood, street;
  int32_t price = 0, number = 0;
  uint8_t day = 1, month = 1;
  uint16_t year = 2000;
};

// Builds a record with the fields at the byte offsets the keys of CompSpec read. Numbers go in
// little-endian, text is blank-padded, and bytes in between, such as 63, 86 and 107, stay zero.
// Because Pad returns exactly the replaced length, the record keeps its size.
std::string CompRecord(const Comp& c, size_t length = 622) {
  std::string r(length, '\0');
  auto* p = reinterpret_cast<uint8_t*>(r.data());
  StoreI32(p + 10, c.price);
  StoreI32(p + 14, c.number);
  p[34] = c.day;
  p[35] = c.month;
  StoreU16(p + 36, c.year);
  r.replace(52, 11, Pad(c.id, 11));
  r.replace(64, 22, Pad(c.map, 22));
  r.replace(87, 20, Pad(c.neighborhood, 20));
  r.replace(108, 23, Pad(c.street, 23));
  return r;
}

// Cuts the ID back out of a record without its padding. For an ID of blanks find_last_not_of gives
// npos, and npos + 1 wraps to 0, so the result is empty.
std::string IdOf(const std::string& record) {
  std::string id = record.substr(52, 11);
  return id.substr(0, id.find_last_not_of(' ') + 1);
}

// Gives a test its own directory, one file name and two stations. A helper's failed ASSERT returns
// from that helper, not from the test body that called it.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test name keep test processes running at the same time out of
    // each other's directories.
    dir_ = fs::temp_directory_path() / ("recordmgr_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    file_ = dir_ / "F.DAT";
  }
  // The stations close before the directory goes, so no open file is removed. The statuses are
  // ignored because a test may have left a station closed already.
  void TearDown() override {
    a_.Close();
    b_.Close();
    fs::remove_all(dir_);
  }
  // Creates the file and opens it on a_. A test that calls this again must first close the
  // stations that have the file open, as Create refuses to replace an open file.
  void Make(const std::vector<uint8_t>& spec) {
    ASSERT_EQ(CreateFile(file_, spec), kOk);
    ASSERT_EQ(a_.Open(file_), kOk);
  }
  // The IDs along key `key` from Get First (or Get Last, backwards).
  std::string Walk(int key, bool backwards = false) {
    // This moves a_ along the key, so a test that needs a particular current record must read it
    // again afterwards.
    std::string ids;
    Status s = a_.Get(backwards ? kGetLast : kGetFirst, key);
    for (; s == kOk; s = a_.Get(backwards ? kGetPrevious : kGetNext, key))
      ids += (ids.empty() ? "" : ",") + IdOf(a_.returned);
    // A walk should end with end of file. Another status takes the place of the list, so the
    // failing comparison shows which one it was.
    return s == kEndOfFile ? ids : "status " + std::to_string(s);
  }
  void AddComps(std::initializer_list<Comp> comps) {
    for (const Comp& c : comps) ASSERT_EQ(a_.Insert(CompRecord(c)), kOk) << c.id;
  }

  fs::path dir_;
  fs::path file_;
  // Two stations in one process, each with its own position block. Where a test needs another user
  // of the file, b_ plays it.
  Station a_, b_;
};

TEST_F(EngineTest, NoCurrencyAfterOpenAndEmptyFileEnds) {
  Station missing;
  EXPECT_EQ(missing.Open(dir_ / "MISSING.DAT"), kFileNotFound);
  Make(testing::PrinterSetupSpec());
  // Next needs a place to start from and Open sets none, so this is a positioning error. Get First
  // below needs no place and reports the empty file as end of file.
  EXPECT_EQ(a_.Get(kGetNext, 0), kInvalidPositioning);
  EXPECT_EQ(a_.Update(std::string(206, 'x')), kInvalidPositioning);
  EXPECT_EQ(a_.Call(kGetPosition, std::string(4, '\0'), 0), kInvalidPositioning);
  EXPECT_EQ(a_.Get(kGetFirst, 0), kEndOfFile);
  EXPECT_EQ(a_.Get(kStepNext, 0), kEndOfFile);
  EXPECT_EQ(a_.Get(kGetLessOrEqual, 0, "zzzzzzzz"), kEndOfFile);
  // The printer setup file has key 0 alone, so key 1 is refused before the question of an empty
  // file comes up.
  EXPECT_EQ(a_.Get(kGetFirst, 1), kInvalidKeyNumber);
  EXPECT_EQ(a_.Call(19, "", 0), kInvalidOperation);
  EXPECT_EQ(a_.Close(), kOk);
  EXPECT_EQ(a_.Get(kGetFirst, 0), kFileNotOpen);
}

TEST_F(EngineTest, CaseBlindUniqueKeyMatchesAndReturnsTheStoredBytes) {
  Make(testing::PrinterSetupSpec());
  EXPECT_EQ(a_.Insert(Pad("Smith", 206)), kOk);
  // Insert also hands back the key value of the new record in the key buffer.
  EXPECT_EQ(a_.Key(8), "Smith   ");
  EXPECT_EQ(a_.Insert(Pad("SMITH", 206)), kDuplicateKey);
  EXPECT_EQ(a_.Get(kGetEqual, 0, "smith   "), kOk);
  // The search value was "smith   "; the buffer now holds the stored spelling, not the one that
  // was asked for.
  EXPECT_EQ(a_.Key(8), "Smith   ");
  EXPECT_EQ(a_.length, 206);
  EXPECT_EQ(a_.Get(kGetEqual, 0, "Jones   "), kKeyNotFound);
  // The failed Get Equal left neither a current record nor a place on the key, so both this Update
  // and the Next after it are refused.
  EXPECT_EQ(a_.Update(Pad("Jones", 206)), kInvalidPositioning);
  EXPECT_EQ(a_.Get(kGetNext, 0), kInvalidPositioning);
  EXPECT_EQ(a_.Call(kStat, std::string(400, '\0'), 0), kOk);
  // The record count sits at byte 6 of the Stat buffer. It is 1 because the refused "SMITH" was
  // not counted.
  EXPECT_EQ(LoadU32(reinterpret_cast<const uint8_t*>(a_.record.data()) + 6), 1u);
}

TEST_F(EngineTest, EachFileKeepsItsOwnCollatingTable) {
  // "[" lies between the capitals and the small letters.
  struct Case { std::vector<uint8_t> spec; size_t length; std::string order; };
  // "[" is 0x5B, "A" 0x41 and "a" 0x61. A table that folds letters to small ones puts "[x" before
  // "abc", and one that folds to capitals puts it after. In both, "abc" comes before "Abd"
  // whatever the case.
  const Case cases[] = {{testing::PrinterSetupSpec(), 206, "[x,abc,Abd"},
                        {testing::TextCommentSpec(), 24, "abc,Abd,[x"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // The second round replaces the file of the first, which needs it closed.
    a_.Close();
    Make(c.spec);
    for (const char* name : {"abc", "[x", "Abd"}) ASSERT_EQ(a_.Insert(Pad(name, c.length)), kOk);
    std::string order;
    for (Status s = a_.Get(kGetFirst, 0); s == kOk; s = a_.Get(kGetNext, 0))
      order += (order.empty() ? "" : ",") + a_.returned.substr(0, a_.returned.find(' '));
    EXPECT_EQ(order, c.order);
  }
}

TEST_F(EngineTest, CompKeysOrderAsTheRecordManager) {
  Make(testing::CompSpec());
  // The fields are ID, map, neighborhood, street, price, street number, day, month and year. The
  // records are not in ID order, so insertion order cannot pass for key order.
  AddComps({{"00000000003", "B-12", "Maple", "Elm", 150000, 12, 31, 12, 1999},
            {"a5", "b-12", "maple", "ELM", 90000, 7, 1, 1, 2000},
            {"A4", "", "", "", 0, 0, 15, 6, 1998},   // blank map, price 0: null on key 1
            {"00000000001", "", "Oak", "Elm", 256, 3, 2, 1, 2000},
            {"00000000002", "A-1", "MAPLE", "elm", 255, 12, 1, 2, 1999}});
  EXPECT_EQ(Walk(0), "00000000001,00000000002,00000000003,A4,a5");
  EXPECT_EQ(Walk(0, true), "a5,A4,00000000003,00000000002,00000000001");
  // Map reference case-blind, then the price as an unsigned number; the comp
  // with blank map and 0 price is not on the key, blank map with a price is.
  EXPECT_EQ(Walk(1), "00000000001,00000000002,a5,00000000003");
  // Duplicate neighborhoods in insertion order; a blank one is left out.
  EXPECT_EQ(Walk(2), "00000000003,a5,00000000002,00000000001");
  // Street case-blind, then the street number.
  EXPECT_EQ(Walk(3), "00000000001,a5,00000000003,00000000002");
  // Dates by year, month and day.
  EXPECT_EQ(Walk(4), "A4,00000000002,00000000003,a5,00000000001");
  std::string all;
  // Step order ignores the keys, so A4, which is missing from keys 1 to 3, shows up here in its
  // place of insertion.
  for (Status s = a_.Get(kStepFirst, 0); s == kOk; s = a_.Get(kStepNext, 0)) all += IdOf(a_.returned) + ",";
  EXPECT_EQ(all, "00000000003,a5,A4,00000000001,00000000002,");
}

TEST_F(EngineTest, DuplicatesKeepInsertionOrder) {
  Make(testing::CompSpec());
  // Case-blind, key 2 holds Elm with record 2, then Oak with records 1, 3 and 4. The cases below
  // are read off the order 2, 1, 3, 4.
  AddComps({{"1", "", "Oak"}, {"2", "", "Elm"}, {"3", "", "oak"}, {"4", "", "OAK"}});
  struct Case { int op; const char* key; const char* want; };
  // Searching upwards lands on the first duplicate of a value and searching downwards on the last:
  // greater or equal "Oak" gives 1, less or equal "oak" gives 4. Strictly less or greater skips
  // the whole group, so less than "Oak" gives 2. A range search without a match answers 9, an
  // equal search 4.
  const Case cases[] = {{kGetEqual, "OAK", "1"},          {kGetGreaterOrEqual, "Oak", "1"},
                        {kGetLessOrEqual, "oak", "4"},    {kGetLess, "Oak", "2"},
                        {kGetGreater, "Elm", "1"},        {kGetGreater, "Oak", "status 9"},
                        {kGetLess, "Elm", "status 9"},    {kGetGreaterOrEqual, "A", "2"},
                        {kGetLessOrEqual, "Zz", "4"},     {kGetGreaterOrEqual, "Pine", "status 9"},
                        {kGetLessOrEqual, "Ash", "status 9"}, {kGetEqual, "Pine", "status 4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.op) + " " + c.key);
    const Status s = a_.Get(c.op, 2, Pad(c.key, 20));
    EXPECT_EQ(s == kOk ? IdOf(a_.returned) : "status " + std::to_string(s), c.want);
  }
  ASSERT_EQ(a_.Get(kGetEqual, 2, Pad("oak", 20)), kOk);
  EXPECT_EQ(a_.Get(kGetNext, 2), kOk);
  EXPECT_EQ(IdOf(a_.returned), "3");
  // The place belongs to key 2, and going on along another key is refused instead of starting
  // afresh there.
  EXPECT_EQ(a_.Get(kGetNext, 0), kDifferentKeyNumber);
  // Changing a duplicate's value moves it to the end of its new group.
  ASSERT_EQ(a_.Get(kGetEqual, 0, Pad("1", 11)), kOk);
  // The record was read by key 0, but Update names key 2 and so sets the place there. Record 1
  // moves from Oak behind record 2 under Elm, which makes 3, now the first Oak, the next record.
  ASSERT_EQ(a_.Update(CompRecord({"1", "", "elm"}), 2), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 2), kOk);
  EXPECT_EQ(IdOf(a_.returned), "3");
  EXPECT_EQ(Walk(2), "2,1,3,4");
}

TEST_F(EngineTest, BinaryAndSegmentedKeys) {
  // Key 0 has two segments: ten bytes of file name compared case-blind, then a two-byte unsigned
  // number.
  Make(testing::MarketSpec());
  auto rec = [](const char* file, uint16_t type) {
    std::string r(16, '\0');
    std::memcpy(r.data(), file, std::strlen(file));
    StoreU16(reinterpret_cast<uint8_t*>(r.data()) + 10, type);
    return r;
  };
  // 255 is stored as FF 00 and 256 as 00 01, so comparing the bytes from the left would put 256
  // first. The expected order needs the number compared by value, and F1 and f1 to count as the
  // same name.
  for (auto [file, type] : {std::pair{"F1", 256}, {"f1", 255}, {"F1", 2}, {"F0", 3}})
    ASSERT_EQ(a_.Insert(rec(file, uint16_t(type))), kOk);
  std::string order;
  for (Status s = a_.Get(kGetFirst, 0); s == kOk; s = a_.Get(kGetNext, 0))
    order += a_.returned.substr(0, 2) + ":" + std::to_string(LoadU16(reinterpret_cast<const uint8_t*>(a_.returned.data()) + 10)) + " ";
  EXPECT_EQ(order, "F0:3 F1:2 f1:255 F1:256 ");
  // A search value for a segmented key is its segments end to end, here 10 + 2 = 12 bytes.
  EXPECT_EQ(a_.Get(kGetEqual, 0, rec("f1", 2).substr(0, 12)), kOk);
  EXPECT_EQ(a_.Key(12), rec("F1", 2).substr(0, 12));
}

TEST_F(EngineTest, KeyOnlyFormsReturnTheKeyAndNoRecord) {
  Make(testing::CompSpec());
  AddComps({{"00000000005"}, {"00000000010"}});
  a_.Get(kGetFirst, 0);
  a_.SetKey("00000000007");
  // The filler makes any byte written to the data buffer visible, as a key-only read must leave
  // the buffer alone.
  std::string before(100, 'q');
  ASSERT_EQ(a_.Call(kGetLessOrEqual + kKeyOnly, before, 0, 100), kOk);
  EXPECT_EQ(a_.Key(11), "00000000005");
  EXPECT_EQ(a_.record, before);
  // Get First had made a record current, but the key-only read that followed leaves nothing to
  // update. It does set a place on the key, from which the Next below goes on.
  EXPECT_EQ(a_.Update(CompRecord({"00000000005"})), kInvalidPositioning);
  EXPECT_EQ(a_.Call(kGetNext + kKeyOnly, "", 0), kOk);
  EXPECT_EQ(a_.Key(11), "00000000010");
  EXPECT_EQ(a_.Call(kGetLast + kKeyOnly, "", 0), kOk);
  a_.SetKey("00000000001");
  // No key is as low as 1. The failed search leaves the key buffer untouched, so the same value
  // then serves the greater-or-equal search, which finds 5.
  EXPECT_EQ(a_.Call(kGetLessOrEqual + kKeyOnly, "", 0), kEndOfFile);
  EXPECT_EQ(a_.Key(11), "00000000001");
  EXPECT_EQ(a_.Call(kGetGreaterOrEqual + kKeyOnly, "", 0), kOk);
  EXPECT_EQ(a_.Key(11), "00000000005");
  EXPECT_EQ(a_.Call(kGetPrevious + kKeyOnly, "", 0), kEndOfFile);
}

TEST_F(EngineTest, PositionThenDirectThenNextFollowsTheKey) {
  Make(testing::CompSpec());
  AddComps({{"C", "", "Ash"}, {"A", "", "Elm"}, {"B", "", "Birch"}, {"D", "", ""}});
  ASSERT_EQ(a_.Get(kGetEqual, 0, Pad("B", 11)), kOk);
  // A position is four bytes that name the record, independent of any key.
  const std::string position = a_.Position();
  EXPECT_EQ(a_.length, 4);
  EXPECT_NE(LoadU32(reinterpret_cast<const uint8_t*>(position.data())), 0u);
  a_.Get(kGetFirst, 0);
  // Get Direct takes the position from the first four bytes and returns the record in the same
  // buffer, so the buffer needs room for the whole record of 622 bytes.
  std::string buffer = position + std::string(700, '\0');
  // The record was found by key 0, but Get Direct names key 2 and sets the place there. Next
  // therefore goes from Birch to Elm, which is record A.
  ASSERT_EQ(a_.Call(kGetDirect, buffer, 2), kOk);
  EXPECT_EQ(IdOf(a_.returned), "B");
  EXPECT_EQ(a_.Key(5), "Birch");
  ASSERT_EQ(a_.Get(kGetNext, 2), kOk);
  EXPECT_EQ(IdOf(a_.returned), "A");
  EXPECT_EQ(a_.Update(a_.returned), kOk);
  // A record not on the key path: returned, but no place on the key.
  ASSERT_EQ(a_.Get(kGetEqual, 0, Pad("D", 11)), kOk);
  // D has a blank neighborhood and so no entry on key 2. The record still becomes current, which
  // is why the Delete below works although Next on key 2 does not.
  buffer = a_.Position() + std::string(700, '\0');
  EXPECT_EQ(a_.Call(kGetDirect, buffer, 2), kNullKeyPath);
  EXPECT_EQ(IdOf(a_.returned), "D");
  EXPECT_EQ(a_.Get(kGetNext, 2), kInvalidPositioning);
  ASSERT_EQ(a_.Delete(), kOk);
  // The buffer still holds the position of D, which is deleted by now. A position of zero, tried
  // next, names no record either.
  EXPECT_EQ(a_.Call(kGetDirect, buffer, 0), kInvalidRecordAddress);
  EXPECT_EQ(a_.Call(kGetDirect, std::string(8, '\0'), 0), kInvalidRecordAddress);
  EXPECT_EQ(a_.Update(CompRecord({"D"})), kInvalidPositioning);
}

TEST_F(EngineTest, DeleteKeepsTheLogicalAndPhysicalPlace) {
  Make(testing::PrinterSetupSpec());
  for (const char* name : {"C", "A", "B"}) ASSERT_EQ(a_.Insert(Pad(name, 206)), kOk);
  ASSERT_EQ(a_.Get(kGetEqual, 0, Pad("B", 8)), kOk);
  ASSERT_EQ(a_.Delete(), kOk);
  // The record is gone, so there is nothing left to delete, but its place on the key remains and
  // Next goes on from there to C.
  EXPECT_EQ(a_.Delete(), kInvalidPositioning);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 1), "C");
  ASSERT_EQ(a_.Get(kStepFirst, 0), kOk);
  // C was inserted first, so it is also the first in step order. Deleting it keeps the physical
  // place, and Step Next finds A.
  ASSERT_EQ(a_.Delete(), kOk);
  ASSERT_EQ(a_.Get(kStepNext, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 1), "A");
  EXPECT_EQ(a_.Get(kStepNext, 0), kEndOfFile);
  EXPECT_EQ(a_.Get(kGetNext, 0), kInvalidPositioning);  // steps end the key path
  ASSERT_EQ(a_.Get(kGetLast, 0), kOk);
  EXPECT_EQ(a_.Get(kGetNext, 0), kEndOfFile);
  // Running off the end moves the place on the key past the last record, so Get Previous returns
  // A, the one record left, again. Steps behave differently: after their end of file the last
  // record read stays the place.
  EXPECT_EQ(a_.Get(kGetPrevious, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 1), "A");
}

TEST_F(EngineTest, UpdateChecksKeysBeforeWriting) {
  Make(testing::CommentSpec());
  auto rec = [](uint16_t section, uint16_t number, const char* text) {
    std::string r(300, '\0');
    StoreU16(reinterpret_cast<uint8_t*>(r.data()), section);
    StoreU16(reinterpret_cast<uint8_t*>(r.data()) + 4, number);
    std::memcpy(r.data() + 36, text, std::strlen(text));
    return r;
  };
  ASSERT_EQ(a_.Insert(rec(1, 1, "one")), kOk);
  ASSERT_EQ(a_.Insert(rec(1, 2, "two")), kOk);
  // The key covers the first six bytes of the record: the section at 0 and the number at 4 lie
  // inside it, the text at 36 does not.
  ASSERT_EQ(a_.Get(kGetEqual, 0, rec(1, 1, "").substr(0, 6)), kOk);
  // Changing the number would change a key this file marks as not modifiable. The refusal writes
  // nothing and the record stays current, as the Update that succeeds two lines on shows.
  EXPECT_EQ(a_.Update(rec(1, 3, "moved")), kKeyNotModifiable);
  // The fixed part is 300 bytes, so 299 are too few.
  EXPECT_EQ(a_.Update(rec(1, 1, "short").substr(0, 299)), kDataBufferTooShort);
  EXPECT_EQ(a_.Update(rec(1, 1, "changed")), kOk);
  ASSERT_EQ(a_.Get(kGetFirst, 0), kOk);
  EXPECT_EQ(a_.returned.substr(36, 7), "changed");

  a_.Close();
  Make(testing::PrinterSetupSpec());
  ASSERT_EQ(a_.Insert(Pad("A", 206)), kOk);
  ASSERT_EQ(a_.Insert(Pad("B", 206)), kOk);
  // Insert left B current, so these updates act on B. "a" collides with the other record A,
  // whereas "b" equals the record's own key and is no duplicate.
  EXPECT_EQ(a_.Update(Pad("a", 206)), kDuplicateKey);
  EXPECT_EQ(a_.Update(Pad("b", 206)), kOk);  // same key under the collation
  EXPECT_EQ(a_.Update(Pad("C", 206)), kOk);
  EXPECT_EQ(a_.Get(kGetEqual, 0, Pad("B", 8)), kKeyNotFound);
  EXPECT_EQ(a_.Get(kGetEqual, 0, Pad("c", 8)), kOk);
}

TEST_F(EngineTest, ShortBufferReturnsWhatFitsAndKeepsTheRecordCurrent) {
  Make(testing::MarketSpec());
  std::string rec(40, 'r');
  // The length is given because the literal holds a NUL: ten digits and two bytes for the number
  // make the 12-byte key.
  rec.replace(0, 12, std::string("0000000012\0\2", 12));
  // The fixed part of a market record is 16 bytes. Longer records are allowed, shorter ones are
  // not.
  EXPECT_EQ(a_.Insert(rec.substr(0, 15)), kDataBufferTooShort);
  ASSERT_EQ(a_.Insert(rec), kOk);
  // The status says the record was cut, yet the 16 bytes that fit are returned and the record is
  // current, so the Update and the Delete after such reads work.
  ASSERT_EQ(a_.Get(kGetEqual, 0, rec.substr(0, 12), 16), kDataBufferTooShort);
  EXPECT_EQ(a_.length, 16);
  EXPECT_EQ(a_.returned, rec.substr(0, 16));
  const std::string longer = rec + std::string(10, 'x');
  ASSERT_EQ(a_.Update(longer), kOk);
  ASSERT_EQ(a_.Get(kGetEqual, 0, rec.substr(0, 12), 4772), kOk);
  EXPECT_EQ(a_.returned, longer);
  ASSERT_EQ(a_.Get(kGetEqual, 0, rec.substr(0, 12), 16), kDataBufferTooShort);
  EXPECT_EQ(a_.Delete(), kOk);
  EXPECT_EQ(a_.Get(kStepFirst, 0), kEndOfFile);
}

TEST_F(EngineTest, ChangeByAnotherStationGivesConflict) {
  Make(testing::PrinterSetupSpec());
  const std::string key = Pad("A", 8);
  ASSERT_EQ(a_.Insert(Pad(key + "first", 206)), kOk);
  ASSERT_EQ(b_.Open(file_), kOk);
  ASSERT_EQ(a_.Get(kGetEqual, 0, key), kOk);
  ASSERT_EQ(b_.Get(kGetEqual, 0, key), kOk);
  ASSERT_EQ(b_.Update(Pad(key + "by b", 206)), kOk);
  // Both stations read the same state and b_ wrote first, so the record a_ read is out of date.
  // The refusal keeps b_'s change from being overwritten unseen; a_ must read the record again
  // before it can write.
  EXPECT_EQ(a_.Update(Pad(key + "by a", 206)), kConflict);
  EXPECT_EQ(a_.Delete(), kConflict);
  ASSERT_EQ(a_.Get(kGetEqual, 0, key), kOk);
  EXPECT_EQ(a_.returned.substr(8, 4), "by b");
  EXPECT_EQ(a_.Update(Pad(key + "by a", 206)), kOk);
  ASSERT_EQ(b_.Get(kGetEqual, 0, key), kOk);
  ASSERT_EQ(a_.Delete(), kOk);
  // A record deleted since it was read counts as changed too, so the answer is a conflict and not
  // a missing record.
  EXPECT_EQ(b_.Update(Pad(key + "again", 206)), kConflict);
}

TEST_F(EngineTest, RefusedWriteInABatchLeavesTheOthers) {
  Make(testing::PrinterSetupSpec());
  ASSERT_EQ(OpenFileOf(a_.block)->BeginBatch(), kOk);
  EXPECT_EQ(a_.Insert(Pad("A", 206)), kOk);
  // The refused insert undoes itself alone; A before it and B after it are both committed by End
  // Batch.
  EXPECT_EQ(a_.Insert(Pad("a", 206)), kDuplicateKey);
  EXPECT_EQ(a_.Insert(Pad("B", 206)), kOk);
  ASSERT_EQ(OpenFileOf(a_.block)->EndBatch(), kOk);
  ASSERT_EQ(b_.Open(file_), kOk);
  EXPECT_EQ(OpenFileOf(b_.block)->RecordCount(), 2);
  EXPECT_EQ(b_.Get(kGetLast, 0), kOk);
  EXPECT_EQ(b_.returned.substr(0, 1), "B");
}

// A batch holds back the entries of keys that allow duplicates and keeps
// the counters in memory: reads in the batch, its refusals, and the file
// it commits (key orders, Stat's counts) are those of single writes.
TEST_F(EngineTest, BatchLeavesTheFileSingleWritesLeave) {
  const std::vector<Comp> comps = {
      {"5", "12-4", "Oak Hills", "Elm", 90000}, {"3", "12-4", "Old Town", "Main", 80000},
      {"9", "", "Oak Hills", "Elm", 70000},     {"1", "7-1", "", "Vine", 90000},
      {"7", "12-4", "Oak Hills", "Main", 80000}};
  // The second file gets the same writes one by one, outside a batch, and serves as the model for
  // the comparison.
  const fs::path single = dir_ / "SINGLE.DAT";
  ASSERT_EQ(CreateFile(single, testing::CompSpec()), kOk);
  Station s;
  ASSERT_EQ(s.Open(single), kOk);
  Make(testing::CompSpec());
  ASSERT_EQ(OpenFileOf(a_.block)->BeginBatch(), kOk);
  for (size_t i = 0; i < comps.size(); ++i) {
    ASSERT_EQ(a_.Insert(CompRecord(comps[i])), kOk);
    ASSERT_EQ(s.Insert(CompRecord(comps[i])), kOk);
    if (i == 2) {  // reads in the batch see the records inserted so far
      // 5 and 9 share Oak Hills and come in insertion order, before 3 in Old Town.
      EXPECT_EQ(Walk(2), "5,9,3");
      ASSERT_EQ(a_.Get(kGetEqual, 0, Pad("3", 11)), kOk);
      // This moves 3 to the end of the Oak Hills group while the batch is open. The later insert
      // of 7 must still come after it, so key 2 ends as 5, 9, 3, 7.
      ASSERT_EQ(a_.Update(CompRecord({"3", "12-4", "Oak Hills", "Main", 85000})), kOk);
      ASSERT_EQ(s.Get(kGetEqual, 0, Pad("3", 11)), kOk);
      ASSERT_EQ(s.Update(CompRecord({"3", "12-4", "Oak Hills", "Main", 85000})), kOk);
    }
  }
  // The ID 7 is taken, while the map and neighborhood are new. Entries left behind by the refused
  // record would show in the walks below.
  EXPECT_EQ(a_.Insert(CompRecord({"7", "1-1", "Elsewhere", "Park"})), kDuplicateKey);
  ASSERT_EQ(OpenFileOf(a_.block)->EndBatch(), kOk);
  ASSERT_EQ(b_.Open(file_), kOk);
  EXPECT_EQ(OpenFileOf(b_.block)->RecordCount(), 5);
  for (int key = 0; key < 6; ++key) {
    std::string batched = Walk(key), plain;
    Status st = s.Get(kGetFirst, key);
    for (; st == kOk; st = s.Get(kGetNext, key)) plain += (plain.empty() ? "" : ",") + IdOf(s.returned);
    EXPECT_EQ(batched, plain) << "key " << key;
  }
  ASSERT_EQ(b_.Call(kStat, std::string(1024, '\0'), 0), kOk);
  ASSERT_EQ(s.Call(kStat, std::string(1024, '\0'), 0), kOk);
  // Comparing the whole buffer covers the record count and the distinct values of the keys at
  // once.
  EXPECT_EQ(b_.returned, s.returned);
  EXPECT_TRUE(OpenFileOf(b_.block)->IntegrityOk());
}

// The embedded engine's sequential reads see another station's commit at
// once; the database server's read rows ahead in one query, so a walk
// meets the commit from its next fetch on (the first fetches 16 rows).
// Either way this station's own writes are seen at once.
TEST_F(EngineTest, SequentialReadsSeeWhatAnotherStationCommits) {
  Make(testing::PrinterSetupSpec());
  const auto name = [](int n) { return Pad("R" + std::to_string(100 + n), 8); };
  for (int n = 0; n < 40; ++n) ASSERT_EQ(a_.Insert(Pad(name(n), 206)), kOk);
  ASSERT_EQ(b_.Open(file_), kOk);
  // An empty connection means the embedded engine. On a database server the checks for immediate
  // sight of another station's commit are left out.
  const bool at_once = EngineFor(file_.string()).connection.empty();
  ASSERT_EQ(a_.Get(kGetFirst, 0), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);  // R101, with what follows read ahead
  ASSERT_EQ(b_.Get(kGetEqual, 0, name(2)), kOk);
  ASSERT_EQ(b_.Update(Pad(name(2) + "changed", 206)), kOk);
  // R102 lies among the first 16 rows of the walk and R130, the 31st record, beyond them, so a_
  // must see the second change on either engine.
  ASSERT_EQ(b_.Get(kGetEqual, 0, name(30)), kOk);
  ASSERT_EQ(b_.Update(Pad(name(30) + "changed", 206)), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  if (at_once) {
    EXPECT_EQ(a_.returned.substr(8, 7), "changed");
  }
  ASSERT_EQ(a_.Get(kGetEqual, 0, name(3)), kOk);
  ASSERT_EQ(a_.Update(Pad(name(3) + "mine", 206)), kOk);
  ASSERT_EQ(a_.Get(kGetEqual, 0, name(2)), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  // The station's own update of R103 must show in its next read, even if that row had been read
  // ahead before.
  EXPECT_EQ(a_.returned.substr(8, 4), "mine");
  while (a_.returned.substr(0, 8) != name(30)) ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  EXPECT_EQ(a_.returned.substr(8, 7), "changed");
  // "+" sorts above the blank, so "R130+" falls between "R130    " and "R131    " and is next
  // after the record a_ stands on.
  ASSERT_EQ(b_.Insert(Pad("R130+", 206)), kOk);
  if (at_once) {
    ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
    EXPECT_EQ(a_.returned.substr(0, 5), "R130+");
  }
  ASSERT_EQ(a_.Get(kStepFirst, 0), kOk);
  ASSERT_EQ(a_.Get(kStepNext, 0), kOk);
  // R102 is the next record in step order for a_, which stands on R101. With it deleted, the step
  // has to land on R103.
  ASSERT_EQ(b_.Get(kGetEqual, 0, name(2)), kOk);
  ASSERT_EQ(b_.Delete(), kOk);
  ASSERT_EQ(a_.Get(kStepNext, 0), kOk);
  if (at_once) {
    EXPECT_EQ(a_.returned.substr(0, 4), "R103");
  }
}

// A walk hands its rows out before it reads their entries and versions:
// writes in the middle of one still act on the record as read, whatever
// ended the walk in between.
TEST_F(EngineTest, WritesInTheMiddleOfAWalkActOnTheRecordAsRead) {
  Make(testing::PrinterSetupSpec());
  const auto name = [](int n) { return Pad("R" + std::to_string(100 + n), 8); };
  for (int n = 0; n < 20; ++n) ASSERT_EQ(a_.Insert(Pad(name(n), 206)), kOk);
  ASSERT_EQ(b_.Open(file_), kOk);

  ASSERT_EQ(a_.Get(kGetGreaterOrEqual, 0, name(3)), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  ASSERT_EQ(a_.returned.substr(0, 8), name(4));
  ASSERT_EQ(b_.Get(kGetEqual, 0, name(6)), kOk);
  ASSERT_EQ(b_.Update(Pad(name(6) + "by b", 206)), kOk);
  // Versions belong to records, so b_'s change of R106 does not stand in the way of an update of
  // R104.
  EXPECT_EQ(a_.Update(Pad(name(4) + "by a", 206)), kOk);  // another record changed: no conflict
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 8), name(5));
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 12), name(6) + "by b");
  ASSERT_EQ(b_.Get(kGetEqual, 0, name(6)), kOk);
  ASSERT_EQ(b_.Update(Pad(name(6) + "again", 206)), kOk);
  // b_ wrote R106 again after a_ read it, so the version a_ holds is old even though the read
  // itself had shown b_'s earlier change.
  EXPECT_EQ(a_.Update(Pad(name(6) + "by a", 206)), kConflict);

  // A Stat ends the walk; the place and the version are kept.
  ASSERT_EQ(a_.Get(kStepFirst, 0), kOk);
  // Three steps from R100 reach R103, the record the Update after Stat must hit.
  for (int n = 0; n < 3; ++n) ASSERT_EQ(a_.Get(kStepNext, 0), kOk);
  ASSERT_EQ(a_.Call(kStat, std::string(1024, '\0'), 0), kOk);
  ASSERT_EQ(a_.Update(Pad(name(3) + "stepped", 206)), kOk);
  ASSERT_EQ(a_.Get(kStepNext, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 12), name(4) + "by a");

  ASSERT_EQ(a_.Get(kGetGreaterOrEqual, 0, name(10)), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  ASSERT_EQ(a_.Call(kStat, std::string(1024, '\0'), 0), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 8), name(12));
  ASSERT_EQ(a_.Delete(), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 8), name(13));
  // The walk stands on R113 and R112 has just been deleted, so the previous record is R111.
  ASSERT_EQ(a_.Get(kGetPrevious, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 8), name(11));

  // Get Equal finds only its value, though a greater one follows.
  EXPECT_EQ(a_.Get(kGetEqual, 0, name(12)), kKeyNotFound);
  EXPECT_EQ(a_.Get(kGetNext, 0), kInvalidPositioning);

  // Past the end of a walk the record read last stays the physical place.
  ASSERT_EQ(a_.Get(kStepFirst, 0), kOk);
  Status s = kOk;
  while ((s = a_.Get(kStepNext, 0)) == kOk) {}
  ASSERT_EQ(s, kEndOfFile);
  // The last record read was R119, so one step back gives R118. Had the failed step moved the
  // place past the end, R119 would come again.
  ASSERT_EQ(a_.Get(kStepPrevious, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 8), name(18));
  ASSERT_EQ(a_.Get(kGetEqual, 0, name(16)), kOk);
  while ((s = a_.Get(kGetNext, 0)) == kOk) {}
  ASSERT_EQ(s, kEndOfFile);
  // Reads along a key also set the physical place: the walk ended on R119, so stepping back gives
  // R118 again.
  ASSERT_EQ(a_.Get(kStepPrevious, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 8), name(18));

  // A key-only read leaves the physical place where it was, and nothing
  // to update.
  ASSERT_EQ(a_.Get(kGetGreaterOrEqual, 0, name(14)), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  // This moves the place on the key to R116, while the physical place stays at R115, the last
  // record actually read. Step Next below therefore gives R116 and not R117.
  ASSERT_EQ(a_.Get(kGetNext + kKeyOnly, 0), kOk);
  EXPECT_EQ(a_.Update(Pad(name(16) + "key only", 206)), kInvalidPositioning);
  ASSERT_EQ(a_.Get(kStepNext, 0), kOk);  // from the record read before the key
  EXPECT_EQ(a_.returned.substr(0, 8), name(16));
  ASSERT_EQ(a_.Get(kGetGreaterOrEqual, 0, name(16)), kOk);
  ASSERT_EQ(a_.Get(kGetNext, 0), kOk);
  ASSERT_EQ(a_.Update(Pad(name(17) + "after", 206)), kOk);
  ASSERT_EQ(a_.Get(kGetEqual, 0, name(17)), kOk);
  EXPECT_EQ(a_.returned.substr(8, 5), "after");
}

TEST_F(EngineTest, ReadOnlyOpenRefusesWrites) {
  Make(testing::PrinterSetupSpec());
  ASSERT_EQ(a_.Insert(Pad("A", 206)), kOk);
  ASSERT_EQ(b_.Open(file_, kOpenReadOnly), kOk);
  EXPECT_EQ(b_.Insert(Pad("B", 206)), kAccessDenied);
  ASSERT_EQ(b_.Get(kGetFirst, 0), kOk);
  // The record is current here, so the refusal comes from the mode of the open and not from a
  // missing position.
  EXPECT_EQ(b_.Update(Pad("A", 206)), kAccessDenied);
  EXPECT_EQ(b_.Delete(), kAccessDenied);
}

TEST_F(EngineTest, CreateChecksTheSpecification) {
  // Returns a copy of the specification with one 16-bit field changed, so a case differs from the
  // good one in a single value.
  auto with = [](std::vector<uint8_t> spec, size_t offset, uint16_t value) {
    StoreU16(&spec[offset], value);
    return spec;
  };
  const std::vector<uint8_t> good = testing::MarketSpec();
  std::vector<uint8_t> no_acs = good;
  // The specification has a 16-byte head and three 16-byte key segments, so the collating table
  // starts at 16 + 3 * 16 = 64 with its signature byte.
  no_acs[64] = 0;
  struct Case { const char* what; std::vector<uint8_t> spec; Status want; };
  // A segment holds its position at byte 0, length at 2 and flags at 4. Positions count from 1, so
  // 0 is refused. The 4-byte date moved to 14 would end at 17, past the 16 fixed bytes. Flags 0x33
  // differ from the second segment's in the bit for duplicates, and the segments of one key must
  // agree on it. Forty bytes end in the middle of the second segment.
  const Case cases[] = {
      {"page size", with(good, 2, 700), kInvalidPageSize},
      {"record length", with(good, 0, 2), kInvalidRecordLength},
      {"no keys", with(good, 4, 0), kInvalidKeyCount},
      {"key position 0", with(good, 16, 0), kInvalidKeyPosition},
      {"key past the fixed part", with(good, 48, 14), kInvalidKeyPosition},
      {"key length 0", with(good, 18, 0), kInvalidKeyLength},
      {"odd binary", with(good, 34, 3), kInvalidKeyLength},
      {"date of 2 bytes", with(good, 50, 2), kInvalidKeyLength},
      {"mixed duplicates", with(good, 20, 0x33), kInconsistentKeyFlags},
      {"no ACS signature", no_acs, kInvalidCollatingSequence},
      {"short buffer", std::vector<uint8_t>(good.begin(), good.begin() + 40), kDataBufferTooShort},
      {"good", good, kOk}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CreateFile(file_, c.spec), c.want);
  }
  ASSERT_EQ(a_.Open(file_), kOk);
  // The record is there so that the replacement by mode 0 shows as an empty file. Closing comes
  // next because an open file is not replaced.
  ASSERT_EQ(a_.Insert(std::string(20, 'a')), kOk);
  a_.Close();
  EXPECT_EQ(CreateFile(file_, good, -1), kFileExists);
  EXPECT_EQ(CreateFile(file_, good, 0), kOk);
  ASSERT_EQ(a_.Open(file_), kOk);
  EXPECT_EQ(a_.Get(kStepFirst, 0), kEndOfFile);
}

TEST_F(EngineTest, StatReturnsTheSpecificationAndCounts) {
  Make(testing::MarketSpec());
  for (const char* f : {"A", "B"}) ASSERT_EQ(a_.Insert(Pad(f, 16)), kOk);
  EXPECT_EQ(a_.Call(kStat, std::string(100, '\0'), 0), kDataBufferTooShort);
  ASSERT_EQ(a_.Call(kStat, std::string(400, '\0'), 0), kOk);
  // 16 bytes of head, three segments of 16 and a table of 1 + 8 + 256 = 265 bytes make 329.
  ASSERT_EQ(a_.length, 329);
  const auto* p = reinterpret_cast<const uint8_t*>(a_.record.data());
  EXPECT_EQ(LoadU16(p), 16);
  EXPECT_EQ(LoadU16(p + 2), 1024);
  EXPECT_EQ(LoadU16(p + 4), 2);
  EXPECT_EQ(LoadU32(p + 6), 2u);
  EXPECT_EQ(LoadU16(p + 10), 1);
  EXPECT_EQ(LoadU16(p + 16 + 4), 0x32);
  EXPECT_EQ(LoadU32(p + 16 + 6), 2u);   // two distinct values of key 0
  // Both records are blank in the date bytes, so the date key has one distinct value for two
  // records.
  EXPECT_EQ(LoadU32(p + 48 + 6), 1u);   // one date
  EXPECT_EQ(p[48 + 10], kTypeDate);
  EXPECT_EQ(p[64], 0xAC);
  EXPECT_EQ(a_.record.substr(65, 8), "UPPERALT");
  // The 256 entries start at 64 + 1 + 8 = 73. Despite the name of the table, the entry for "A" is
  // "a", so it folds to small letters.
  EXPECT_EQ(p[73 + 'A'], 'a');
  EXPECT_EQ(a_.key[0], '\0');
}

// The log of an earlier file of the same name is not replayed into a new one.
TEST_F(EngineTest, CreateLeavesNoEarlierLogToTheNewFile) {
  Make(testing::PrinterSetupSpec());
  for (const char* name : {"A", "B", "C"}) ASSERT_EQ(a_.Insert(Pad(name, 206)), kOk);
  const fs::path other = dir_ / "NEW.DAT";
  // The copies are made while a_ is open, because SQLite removes the log and its index when the
  // last connection closes cleanly.
  for (const char* side : {"-wal", "-shm"})
    fs::copy_file(file_.string() + side, other.string() + side);
  a_.Close();
  ASSERT_EQ(CreateFile(other, testing::PrinterSetupSpec()), kOk);
  ASSERT_EQ(b_.Open(other), kOk);
  EXPECT_EQ(b_.Get(kStepFirst, 0), kEndOfFile);
  EXPECT_TRUE(OpenFileOf(b_.block)->IntegrityOk());
}

// A duplicate added after the last one of its value is gone comes after
// the place a station kept there, whichever station deleted it.
TEST_F(EngineTest, DuplicateAddedAfterTheLastOneWasDeletedIsNotSkipped) {
  for (const bool other_deletes : {true, false}) {
    SCOPED_TRACE(other_deletes ? "another station deletes" : "the station itself deletes");
    a_.Close();
    b_.Close();
    Make(testing::CompSpec());
    ASSERT_EQ(b_.Open(file_), kOk);
    AddComps({{"A", "", "Oak"}, {"B", "", "Oak"}, {"D", "", "Oak"}, {"Z", "", "Pine"}});
    // Less or equal lands on the last Oak, so a_'s place is D, the end of the group.
    ASSERT_EQ(a_.Get(kGetLessOrEqual, 2, Pad("Oak", 20)), kOk);
    ASSERT_EQ(IdOf(a_.returned), "D");
    Station& deleter = other_deletes ? b_ : a_;
    if (other_deletes) {
      ASSERT_EQ(b_.Get(kGetEqual, 0, Pad("D", 11)), kOk);
    }
    ASSERT_EQ(deleter.Delete(), kOk);
    // E must sort after the place D had. If it were given D's old number, a_'s Next, which looks
    // beyond its place, would skip E and return Z.
    ASSERT_EQ(b_.Insert(CompRecord({"E", "", "Oak"})), kOk);
    ASSERT_EQ(a_.Get(kGetNext, 2), kOk);
    EXPECT_EQ(IdOf(a_.returned), "E");
    EXPECT_EQ(Walk(2), "A,B,E,Z");
  }
}

// A file in a directory that is not there: the same statuses on both engines.
TEST_F(EngineTest, FileInADirectoryThatIsNotThereCannotBeCreatedOrOpened) {
  // Create cannot make the file and says so, while Open on the same path answers that there is no
  // such file.
  EXPECT_EQ(CreateFile(dir_ / "NO_SUCH_DIR" / "X.DAT", testing::PrinterSetupSpec()), kCreateError);
  Station s;
  EXPECT_EQ(s.Open(dir_ / "NO_SUCH_DIR" / "X.DAT"), kFileNotFound);
}

// A name is a file name even when it reads as a URI.
TEST_F(EngineTest, FileColonNameIsAPlainFileName) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  Station uri, plain;
  ASSERT_EQ(CreateFile("uri.dat", testing::PrinterSetupSpec()), kOk);
  ASSERT_EQ(plain.Open("uri.dat"), kOk);
  ASSERT_EQ(plain.Insert(Pad("PLAIN", 206)), kOk);
  // SQLite can read such a name as a URI for uri.dat. The refusal shows that it is taken
  // literally, as no file of that name exists yet.
  EXPECT_EQ(uri.Open("file:uri.dat"), kFileNotFound);
  EXPECT_EQ(CreateFile("file:uri.dat", testing::PrinterSetupSpec()), kOk);
  ASSERT_EQ(uri.Open("file:uri.dat"), kOk);
  ASSERT_EQ(uri.Insert(Pad("URI", 206)), kOk);
  // Closing first lets SQLite remove its side files, so the directory should list the two data
  // files and nothing else.
  uri.Close();
  plain.Close();
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename());
  fs::current_path(before);
  EXPECT_EQ(names, (std::set<std::string>{"file:uri.dat", "uri.dat"}));
  ASSERT_EQ(a_.Open(dir_ / "uri.dat"), kOk);
  ASSERT_EQ(a_.Get(kGetFirst, 0), kOk);
  EXPECT_EQ(a_.returned.substr(0, 8), "PLAIN   ");
  EXPECT_EQ(a_.Get(kGetNext, 0), kEndOfFile);
}

// Stat's counts of distinct values follow every write.
TEST_F(EngineTest, DistinctCountsFollowInsertUpdateAndDelete) {
  Make(testing::MarketSpec());
  auto rec = [](const char* file, uint8_t day) {
    std::string r(16, ' ');
    r.replace(0, std::strlen(file), file);
    // The date is stored as day, month and a little-endian year: CF 07 is 0x07CF, or 1999.
    r.replace(12, 4, std::string{char(day), 1, char(0xCF), 7});
    return r;
  };
  // Gives the number of records, then the distinct values of key 0 and of key 1. Key 0 takes the
  // segments at 16 and 32, so key 1 starts at 48; a count lies 6 bytes into its segment.
  auto counts = [&] {
    if (a_.Call(kStat, std::string(400, '\0'), 0) != kOk) return std::string("no stat");
    const auto* p = reinterpret_cast<const uint8_t*>(a_.record.data());
    return std::to_string(LoadU32(p + 6)) + " " + std::to_string(LoadU32(p + 16 + 6)) + " " +
           std::to_string(LoadU32(p + 48 + 6));
  };
  for (auto [file, day] : {std::pair{"A", 1}, {"B", 1}, {"C", 2}})
    ASSERT_EQ(a_.Insert(rec(file, uint8_t(day))), kOk);
  EXPECT_EQ(a_.Insert(rec("a", 3)), kDuplicateKey);
  EXPECT_EQ(counts(), "3 3 2");  // records, files, dates
  ASSERT_EQ(a_.Get(kGetEqual, 0, rec("C", 0).substr(0, 12)), kOk);
  // C leaves the date of day 2, which no other record has, and joins A and B on day 1, so the
  // dates fall from 2 to 1. The Stat in between keeps the record current for the next Update.
  ASSERT_EQ(a_.Update(rec("C", 1)), kOk);
  EXPECT_EQ(counts(), "3 3 1");
  ASSERT_EQ(a_.Update(rec("D", 5)), kOk);
  EXPECT_EQ(counts(), "3 3 2");
  ASSERT_EQ(a_.Get(kGetEqual, 0, rec("A", 0).substr(0, 12)), kOk);
  ASSERT_EQ(a_.Delete(), kOk);
  // B still has the date of day 1, so deleting A takes away a file name but no date.
  EXPECT_EQ(counts(), "2 2 2");
  ASSERT_EQ(a_.Get(kGetEqual, 0, rec("B", 0).substr(0, 12)), kOk);
  ASSERT_EQ(a_.Delete(), kOk);
  EXPECT_EQ(counts(), "1 1 1");
}

// A file written before the counters existed gets them at its first Open.
TEST_F(EngineTest, FileOfTheFirstLayoutIsUpgradedAtOpen) {
  // The deleted B makes the surviving records fewer than the inserts, so a count of what was ever
  // added would not pass.
  Make(testing::CompSpec());
  AddComps({{"A", "", "Oak"}, {"B", "", "Oak"}, {"C", "", "Elm"}});
  ASSERT_EQ(a_.Get(kGetEqual, 0, Pad("B", 11)), kOk);
  ASSERT_EQ(a_.Delete(), kOk);
  a_.Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  // Takes the counter columns away and sets the format number back, which gives a file as the
  // first layout had it. a_ is closed before this, so the next Open has to read the changed
  // layout.
  EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE recordmgr_file DROP COLUMN seq;"
                             "ALTER TABLE recordmgr_file DROP COLUMN counts;"
                             "UPDATE recordmgr_file SET format = 1", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_EQ(a_.Open(file_), kOk);
  ASSERT_EQ(a_.Call(kStat, std::string(600, '\0'), 0), kOk);
  const auto* p = reinterpret_cast<const uint8_t*>(a_.record.data());
  EXPECT_EQ(LoadU32(p + 6), 2u);
  // Key 0 has one segment and key 1 two, map and price, so key 2 starts at 16 + 3 * 16 = 64.
  EXPECT_EQ(LoadU32(p + 64 + 6), 2u);  // key 2: Oak and Elm
  AddComps({{"D", "", "Oak"}});
  // The new Oak comes after A, so the rebuilt counter goes on beyond the entries that were already
  // in the file.
  EXPECT_EQ(Walk(2), "C,A,D");
}

}  // namespace
}  // namespace zeb
