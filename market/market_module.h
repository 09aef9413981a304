// ZEBMKT2 from its command line to its end: the start-up, which reads the
// initialization file, copies the parent's report and loads comparables 4-6
// from ADDM.DAT before the terminal is taken over, the loop over the pages
// and the two questions on the way out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "market/market_session.h"
#include "platform/console/hangup_file.h"

namespace zeb {

constexpr int kMarketArgumentCount = 7;

struct MarketCommandLine {
  std::string product_code;   // 1: "ZEB"
  std::string report_path;    // 2: the parent's report image file
  std::string report_offset;  // 3: the byte offset of the report in it
  std::string run_flag;       // 4: the pages run when it starts with "1"
  int32_t directory_number = 0;  // 5
  std::string phrase_path;    // 6: the parent's phrase table file
  bool recompute = false;     // 7: "1" recomputes comparables 4-6 at start
};

// The arguments after the program's name; false when fewer than seven
// were given (nothing else is looked at then).
bool ParseMarketCommandLine(const std::vector<std::string>& args, MarketCommandLine& line);

enum class StartResult {
  kLoad,    // go on with Load
  kEnd,     // a wrong product code: end at once, quietly
  kFailed,  // the report could not be read: `error` says why
};

class MarketModule {
 public:
  // Start-up up to the copy of the report, in the module's order:
  // ReadInitFile (its fatal messages end the program from here), the
  // product code, the copy. Afterwards the parent's report file is no
  // longer open: the module works on its own copy and never writes it back.
  StartResult Start(const MarketCommandLine& line, std::string& error);

  // Whether the pages run (the run flag starts with "1").
  bool RunsPages() const { return runs_pages_; }

  // The rest of the start-up on the console in use (record-manager errors
  // are shown on it): comparables 4-6 and the texts from ADDM.DAT (the save
  // dates its records itself), and when the pages run the phrase table, the
  // recompute, laser mode and the first page.
  void Load();

  // Detects the video mode on the console in use and runs the pages until
  // the user leaves, with the save questions at the end.
  void Run();

  MarketSession& session() { return session_; }

 private:
  void RunPage();
  void Leave();

  MarketSession session_;
  MarketCommandLine line_;
  std::string recovery_path_;  // the report's recovery file (unsaved_work.h)
  std::vector<HeldFile> restored_;  // the recovery files whose work was put back at start
  bool runs_pages_ = false;
  bool init_insert_mode_ = false;  // as the initialization file gives it
};

}  // namespace zeb
