// Recognising the system's own files by name and by the keyed-file header.
#include "platform/dos/system_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace zeb {
namespace {

struct NamedKind {
  std::string_view name;  // an upper-case file name, or ".EXT" for every name with that extension
  std::string_view kind;
};

// Entries are compared with an upper-cased name, so a lower-case letter here would never match.
// The scan takes the first hit, and a leading dot marks an extension entry.
constexpr NamedKind kNamedKinds[] = {
    {".RPT", "a report image"},
    {".PHR", "a phrase table"},
    {".TPL", "a page template"},
    {".FNT", "a soft font file"},
    {".FRM", "a form file"},
    {"ZEBINIT.DAT", "the initialization file"},
    {"ZEBCERT.DAT", "the certification text"},
    {"MERGE.DAT", "the merge data"},
    {"COMP.LST", "the comparables list"},
    {"ZEBPSU.DAT", "a keyed file"},
    {"ZEBCOMPS.DAT", "a keyed file"},
    {"ZEBCOMNT.DAT", "a keyed file"},
    {"ADDM.DAT", "a keyed file"},
    {"ZEBNEIGH.DAT", "a keyed file"},
    {"ZEBXN.DAT", "a keyed file"},
    {"CLIPBRD.DAT", "the comment clipboard"},
    {"ZEBSETUP.DAT", "a setup file"},
    {"RID2CID", "a data file"},
};

// Every keyed file is an SQLite database, whatever its name.
constexpr char kKeyedFileHeader[] = "SQLite format 3";

std::string UpperBaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The cast keeps bytes above 127 from reaching toupper as negative values, for which its
  // behaviour is undefined.
  for (char& c : name) c = char(std::toupper(uint8_t(c)));
  return name;
}

std::string_view KindByName(const std::string& path) {
  const std::string name = UpperBaseName(path);
  for (const NamedKind& k : kNamedKinds) {
    const bool extension = k.name.front() == '.';
    // The name must be longer than the extension: "A.RPT" has 5 characters against 4 and matches,
    // a bare ".RPT" does not.
    if (extension ? name.size() > k.name.size() && name.ends_with(k.name) : name == k.name)
      return k.kind;
  }
  return {};
}

bool HasKeyedFileHeader(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // The size counts the literal's terminating zero, so 16 bytes are read and compared, and a
  // shorter file fails the test.
  char header[sizeof kKeyedFileHeader] = {};
  const bool keyed = ::read(fd, header, sizeof header) == ssize_t(sizeof header) &&
                     std::memcmp(header, kKeyedFileHeader, sizeof header) == 0;
  ::close(fd);
  return keyed;
}

}  // namespace

std::string_view SystemFileKind(const std::string& host_path) {
  struct stat st;
  // stat follows links, so a link to a regular file goes on, while a directory, a device or a
  // dangling link gives an empty result before anything is opened.
  if (::stat(host_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  if (const std::string_view kind = KindByName(host_path); !kind.empty()) return kind;
  char target[PATH_MAX];
  // A link whose own name says nothing is judged again by its final target's name. If the path
  // cannot be resolved, the header test still decides.
  if (::realpath(host_path.c_str(), target)) {
    if (const std::string_view kind = KindByName(target); !kind.empty()) return kind;
  }
  return HasKeyedFileHeader(host_path) ? "a keyed file" : std::string_view();
}

}  // namespace zeb
