// The extra photo caption window: field table, labels, then the loop.
#include "laser/caption_window.h"

#include <array>

#include "kit/screen/form_loop.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/screen/window.h"

namespace zeb {
namespace {

constexpr int kCaptions = 6;

// Up and Down wrap at both ends, like Enter.
constexpr FieldDescriptor kFields[kCaptions] = {
    // row col wid  up down left right type
    { 11,  31, 30,  5,  1,   0,   0,   kLeftText},
    { 12,  31, 30,  0,  2,   1,   1,   kLeftText},
    { 13,  31, 30,  1,  3,   2,   2,   kLeftText},
    { 14,  31, 30,  2,  4,   3,   3,   kLeftText},
    { 15,  31, 30,  3,  5,   4,   4,   kLeftText},
    { 16,  31, 30,  4,  0,   5,   5,   kLeftText},
};

void DrawLabels() {
  const uint8_t attr = settings().TitleAttr;
  PutText(9, 21, attr, "Extra Photo Text");
  PutText(11, 21, attr, "Photo #1");
  PutText(13, 21, attr, "Photo #2");
  PutText(15, 21, attr, "Photo #3");
}

}  // namespace

bool EditExtraPhotoCaptions(ExtraPhotoCaptions& captions) {
  const uint8_t attr = settings().TitleAttr;
  WindowHandle window = OpenWindow(2, 9, 20, 9, 44, attr, attr, false);
  if (!window) return false;
  DrawLabels();
  const std::array<FieldValue, kCaptions> values = {captions[0], captions[1], captions[2],
                                                    captions[3], captions[4], captions[5]};
  FormLoop form(kFields, values, {kF7});
  const bool print = form.Run() == kF7;
  CloseWindow(window);
  return print;
}

}  // namespace zeb
