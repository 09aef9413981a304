// PageHeadingBlock.
#include "laser/page_heading.h"

#include "laser/pcl_writer.h"
#include "laser/text_format.h"

namespace zeb {

void PageHeadingBlock(PrinterOutput& out, const HeadingFields& heading, bool photo_switch) {
  out.Write(kSoftFont9210);
  out.Write(kPageLines);
  int left = 75, top = 100;
  if (!photo_switch) {
    const int length = static_cast<int>(heading.file_number.size());
    // The label moves left by 60 decipoints for each character of the file number, to keep clear
    // of the number, which is set flush right in 92 columns: F123 puts the label at 5337 - 240 =
    // 5097.
    out.Write(std::string(kSmallFont) + DecipointPosition(5337 - 60 * length, 219) + "File No.");
    out.Write(std::string(kSoftFont9210) + DecipointPosition(117, 219) +
              PadLeft(heading.file_number, 92));
    left = 117;
    top = 339;
  }
  out.Write(kPageLines);
  out.Write(DecipointPosition(left, top + 240) + std::string(11, ' ') + heading.borrower);
  out.Write(DecipointPosition(left, top + 360) + std::string(11, ' ') + heading.address);
  out.Write(DecipointPosition(left, top + 480) + std::string(4, ' ') + PadRight(heading.city, 27) +
            PadRight(heading.county, 24) + PadRight(heading.state, 24) + heading.zip + std::string(kLineEnd));
  out.Write(DecipointPosition(left, top + 600) + std::string(6, ' ') + heading.client);
}

}  // namespace zeb
