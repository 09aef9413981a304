// Reading ZEBDB.CONF and ZEB_DATABASE.
#include "platform/recordmgr/engine_choice.h"

#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zeb {
namespace {

namespace fs = std::filesystem;

// The bounds of the kept text come from the first and last characters that are not blank, so
// blanks inside it stay.
std::string Trimmed(std::string s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  // Text of nothing but blanks ends here; otherwise substr would get npos as its start and throw.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Empty when the string parses and names no password; else the problem.
std::string CheckConnection(const std::string& connection, const std::string& where) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
  if (options == nullptr) {
    std::string problem = where + " is not a valid connection string: " +
                          Trimmed(error != nullptr ? error : "out of memory");
    PQfreemem(error);
    return problem;
  }
  bool password = false;
  // The parse fills val from the string alone, so a PGPASSWORD in the environment does not count,
  // nor does an empty password=.
  for (PQconninfoOption* o = options; o->keyword != nullptr; ++o)
    if (std::strcmp(o->keyword, "password") == 0 && o->val != nullptr && *o->val != '\0')
      password = true;
  PQconninfoFree(options);
  return password ? where + " names a password; keep it in ~/.pgpass or PGPASSFILE instead" : "";
}

// Empty when only this user (or root) can change the conf; else why not.
std::string CheckOwnership(const struct stat& st, const std::string& conf) {
  const char* why = (st.st_mode & S_IWOTH) != 0   ? "anyone may write it"
                    : (st.st_mode & S_IWGRP) != 0 ? "its group may write it"
                    : st.st_uid != ::geteuid() && st.st_uid != 0 ? "it belongs to another user"
                                                                 : nullptr;
  if (why == nullptr) return "";
  return conf + " is refused: " + why +
         ", and whoever changes it can send this station's password to another server "
         "(make it this user's, writable by its owner only: chmod 644)";
}

// `file` relative to `root` when it lies under it ('/' between parts).
bool RelativeTo(const fs::path& file, const fs::path& root, std::string& relative) {
  auto f = file.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++f) {
    if (r->empty()) continue;  // the empty part after a trailing '/'
    if (f == file.end() || *f != *r) return false;
  }
  relative.clear();
  for (; f != file.end(); ++f) {
    if (!relative.empty()) relative += '/';
    relative += f->string();
  }
  return true;
}

}  // namespace

std::string DatabaseFileName(const std::string& relative) {
  if (relative.empty() || relative.size() > kMaxDatabaseFileName || relative.front() == '/') return "";
  std::string name;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(relative.find('/', start), relative.size());
    const std::string part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return "";
    for (char c : part) {
      const unsigned char u = static_cast<unsigned char>(c);
      if (u < 0x20 || u == 0x7F) return "";
      name += char(std::toupper(u));
    }
    if (end == relative.size()) return name;
    name += '/';
    start = end + 1;
  }
}

EngineChoice EngineFor(const std::string& path) {
  EngineChoice choice;
  std::error_code ec;
  const fs::path file = fs::absolute(path, ec).lexically_normal();
  if (ec || !file.has_filename()) return choice;
  // The nearest ZEBDB.CONF above the file: its directory is the data
  // directory the file's name is relative to.
  for (fs::path dir = file.parent_path();; dir = dir.parent_path()) {
    const std::string conf = (dir / kDatabaseConfName).string();
    struct stat st;
    if (::stat(conf.c_str(), &st) == 0) {
      std::ifstream in(conf);
      if (!in.is_open()) choice.problem = conf + " cannot be read: " + std::strerror(errno);
      std::getline(in, choice.connection);
      choice.connection = Trimmed(choice.connection);
      if (choice.problem.empty()) choice.problem = CheckOwnership(st, conf);
      if (choice.problem.empty() && choice.connection.empty()) choice.problem = conf + " is empty";
      if (choice.problem.empty()) choice.problem = CheckConnection(choice.connection, conf);
      std::string relative;
      RelativeTo(file, dir, relative);
      choice.name = DatabaseFileName(relative);
      return choice;
    }
    if (dir == dir.root_path() || dir.empty()) break;
  }
  const char* env = std::getenv("ZEB_DATABASE");
  if (env == nullptr || *env == '\0') return choice;
  // Files outside the current directory stay where they are. The current
  // directory is a real path: the file's is made one too, so that a name
  // through a link to it is inside.
  std::string relative;
  const fs::path real = fs::weakly_canonical(file, ec);
  if (ec || !RelativeTo(real, fs::current_path(ec), relative) || ec) return choice;
  choice.connection = Trimmed(env);
  choice.problem = CheckConnection(choice.connection, "ZEB_DATABASE");
  choice.name = DatabaseFileName(relative);
  return choice;
}

}  // namespace zeb
