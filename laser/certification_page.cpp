// Certification pages.
#include "laser/certification_page.h"

#include <fstream>
#include <string>

#include "laser/page_cycle.h"
#include "laser/pcl_writer.h"

namespace zeb {
namespace {

constexpr std::string_view kLinesAndMargin = "\x1B&l6d1E";
// Lines of ZEBCERT.DAT are read in pieces of at most this many characters.
constexpr size_t kCertificationPiece = 249;

// The date and the appraisers: line 129 follows line 128 only when line
// 130 is exactly "DID".
void CertificationLines(PrinterOutput& out, const MergeTable& merge) {
  out.Write(kLinesAndMargin);
  out.Write(kSmallBoldFont);
  out.Write(TextAt(650, 9210, merge.Line(126)));
  out.Write(TextAt(2300, 9320, merge.Line(128)));
  if (merge.Line(130) == "DID" && !merge.Line(129).empty())
    out.Write(",  " + std::string(merge.Line(129)));
}

// Each piece of the file with its line end, 108 decipoints apart.
void CertificationText(PrinterOutput& out, std::istream& file) {
  int y = 7775;
  std::string piece;
  char ch;
  auto send = [&] {
    out.Write(TextAt(352, y, piece));
    y += 108;
    piece.clear();
  };
  while (file.get(ch)) {
    piece.push_back(ch);
    if (ch == '\n' || piece.size() == kCertificationPiece) send();
  }
  if (!piece.empty()) send();
}

}  // namespace

void PrintStandardCertification(LaserPrinter& printer, int copies, const AddendumJob& job) {
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    out.Write(FormOverlay(1304));
    CertificationLines(out, job.merge);
    return true;
  });
}

void PrintAlternateCertification(LaserPrinter& printer, int copies, const AddendumJob& job) {
  PrintPageCopies(printer, copies, [&](PrinterOutput& out) {
    if (job.files.certification.empty()) return false;
    std::ifstream file(job.files.certification, std::ios::binary);
    if (!file) return false;
    out.Write(kLinesAndMargin);
    out.Write(FormOverlay(1304));
    out.Write(kSmallMediumFont);
    CertificationText(out, file);
    CertificationLines(out, job.merge);
    return true;
  });
}

}  // namespace zeb
