// F6 on the comparables list opens the market analysis of the list, which
// belongs to the market-data module above this library: the module
// registers it for the length of a browse.
#pragma once

#include <functional>
#include <string>

#include "market/comps/comp_file.h"
#include "market/comps/comp_list.h"
#include "market/comps/search_spec.h"

namespace zeb::comps {

using ListAnalysis = std::function<void(CompFile& comp, const CompList& list,
                                        const SearchSpec& spec, const std::string& comp_file_name)>;

// Registers `analysis` until the returned object is gone.
class ScopedListAnalysis {
 public:
  explicit ScopedListAnalysis(ListAnalysis analysis);
  ~ScopedListAnalysis();
  ScopedListAnalysis(const ScopedListAnalysis&) = delete;
  ScopedListAnalysis& operator=(const ScopedListAnalysis&) = delete;

 private:
  ListAnalysis previous_;
};

// The registered analysis; empty when none is.
const ListAnalysis& TheListAnalysis();

}  // namespace zeb::comps
