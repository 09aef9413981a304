// Case-blind resolution of DOS names, one path part at a time.
#include "platform/dos/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <vector>

namespace zeb {
namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of `dir` whose name matches `part` case-blind; the exact
// spelling wins when it exists, `part` itself when nothing matches.
std::string MatchInDirectory(const std::string& dir, std::string_view part) {
  const std::string exact = dir.empty() ? std::string(part) : dir + "/" + std::string(part);
  if (Exists(exact)) return std::string(part);
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string(part);
  std::string found(part);
  while (dirent* entry = ::readdir(d)) {
    if (SameNoCase(entry->d_name, part)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

std::string Joined(const std::string& root, const std::vector<std::string>& parts) {
  std::string path = root;
  for (const std::string& part : parts) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
  }
  return path;
}

// "C:rest" -> ZEB_DRIVE_C (or the current directory) and "rest".
std::string DriveRoot(std::string_view& name) {
  if (name.size() < 2 || name[1] != ':' || !std::isalpha(uint8_t(name[0]))) return {};
  const char var[] = {'Z', 'E', 'B', '_', 'D', 'R', 'I', 'V', 'E', '_',
                      char(std::toupper(uint8_t(name[0]))), '\0'};
  name.remove_prefix(2);
  const char* dir = std::getenv(var);
  return dir && *dir ? std::string(dir) : std::string();
}

}  // namespace

std::string HostPath(std::string_view dos_name) {
  if (dos_name.empty()) return {};
  // A name without a drive letter is on the current drive, rooted or not,
  // and ".." never climbs above the drive's root. Only a host path, which
  // the programs form themselves with '/', starts at the host's root.
  const bool host_rooted = dos_name.front() == '/';
  const std::string root = host_rooted ? "/" : DriveRoot(dos_name);
  std::string name(dos_name);
  for (char& c : name)
    if (c == '\\') c = '/';
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= name.size()) {
    size_t slash = name.find('/', at);
    if (slash == std::string::npos) slash = name.size();
    const std::string_view part = std::string_view(name).substr(at, slash - at);
    at = slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(MatchInDirectory(Joined(root, parts), part));
    }
  }
  return Joined(root, parts);
}

bool DosFileExists(std::string_view dos_name) {
  const std::string path = HostPath(dos_name);
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace zeb
