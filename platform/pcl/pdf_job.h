// One print job as one PDF file: the printer's memory first (font and form
// files, as a real printer holds what was sent to it before), then the
// job's bytes, each page drawn as it is ejected into a temporary name
// beside the target (temporary_file.h), renamed onto it when whole, so a
// half-written PDF never stands under the final name. A job that makes no
// page writes no file: the earlier one stays.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zeb::pcl {

struct PdfJobResult {
  std::string error;     // empty on success
  size_t pages = 0;      // 0: nothing printed, no file written
  int unsupported = 0;   // commands skipped
  std::string limit;     // why output was cut short, if it was
};

struct PdfJobOptions {
  // A job without a single escape sequence is a line printer's: with
  // plain_page_lines above 0 its pages are that many lines long.
  int plain_page_lines = 0;
  // The paper in the printer's tray (an Esc&l#A code; 0: letter), which a
  // job's own page-size command overrides.
  int paper_code = 0;
};

PdfJobResult RenderJobToPdf(const std::vector<std::vector<uint8_t>>& preload,
                            std::span<const uint8_t> job, const std::string& path,
                            const PdfJobOptions& options = {});

// The same for a job in the regular file open at `job_fd` (read from its
// start): the file is mapped and what the printer has read is let go as it
// goes, so neither the job's bytes nor its pages stay in memory. A file
// that cannot be mapped gives an error.
PdfJobResult RenderJobFileToPdf(const std::vector<std::vector<uint8_t>>& preload, int job_fd,
                                const std::string& path, const PdfJobOptions& options = {});

// The font and form files that a data directory gives the printer: its
// *.fnt files, then its *.frm files (case-blind, in name order), as the
// laser module's download sends them.
std::vector<std::vector<uint8_t>> PrinterMemoryFiles(const std::string& directory);

// A whole file's bytes; false when it cannot be read or is not a regular file.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace zeb::pcl
