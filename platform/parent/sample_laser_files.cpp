/*
 * Writes the certification text into a directory as ZEBCERT.DAT, replacing the contents of an
 * existing file, and reports through the stream's final state whether it worked. Array entries
 * become lines ended by CR LF; adjacent literals with no comma between them join into one line.
 */
#include "platform/parent/sample_laser_files.h"

#include <fstream>

namespace zeb {
namespace {

// Lines of the alternate certification, printed one per line as they stand.
constexpr const char* kCertification[] = {
    "I certify that, to the best of my knowledge and belief, the statements of fact "
    "contained in this report are true and correct.",
    "The reported analyses, opinions and conclusions are limited only by the reported "
    "assumptions and limiting conditions, and are my personal, unbiased professional",
    "analyses, opinions and conclusions.",
    "I have no present or prospective interest in the property that is the subject of "
    "this report, and no personal interest or bias with respect to the parties involved.",
    "My compensation is not contingent upon the reporting of a predetermined value or "
    "direction in value that favors the cause of the client, the amount of the value",
    "estimate, the attainment of a stipulated result, or the occurrence of a subsequent "
    "event.",
    "My analyses, opinions and conclusions were developed, and this report has been "
    "prepared, in conformity with the Uniform Standards of Professional Appraisal Practice.",
    "I have made a personal inspection of the property that is the subject of this report.",
    "No one provided significant professional assistance to the person signing this report.",
};

}  // namespace

bool WriteSampleLaserFiles(const std::string& dir) {
  // A failed open is not tested here: it sets the stream's fail state, the writes then do nothing,
  // and the function returns false.
  std::ofstream out(dir + "/ZEBCERT.DAT", std::ios::binary | std::ios::trunc);
  for (const char* line : kCertification) out << line << "\r\n";
  // Pushes out the buffered text so that a write error shows in the state tested next.
  out.flush();
  return bool(out);
}

}  // namespace zeb
