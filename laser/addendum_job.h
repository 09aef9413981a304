// What the addendum pages print from: the merge table, the main screen
// fields, the report image, today's date, the photo layout switch, the
// run's template interpreter and the files found for this run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "laser/heading_fields.h"
#include "laser/merge_table.h"
#include "laser/template_interpreter.h"

namespace zeb {

// Host paths of the optional files; empty when the file is not there.
struct AddendumFiles {
  std::string title_template;   // zebtitle.tpl
  std::string letter_template;  // zeblettr.tpl
  std::string comp_template;    // zebcomp.tpl
  std::string certification;    // ZEBCERT.DAT
  bool custom_form = false;     // custom.frm: the title page calls macro 8000
  // What stands where one of them is expected but is no file to read
  // ("zebtitle.tpl: not a file"), to be said at start.
  std::vector<std::string> problems;
};

// Everything here must outlive the printing of the pages.
struct AddendumJob {
  const MergeTable& merge;
  const HeadingFields& heading;
  std::span<const uint8_t> report;  // the report image, or empty
  std::string today;                // date text YYYYMMDD
  bool photo_switch = false;        // the photo layout of the printer's forms
  TemplateInterpreter& templates;
  AddendumFiles files;
};

}  // namespace zeb
