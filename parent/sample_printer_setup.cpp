// Writes the sample printer setup file.
#include "parent/sample_printer_setup.h"

#include <array>
#include <memory>

#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"
#include "platform/recordmgr/record_file.h"

namespace zeb {

Status WriteSamplePrinterSetup(const std::string& host_path) {
  if (Status s = RecordFile::Create(host_path, PrinterSetupFileSpec(), false); s != kOk) return s;
  std::unique_ptr<RecordFile> file;
  if (Status s = RecordFile::Open(host_path, false, file); s != kOk) return s;
  PrinterSetup setup = DefaultPrinterSetup("ADDENDUM");
  setup.SetPrinterName("HP LaserJet");
  // ESC E resets; ESC &l3A selects legal paper (8.5 x 14 in) for each addendum.
  setup.SetInitCodes("CHR(27):\"E\":CHR(27):\"&l3A\"");
  setup.SetResetCodes("CHR(27):\"E\"");
  std::array<uint8_t, 8> key{};
  if (Status s = file->Insert(setup.Bytes(), 0, key); s != kOk) return s;
  // The plain ADDITIONAL COMMENTS page is 87 columns plus the margin: Courier
  // 12 pitch (ESC (s12H) puts them on the 8-inch line of letter paper, and
  // its 60 lines are those below the LaserJet's half-inch margins.
  PrinterSetup comments = DefaultPrinterSetup("EXT_COMNT");
  comments.SetPrinterName("HP LaserJet");
  comments.SetInitCodes("CHR(27):\"E\":CHR(27):\"(s12H\"");
  comments.SetResetCodes("CHR(27):\"E\"");
  comments.SetPageLength(60);
  if (Status s = file->Insert(comments.Bytes(), 0, key); s != kOk) return s;
  // ZEBMKT2's MARKET ANALYSIS addendum: the same LaserJet, letter paper.
  PrinterSetup analysis = DefaultPrinterSetup("MKTANAL");
  analysis.SetPrinterName("HP LaserJet");
  analysis.SetInitCodes("CHR(27):\"E\"");
  analysis.SetResetCodes("CHR(27):\"E\"");
  return file->Insert(analysis.Bytes(), 0, key);
}

}  // namespace zeb
