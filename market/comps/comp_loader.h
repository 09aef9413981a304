// Many comps into a comp file at once (imports, the sample data): the
// records go in through the record manager in large transactions, each
// record still standing or falling alone, with IDs numbered on from the
// file's greatest one.
#pragma once

#include <cstdint>
#include <string_view>

#include "market/comps/comp_file.h"

namespace zeb::comps {

class CompLoader {
 public:
  // Records per transaction.
  static constexpr int kBatchSize = 200000;

  explicit CompLoader(CompFile& comp) : comp_(comp) {}
  ~CompLoader() { Finish(); }
  CompLoader(const CompLoader&) = delete;
  CompLoader& operator=(const CompLoader&) = delete;

  // Inserts `record` as it is (its ID must be new and justified as
  // stored). Returns the record manager's status.
  Status Insert(const CompRecord& record);
  // Gives `record` the next free numeric ID, stamps and justifies it as
  // SaveComp does, and inserts it.
  Status InsertNew(CompRecord& record);
  // Commits what is pending. Returns the status of the commit.
  Status Finish();
  // Records inserted and committed so far.
  int64_t Committed() const { return committed_; }

 private:
  Status Begin();

  CompFile& comp_;
  int pending_ = 0;
  int64_t committed_ = 0;
  bool batch_ = false;
  double next_id_ = -1;  // not looked up yet
};

// Stamps and justifies the keys of `record` as saving does (user number,
// modified and system dates, ID, map, neighborhood, street name).
void PrepareForSave(CompRecord& record);

}  // namespace zeb::comps
