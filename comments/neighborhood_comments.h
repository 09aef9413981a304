// The extended neighborhood comment kept by neighborhood name in zebxn.dat,
// so that the next report in the same neighborhood can take it over.
#pragma once

#include <string>
#include <string_view>

#include "kit/services/btrieve.h"

namespace zeb {

// The stored text for `name` (the report's neighborhood name, cut to 21
// characters); empty when there is none or the file cannot be opened.
std::string StoredNeighborhood(std::string_view name);

// For an empty extended neighborhood comment: appends the stored text to
// `text`, as far as `room` characters allow, and sets `RecordChanged`.
// Returns the stored text read (what a later store compares with).
std::string MergeStoredNeighborhood(std::string_view name, std::string& text, int room);

// For a non-empty one: when the stored text differs (letters compared
// without regard to case), asks "Neigh. Extended Comments different than
// stored Neigh. Replace Extended? (Y/N) Y" and on Y takes it, cut to
// `room`. Sets `RecordChanged` in every case, so that a save is offered.
// Returns the stored text read.
std::string CheckStoredNeighborhood(std::string_view name, std::string& text, int room);

// Stores `text` under `name`, asking before it replaces a stored one; when
// another station stored a text other than `seen` (the stored text this
// station read) meanwhile, the question shows it and asks which to keep.
// Returns the record manager's status.
Status StoreNeighborhood(std::string_view name, std::string_view text, const std::string& seen);

}  // namespace zeb
