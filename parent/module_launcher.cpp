// Module command lines and running a module as a child process.
#include "parent/module_launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace zeb {
namespace {

constexpr const char* kProductCode = "ZEB";

}  // namespace

// For R1.RPT at offset 0, directory number 0, phrase file R1.PHR and recompute set, the arguments
// are ZEB, R1.RPT, 0, 1, 0, R1.PHR, 1.
ModuleCommand MarketDataCommand(const ReportFiles& files, long directory_number, bool recompute) {
  return {"ZEBMKT2",
          {kProductCode, files.report_path, std::to_string(files.report_offset), "1",
           std::to_string(directory_number), files.phrase_path, recompute ? "1" : "0"}};
}

ModuleCommand ExtendedCommentsCommand(const ReportFiles& files, long directory_number,
                                      CommentMode mode, int page, int field, bool print_at_once) {
  return {"ZEBXCOM",
          {kProductCode, std::to_string(directory_number), mode == CommentMode::kEdit ? "5" : "6",
           std::to_string(page), std::to_string(field), files.report_path,
           print_at_once ? "1" : "0"}};
}

ModuleCommand LaserAddendumCommand(const ReportFiles& files, long directory_number) {
  return {"ZEBLASR", {kProductCode, std::to_string(directory_number), files.report_path}};
}

// Directories usually carry execute permission too, so the regular-file test is needed beside
// access. With an empty bin_dir the bare name refers to the current directory, not to PATH.
std::string FindModule(const std::string& bin_dir, const std::string& program) {
  const std::string path = bin_dir.empty() ? program : bin_dir + "/" + program;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  if (::access(path.c_str(), X_OK) != 0) return {};
  return path;
}

std::string ProgramDirectory() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, size_t(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool RunModule(const std::string& path, const ModuleCommand& command, std::string& error,
               std::string& output) {
  output.clear();
  // argv points into these strings, so the list must be complete before the pointers are taken and
  // must live until the exec.
  std::vector<std::string> words = {command.program};
  words.insert(words.end(), command.args.begin(), command.args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // What the module writes to its standard output and error lands here, not
  // under the screen that the forms program draws again after it.
  std::FILE* capture = std::tmpfile();
  // A pipe closed on exec tells the parent whether the exec itself worked.
  int report[2];
  if (!capture || ::pipe2(report, O_CLOEXEC) != 0) {
    error = std::string("cannot start ") + command.program + ": " + std::strerror(errno);
    if (capture) std::fclose(capture);
    return false;
  }
  const int capture_fd = ::fileno(capture);
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(report[0]);
    ::close(report[1]);
    std::fclose(capture);
    error = std::string("cannot start ") + command.program + ": " + std::strerror(errno);
    return false;
  }
  // In the child the copies made by dup2 stay open across the exec, while report[1] closes by
  // itself when it succeeds. _exit leaves without flushing stdio buffers copied from the parent,
  // whose contents could otherwise be written twice.
  if (pid == 0) {
    ::close(report[0]);
    ::dup2(capture_fd, STDOUT_FILENO);
    ::dup2(capture_fd, STDERR_FILENO);
    ::execv(path.c_str(), argv.data());
    // Saved before write can change errno.
    const int why = errno;
    (void)!::write(report[1], &why, sizeof why);
    ::_exit(127);
  }
  ::close(report[1]);
  // With the parent's write end closed, the read returns 0 bytes once the exec has worked, or a
  // whole int holding errno when it failed.
  int why = 0;
  ssize_t got;
  do got = ::read(report[0], &why, sizeof why);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);
  int status = 0;
  // Must finish before the output is read, so that the capture is complete; an interrupted wait is
  // repeated.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  output.resize(kModuleOutputLimit);
  // Parent and child share one file offset, which the module's writes have moved, so the read
  // names offset 0 itself. Only the first 4096 bytes are kept.
  const ssize_t n = ::pread(capture_fd, output.data(), output.size(), 0);
  output.resize(n > 0 ? size_t(n) : 0);
  std::fclose(capture);
  // A module that crashed could not say so itself.
  if (WIFSIGNALED(status))
    output += "\nstopped by signal " + std::to_string(WTERMSIG(status)) + " (" +
              ::strsignal(WTERMSIG(status)) + ")\n";
  if (got == ssize_t(sizeof why)) {
    error = std::string("cannot start ") + command.program + ": " + std::strerror(why);
    return false;
  }
  return true;
}

// "a \r\n\nb" gives "a" and "b": the CR turns into a blank and is trimmed, and the empty line is
// dropped. Leading blanks stay.
std::vector<std::string> OutputLines(std::string_view output) {
  std::vector<std::string> lines;
  std::string line;
  auto keep = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    line.clear();
  };
  for (char c : output) {
    if (c == '\n') keep();
    else line += uint8_t(c) < 0x20 || c == 0x7F ? ' ' : c;
  }
  // Takes a last line that has no line end.
  keep();
  return lines;
}

}  // namespace zeb
