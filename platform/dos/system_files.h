// The files this system reads: report images, phrase tables, keyed files,
// the initialization file, templates, the certification text, soft fonts
// and forms, the parent's merge data and the other fixed data files. A
// printer device never names one of them: printing over one would destroy
// the user's data.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

// What the existing regular file at `host_path` is to the system ("a report
// image", "a keyed file", ...), judged by its name (also the name a link
// points to) and, for keyed files, by its contents. Empty when there is no
// such file or it is none of the system's.
std::string_view SystemFileKind(const std::string& host_path);

}  // namespace zeb
