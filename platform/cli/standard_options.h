// The options every program answers the same way: --help prints what the
// program does, its arguments and the environment it reads; --version its
// name and the package version; a command line it cannot take gets a
// one-line usage on standard error and exit status 2.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace zeb {

// Environment variables a program reads, described by StandardOptions in
// one wording for all programs.
enum EnvironmentRead : unsigned {
  kReadsNothing = 0,
  kReadsTerminal = 1 << 0,  // TERM, ZEB_ESC_DELAY_MS
  kReadsPrinter = 1 << 1,   // ZEB_PRN
  kReadsDrives = 1 << 2,    // ZEB_DRIVE_X
  kReadsDatabase = 1 << 3,  // ZEB_DATABASE, ZEB_NETWORK_FILES
};

struct ProgramText {
  std::string_view name;       // as the program is installed: "zebsample"
  std::string_view arguments;  // after the name in the usage line
  std::string_view help;       // what it does and what each argument means
  unsigned environment = kReadsNothing;
};

// The version of the package, as the build gives it ("1.0.0").
std::string_view PackageVersion();

// When the only argument is --help or --version, writes the help or the
// version to `out` and returns the status the program ends with: 0, or 1
// when the text could not be written. Any other command line gives nullopt
// and is left to the program.
std::optional<int> AnswerStandardOption(int argc, const char* const* argv,
                                        const ProgramText& program, std::FILE* out = stdout);

// Writes "usage: NAME ARGUMENTS" to `err` and returns 2, the exit status of
// a command line the program cannot take.
int UsageError(const ProgramText& program, std::FILE* err = stderr);

}  // namespace zeb
