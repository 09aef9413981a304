// The sales of a comp file or of a comparables list, read for the
// analysis. Nothing here writes a file or the screen: a record that cannot
// be read comes back as a status for the caller to tell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "market/analysis/sale.h"
#include "market/comps/comp_file.h"
#include "market/comps/comp_list.h"
#include "market/comps/comp_record.h"

namespace zeb::analysis {

// Which sales of a file count (zebmarket's options); empty or 0 is any.
struct SaleFilter {
  std::string neighborhood;  // contained, letters in either case
  int32_t price_min = 0, price_max = 0;
  int32_t closed_from = 0, closed_to = 0;  // Julian days, inclusive
  bool Accepts(const Sale& sale) const;
};

// A record as read (`length` bytes), made safe without asking anything:
// the rest zero, bad dates none, out-of-range numbers 0, texts ended.
void QuietlyNormalize(comps::CompRecord& record, size_t length);

// Every sale of the comp file at `host_path` (opened read-only) that the
// filter accepts. Returns the record manager's status (0 when all were
// read; 84/85 when another station holds the file), with the refusal
// reason in `*refusal` where the record manager gives one.
Status ReadFileSales(const std::string& host_path, const SaleFilter& filter, int effective_year,
                     std::vector<Sale>& sales, std::string* refusal = nullptr);

// The sales at the positions of `list` in the open comp file. A comp gone
// since the search is skipped; a file held by another station (80-85)
// stops the read and answers that status. The comp buffer is not touched.
Status ReadListedSales(comps::CompFile& comp, const comps::CompList& list, int effective_year,
                       std::vector<Sale>& sales);

}  // namespace zeb::analysis
