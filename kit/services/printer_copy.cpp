// File search by DOS pattern and the raw copy to the printer stream.
#include "kit/services/printer_copy.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <cstdio>

#include "kit/screen/memory.h"
#include "platform/console/console.h"
#include "platform/dos/dos_names.h"

namespace zeb {
namespace {

constexpr size_t kCopyBufferSize = 64 * 1024;

// A "*" tries every length from nothing to the whole rest, and the first that lets the remaining
// pattern match wins. For "F*T" and "font", the "*" takes "on". Pattern and text must run out
// together.
bool GlobNoCase(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern[0] == '*') {
    for (size_t skip = 0; skip <= text.size(); ++skip)
      if (GlobNoCase(pattern.substr(1), text.substr(skip))) return true;
    return false;
  }
  if (text.empty()) return false;
  const bool same = pattern[0] == '?' ||
                    std::toupper(uint8_t(pattern[0])) == std::toupper(uint8_t(text[0]));
  return same && GlobNoCase(pattern.substr(1), text.substr(1));
}

// "NAME.EXT" -> "NAME" and "EXT"; no dot gives an empty extension.
std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
  // The last dot counts, so "A.B.SFP" has the extension "SFP". A name that only starts with a dot
  // has none, so "*.SFP" does not match ".sfp".
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// The DOS directory part of a pattern ("C:\FORMS\" of "C:\FORMS\*.SFP").
size_t FileNameStart(std::string_view pattern) {
  // Without a separator a drive prefix still counts as the directory part: "C:*.SFP" gives 2, and
  // "*.SFP" gives 0.
  const size_t separator = pattern.find_last_of("\\/");
  if (separator != std::string_view::npos) return separator + 1;
  return pattern.size() >= 2 && pattern[1] == ':' ? 2 : 0;
}

bool IsOrdinaryFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Takes the reason from errno as it stands on entry, and notes it on the stream so that the job's
// outcome can name the file.
PrintStatus ReadFailed(const std::string& path) {
  const std::string why = errno == EACCES ? "no permission" : std::strerror(errno);
  ThePrinterStream().NoteProblem(PrintStatus::kReadError, "cannot read " + NameOf(path) + ": " + why);
  return PrintStatus::kReadError;
}

PrintStatus CopyFile(const std::string& path, std::vector<uint8_t>& buffer) {
  // The printer's own output file is never copied into itself.
  if (ThePrinterStream().WritesInto(path)) return PrintStatus::kOk;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return ReadFailed(path);
  PrintStatus status = PrintStatus::kOk;
  for (;;) {
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    if (got > 0) status = ThePrinterStream().Write(std::span(buffer.data(), got));
    if (status != PrintStatus::kOk) break;
    // A short read means the end or an error. A file of exactly 64 KB needs a second read, which
    // gets 0 bytes and writes nothing.
    if (got < buffer.size()) {
      if (std::ferror(file)) status = ReadFailed(path);
      break;
    }
  }
  std::fclose(file);
  return status;
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  const auto [pattern_name, pattern_ext] = SplitExtension(pattern);
  const auto [file_name, file_ext] = SplitExtension(name);
  // A missing extension is an empty text, which "*" matches; that is how "*.*" takes README.
  return GlobNoCase(pattern_name, file_name) && GlobNoCase(pattern_ext, file_ext);
}

std::vector<std::string> FindFiles(std::string_view dos_pattern) {
  const size_t start = FileNameStart(dos_pattern);
  const std::string_view pattern = dos_pattern.substr(start);
  const std::string host_dir = HostPath(dos_pattern.substr(0, start));
  // A pattern without a directory part is sought in the current directory.
  const std::string dir = host_dir.empty() ? std::string(".") : host_dir;
  std::vector<std::string> names;
  // A directory that cannot be opened gives an empty list, so the copy then ends with kOk.
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* entry = ::readdir(d))
      if (MatchesDosPattern(pattern, entry->d_name)) names.push_back(entry->d_name);
    ::closedir(d);
  }
  // readdir promises no order. Sorting is by byte value, so capitals come before small letters:
  // "Z.SFP" before "a.sfp".
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  for (const std::string& name : names) {
    std::string path = dir + "/" + name;
    if (IsOrdinaryFile(path)) paths.push_back(std::move(path));
  }
  return paths;
}

PrintStatus CopyFilesToPrinter(std::string_view dos_pattern) {
  ShowPendingOutput();  // the first file may be slow to find or to open
  // One buffer serves all the files, and CopyFile takes its piece size from it, so it must not be
  // empty.
  std::vector<uint8_t> buffer;
  if (!TryAllocate(buffer, kCopyBufferSize)) return PrintStatus::kOk;
  for (const std::string& path : FindFiles(dos_pattern)) {
    const PrintStatus status = CopyFile(path, buffer);
    if (status != PrintStatus::kOk) return status;
  }
  return PrintStatus::kOk;
}

}  // namespace zeb
