// The start-up check of a data directory whose files are on a database
// server: the programs call it before their screen starts, so that a server
// that cannot be used ends them with one clear message instead of a failed
// file on every screen.
#pragma once

#include <string>

namespace zeb {

// Empty when the keyed files of host directory `directory` are embedded,
// or their server answers and its schema is ours; otherwise which server
// and why it cannot be used (no schema, another program's, a refusal).
std::string DatabaseServerProblem(const std::string& directory);

}  // namespace zeb
