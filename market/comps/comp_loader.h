// Many comps into a comp file at once (imports, the sample data): the
// records go in through the record manager in large transactions, each
// record still standing or falling alone, with IDs numbered on from the
// file's greatest one.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <string_view>

#include "market/comps/comp_file.h"

namespace zeb::comps {

class CompLoader {
 public:
  // Records per transaction.
  static constexpr int kBatchSize = 20000;

  // `waiting`, when given, is called when a batch has to wait for another
  // station's batch (another import) to end.
  explicit CompLoader(CompFile& comp, std::function<void()> waiting = {})
      : comp_(comp), waiting_(std::move(waiting)) {}
  ~CompLoader() { Finish(); }
  CompLoader(const CompLoader&) = delete;
  CompLoader& operator=(const CompLoader&) = delete;

  // Inserts `record` as it is (its ID must be new and justified as
  // stored). Returns the record manager's status.
  Status Insert(const CompRecord& record);
  // Gives `record` the next free numeric ID, stamps and justifies it as
  // SaveComp does, and inserts it; an ID another station took meanwhile
  // (5) gives the next one.
  Status InsertNew(CompRecord& record);
  // Commits what is pending. Returns the status of the commit.
  Status Finish();
  // Records inserted and committed so far.
  int64_t Committed() const { return committed_; }

 private:
  Status Begin();
  // Tells the caller once per wait that this import waits for another.
  void Waiting();

  CompFile& comp_;
  std::function<void()> waiting_;
  bool told_ = false;
  int pending_ = 0;
  int64_t committed_ = 0;
  bool batch_ = false;
  double next_id_ = -1;  // not looked up yet
};

// Stamps and justifies the keys of `record` as saving does (user number,
// modified and system dates, ID, map, neighborhood, street name).
void PrepareForSave(CompRecord& record);

}  // namespace zeb::comps
