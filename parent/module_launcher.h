// How the forms program starts a module: the command line of each module
// (the report image and phrase table travel as files, with the byte offset
// of the report in its file), where the module's program is found, and the
// run itself, which waits for the module to end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

// The files of the report a module works on.
struct ReportFiles {
  std::string report_path;  // the report image file
  long report_offset = 0;   // byte offset of the 8742-byte report in it
  std::string phrase_path;  // the phrase table file
};

struct ModuleCommand {
  std::string program;            // "ZEBMKT2", "ZEBXCOM" or "ZEBLASR"
  std::vector<std::string> args;  // argument 1 on; argument 0 is the program
};

// ZEBMKT2: product code, report file, report offset, run flag "1", directory
// number, phrase table file, recompute flag.
ModuleCommand MarketDataCommand(const ReportFiles& files, long directory_number, bool recompute);

// ZEBXCOM: product code, directory number, mode ("5" edit, "6" print), the
// forms program's page and field, report file, and in print mode "1" to
// print at once (anything else asks first).
enum class CommentMode { kEdit, kPrint };
ModuleCommand ExtendedCommentsCommand(const ReportFiles& files, long directory_number,
                                      CommentMode mode, int page, int field, bool print_at_once);

// ZEBLASR: product code, directory number, report file.
ModuleCommand LaserAddendumCommand(const ReportFiles& files, long directory_number);

// The module's program in `bin_dir`; empty when it is not there or cannot
// be run.
std::string FindModule(const std::string& bin_dir, const std::string& program);

// The directory of the running program (where the modules are installed).
std::string ProgramDirectory();

// Runs the program with the command's arguments in the current directory
// and waits for it. Its standard output and error are captured (the start's
// fatal messages are written there; its screen goes to the terminal) and
// returned in `output`, at most kModuleOutputLimit bytes, with a last line
// naming the signal when one ended the module. Returns false with
// `error` set when it could not be started; the module's exit status
// carries no meaning.
constexpr size_t kModuleOutputLimit = 4096;
bool RunModule(const std::string& path, const ModuleCommand& command, std::string& error,
               std::string& output);

// The lines of a module's output as they can be shown: line ends and
// trailing blanks removed, control characters as blanks, empty lines left
// out.
std::vector<std::string> OutputLines(std::string_view output);

}  // namespace zeb
