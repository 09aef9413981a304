// --help, --version and the usage line, in one form for every program.
#include "platform/cli/standard_options.h"

#include <string>

namespace zeb {
namespace {

// Answers --help and --version for a program from its ProgramText, and words the complaint about a
// command line it cannot take. AnswerStandardOption comes before the program's own argument
// handling: a value is the exit status to end with, nullopt means carry on. The help and the usage
// error share UsageLine, so both show the same arguments.
constexpr std::string_view kTerminalEnvironment =
    "  TERM              the terminal type (the screen needs 80x25 at least)\n"
    "  ZEB_ESC_DELAY_MS  how long to wait after Esc for the rest of a key\n"
    "                    sequence before taking it as the Esc key (default 50)\n";
constexpr std::string_view kPrinterEnvironment =
    "  ZEB_PRN           where the printer device PRN goes: a file, a .pdf file,\n"
    "                    or |COMMAND for a print command (unset: PRN.OUT)\n";
constexpr std::string_view kDrivesEnvironment =
    "  ZEB_DRIVE_X       the directory a drive prefix X: stands for\n"
    "                    (unset: the current directory)\n";

constexpr std::string_view kDatabaseEnvironment =
    "  ZEB_DATABASE      the office database server's connection string, for the\n"
    "                    files under the current directory that no ZEBDB.CONF\n"
    "                    covers (unset: embedded files)\n"
    "  ZEB_DATABASE_TIMEOUT  seconds a call on that server may take (default 30)\n"
    "  ZEB_NETWORK_FILES journal: embedded files on a network file system in the\n"
    "                    slower rollback-journal mode (unset: refused)\n";

std::string UsageLine(const ProgramText& program) {
  std::string line(program.name);
  if (!program.arguments.empty()) line += " " + std::string(program.arguments);
  return line;
}

std::string HelpText(const ProgramText& program) {
  std::string text = "Usage: " + UsageLine(program) + "\n\n" + std::string(program.help);
  // The help may come with or without its last newline; either way one blank line precedes
  // "Environment:".
  if (!text.ends_with('\n')) text += '\n';
  text += "\nEnvironment:\n";
  // Compared with ==, since kReadsNothing is 0 and a test with & could never be true.
  if (program.environment == kReadsNothing) text += "  none\n";
  // Each flag is a bit of its own, so blocks add up in this order: kReadsTerminal | kReadsDrives
  // is 5 and gives the TERM and ZEB_DRIVE_X blocks without ZEB_PRN.
  if (program.environment & kReadsTerminal) text += kTerminalEnvironment;
  if (program.environment & kReadsPrinter) text += kPrinterEnvironment;
  if (program.environment & kReadsDrives) text += kDrivesEnvironment;
  if (program.environment & kReadsDatabase) text += kDatabaseEnvironment;
  text += "\nSee man " + std::string(program.name) + " for more.\n";
  return text;
}

}  // namespace

std::string_view PackageVersion() { return ZEB_VERSION; }

std::optional<int> AnswerStandardOption(int argc, const char* const* argv,
                                        const ProgramText& program, std::FILE* out) {
  // argc counts the program's name, so 2 means exactly one argument; "--help x" is left to the
  // program.
  if (argc != 2) return std::nullopt;
  const std::string_view arg = argv[1];
  std::string text;
  if (arg == "--help") {
    text = HelpText(program);
  } else if (arg == "--version") {
    text = std::string(program.name) + " (zeb-appraisal) " + std::string(PackageVersion()) + "\n";
  } else {
    return std::nullopt;
  }
  // A help that went nowhere (a full disk, a closed pipe) is no success.
  const bool written = std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0;
  // fputs may only fill the stream's buffer, so a full disk can first show up in the flush.
  return written ? 0 : 1;
}

int UsageError(const ProgramText& program, std::FILE* err) {
  // Passed through %s, so a percent sign in the arguments prints as it is.
  std::fprintf(err, "usage: %s\n", UsageLine(program).c_str());
  return 2;
}

}  // namespace zeb
