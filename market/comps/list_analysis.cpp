/*
 * Keeps the one registered analysis in a function-local static. Each scope object holds the
 * analysis it replaced and puts it back, so nested scopes must end in the reverse order of their
 * start.
 */
#include "market/comps/list_analysis.h"

#include <utility>

namespace zeb::comps {
namespace {

ListAnalysis& Registered() {
  static ListAnalysis analysis;
  return analysis;
}

}  // namespace

ScopedListAnalysis::ScopedListAnalysis(ListAnalysis analysis) : previous_(std::move(Registered())) {
  Registered() = std::move(analysis);
}

ScopedListAnalysis::~ScopedListAnalysis() { Registered() = std::move(previous_); }

const ListAnalysis& TheListAnalysis() { return Registered(); }

}  // namespace zeb::comps
