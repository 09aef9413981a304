/*
 * Compares the complete byte stream of both photograph pages with the expected PCL, the subject
 * page in each layout and the extra page in the photo layout. The fake printer records its
 * initialize, wait and reset calls as marks among the bytes, so one comparison covers the order of
 * the calls as well as the text. The heading block comes from the real PageHeadingBlock, which
 * means these tests fix its place on the page and not its content.
 */
#include "laser/photo_pages.h"

#include <gtest/gtest.h>

#include "laser/page_fixture_test.h"
#include "laser/page_heading.h"

namespace zeb {
namespace {

// Written out in full instead of using the constants of the page code, so a change to those
// constants shows up as a failure.
constexpr std::string_view kHeadingFontText = "\x1B&l0O\x1B(0U\x1B(s1p12.0000v0s3b4T";
constexpr std::string_view kBodyFontText = "\x1B&l0O\x1B(0U\x1B(s1p9.8400v0s3b4T";

// Renders the heading block alone. The comparison holds only when `fields` equals the heading
// carried by the job being printed.
std::string Heading(const HeadingFields& fields, bool photo_switch) {
  StringOutput out;
  PageHeadingBlock(out, fields, photo_switch);
  return out.bytes();
}

TEST_F(PageTest, SubjectPhotoInBothLayouts) {
  PrintSubjectPhotoPage(printer_, 1, Job(false));
  EXPECT_EQ(printer_.bytes(),
            "<init>\x1B&f1302Y\x1B&f4X\x1B&a-71H\x1B&a0V\x1B&l6D\x1B&l1E" +
                std::string(kHeadingFontText) + "\x1B&a2087H\x1B&a409VPHOTOGRAPH ADDENDUM" +
                std::string(kBodyFontText) +
                "\x1B&a4031H\x1B&a2279VFRONT OF\x1B&a4031H\x1B&a2399VSUBJECT PROPERTY"
                "\x1B&a4031H\x1B&a5039VREAR OF\x1B&a4031H\x1B&a5159VSUBJECT PROPERTY"
                "\x1B&a4031H\x1B&a7919VSTREET SCENE" +
                Heading(heading_, false) + "\f<wait>\x1B&f5X<reset>");

  // A second printer keeps the bytes of the two layouts apart. Here the title row is 409 - 225 =
  // 184, the column 4031 + 470 = 4501 and the last caption row 7919 + 360 = 8279.
  FakePrinter on;
  PrintSubjectPhotoPage(on, 1, Job(true));
  EXPECT_EQ(on.bytes(),
            "<init>\x1B&f1307Y\x1B&f4X\x1B&a-71H\x1B&a0V\x1B&l6D\x1B&l1E" +
                std::string(kHeadingFontText) + "\x1B&a2087H\x1B&a184VPHOTOGRAPH ADDENDUM" +
                std::string(kBodyFontText) +
                "\x1B&a4501H\x1B&a2259VFRONT OF\x1B&a4501H\x1B&a2379VSUBJECT PROPERTY"
                "\x1B&a4501H\x1B&a5239VREAR OF\x1B&a4501H\x1B&a5359VSUBJECT PROPERTY"
                "\x1B&a4501H\x1B&a8279VSTREET SCENE" +
                Heading(heading_, true) + "\f<wait>\x1B&f5X<reset>");
}

TEST_F(PageTest, ExtraPhotoPrintsTheCaptions) {
  // The empty fourth caption still sends its position, 4501 by 5159, with no text after it.
  const ExtraPhotoCaptions captions = {"Kitchen", "north side", "Garage", "", "Pool", "rear"};
  PrintExtraPhotoPage(printer_, 1, Job(true), captions);
  EXPECT_EQ(printer_.bytes(),
            "<init>\x1B&f1307Y\x1B&f4X\x1B&a-71H\x1B&a0V\x1B&l6D\x1B&l1E" +
                std::string(kHeadingFontText) + "\x1B&a2087H\x1B&a184VPHOTOGRAPH ADDENDUM" +
                std::string(kBodyFontText) +
                "\x1B&a4501H\x1B&a2259VKitchen\x1B&a4501H\x1B&a2399Vnorth side"
                "\x1B&a4501H\x1B&a5039VGarage\x1B&a4501H\x1B&a5159V"
                "\x1B&a4501H\x1B&a7919VPool\x1B&a4501H\x1B&a8039Vrear" +
                Heading(heading_, true) + "\f<wait>\x1B&f5X<reset>");
}

}  // namespace
}  // namespace zeb
