// ZEBXCOM from its command line to its return: the start-up in its order,
// then edit mode (the section loop over the section screens) or print mode
// (the addendum).
#pragma once

#include <cstdint>
#include <string>

#include "comments/comment_session.h"
#include "kit/services/btrieve.h"
#include "market/report/shared_file.h"

namespace zeb {

// The command line as the forms program passes it; missing arguments count
// as empty, numbers that are not numbers as 0.
struct CommentsCommandLine {
  std::string product_code;      // 1: "ZEB"
  std::string directory_text;    // 2, as given
  int32_t directory_number = 0;  // 2, read as a number
  std::string mode;              // 3: "5" edit, "6" print
  int page = 0;                  // 4: the forms program's page
  int field = 0;                 // 5: and field
  std::string report_path;       // 6: the report image file
  std::string print_flag;        // 7: "1" prints without asking
};

// The arguments the module needs after its name; the 7th is optional.
constexpr int kCommentsArgumentCount = 6;

CommentsCommandLine ParseCommentsCommandLine(int argc, const char* const* argv);

class CommentsModule {
 public:
  // `insert_default` is the initialization file's insert mode.
  CommentsModule(const CommentsCommandLine& command_line, bool insert_default);

  // Runs on the console in use, once the directory number is set and the
  // initialization file read: checks the product code, maps the report,
  // loads the extended comments and runs the mode. A report file that
  // cannot be mapped is reported on row 24 and ends the run; one that can
  // be read but not written is reported and edited all the same, its short
  // comments then changed in the module's copy only (each change refused
  // with the reason).
  void Run();

  // The session after the start-up (for tests).
  const CommentSession& session() const { return session_; }

 private:
  bool Start();
  void EditMode(FullDiskHeldBack& full_disk);
  // Ends holding back a full disk; when the start met one, says in one
  // line what it means for the session.
  void SayFullDisk(FullDiskHeldBack& full_disk);
  void PrintMode();
  void SectionLoop();

  CommentsCommandLine line_;
  CommentSession session_;
  SharedFile report_file_;
  ReportBuffer report_copy_;  // edited in place of a report that cannot be written
  bool insert_default_;
  Status load_status_ = kKeyNotFound;  // of the report's extended comments
  bool laser_ = false;
};

// The laser flag: the first form entry's name contains "laser" in any case.
bool LaserFormEntry();

// The file number the addendum prints: the text after the first "#" of the
// report's text at offset 29 when it holds one, else the file number.
std::string PrintedFileNumber(const ConstReportView& report);

}  // namespace zeb
