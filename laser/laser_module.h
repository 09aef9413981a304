// ZEBLASR from its command line to the end of its main screen: the
// start-up, which reads the initialization file and merge.dat before the
// terminal is taken over, and the run of the main screen with its keys.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "laser/addendum_job.h"
#include "laser/heading_fields.h"
#include "laser/merge_table.h"
#include "laser/photo_pages.h"
#include "laser/template_interpreter.h"
#include "market/report/shared_file.h"

namespace zeb {

struct LaserCommandLine {
  std::string product_code;      // argument 1, "ZEB"
  int32_t directory_number = 0;  // argument 2, read as a leading number
  std::string report_path;       // argument 3, the report image file
};

// Missing arguments count as empty; a directory number that is not a
// number counts as 0.
LaserCommandLine ParseLaserCommandLine(int argc, const char* const* argv);

class LaserModule {
 public:
  // The start-up up to the screen: the directory number, today's date, the
  // initialization file "%sinit.dat" of the product code (a damaged one
  // ends the program with its message on standard output), merge.dat and
  // the report image, mapped read-only. Returns false when merge.dat cannot
  // be opened: the program then ends at once. A report that cannot be
  // mapped leaves the pages' report data empty.
  bool Start(const LaserCommandLine& command_line);

  // Detects the video mode on the console in use, says so on row 24 when
  // the report could not be mapped, and runs the main screen until Esc.
  void Run();

 private:
  void PrinterSetupKey();
  void LoadFontsKey();
  void PrintKey();

  MergeTable merge_;
  HeadingFields heading_;
  std::string report_path_;
  SharedFile report_file_;
  MapStatus report_status_ = MapStatus::kNotFound;
  std::string today_;
  std::unique_ptr<TemplateInterpreter> templates_;  // one for the run, over merge_
  AddendumFiles files_;
  ExtraPhotoCaptions captions_;
};

}  // namespace zeb
