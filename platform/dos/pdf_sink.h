// The PDF printer behind the printer stream: a job's bytes are kept in an
// unnamed temporary file (not in memory) until the job ends, then rendered
// with the printer memory that the current directory's font and form files
// give, into one PDF written under a temporary name and renamed onto the
// destination when whole.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/printer_sink.h"

namespace zeb {

// Whether a destination name ends in ".pdf", in any case.
bool IsPdfName(std::string_view name);

// A PDF printer writing to `host_path`, whose plain text jobs have pages
// of `page_lines` lines (0: the LaserJet's), on the paper of the Esc&l#A
// code `paper_code` unless the job selects its own (0: letter); null with
// `problem` set when no file can be made in its directory.
std::unique_ptr<PrinterSink> OpenPdfSink(const std::string& host_path, std::string_view shown,
                                         int page_lines, int paper_code, std::string& problem);

}  // namespace zeb
