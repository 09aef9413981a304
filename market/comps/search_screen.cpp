/*
 * Shows the search specification as a form and edits the caller's specification in place.
 * DrawLabels paints the fixed texts, Values ties the fields to members of the specification, and a
 * FormLoop edits one field at a time until Esc or an exit key. As a field is left, a callback
 * converts or refuses what was typed, and links in the field table say where a movement key leads.
 * Row 24 is shared by the key line and notices, so the loop tracks which of them stands there.
 */
#include "market/comps/search_screen.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "kit/screen/form_loop.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "market/comps/comp_list.h"

namespace zeb::comps {
namespace {

// These numbers index both kFields and Values, and the links inside kFields are the same numbers
// written out. A field inserted in the middle changes all three and renumbers the links.
enum SpecField {
  kIdFrom, kIdTo, kMap, kNeigh, kStreetNo, kDir, kStreet, kDesignF, kStatusF, kPriceMin,
  kPriceMax, kAreaMin, kAreaMax, kClosedMin, kClosedMax, kAgeMin, kAgeMax, kBedMin, kBedMax,
  kLotMin, kLotMax, kPsfMin, kPsfMax, kContractMin, kContractMax, kModMin, kModMax, kSysMin,
  kSysMax, kUserMin, kUserMax, kListSize, kTypeF, kNewF, kRemodF, kPrivF, kExtraF, kSourceF,
  kFinF, kLocF, kSiteF, kQualF, kCondF, kBaseF, kUtilF, kHeatF, kGarF, kPorchF, kEnergyF,
  kFireF, kOtherF, kCommonF, kLeaseF, kSpecFields
};

// Each entry is row, column, width, then the fields reached by Up, Down, Left and Right, then the
// type. The map reference, entry 2, stands at row 3, column 7, is 22 wide, goes up to 0 (ID from),
// down to 3 (neighborhood) and sideways to 35 (private data).
constexpr FieldDescriptor kFields[kSpecFields] = {
    {2, 7, 11, 31, 2, 34, 1, kTrimmedText},      {2, 21, 11, 31, 2, 0, 32, kTrimmedText},
    {3, 7, 22, 0, 3, 35, 35, kTrimmedText},      {4, 7, 20, 2, 4, 36, 36, kLeftText},
    {5, 7, 6, 3, 7, 37, 5, kInteger32},          {5, 14, 1, 3, 7, 4, 6, kLeftText},
    {5, 16, 23, 3, 8, 5, 37, kLeftText},         {6, 7, 11, 4, 9, 38, 8, kLeftText},
    {6, 27, 1, 6, 10, 7, 38, kLeftText},         {8, 15, 9, 7, 11, 40, 10, kNumber32},
    {8, 28, 9, 8, 12, 9, 40, kNumber32},         {9, 19, 5, 9, 13, 41, 12, kNumber16},
    {9, 32, 5, 10, 14, 11, 41, kNumber16},       {10, 16, 8, 11, 15, 42, 14, kDateRecord},
    {10, 29, 8, 12, 16, 13, 42, kDateRecord},    {11, 21, 3, 13, 17, 43, 16, kInteger16},
    {11, 34, 3, 14, 18, 15, 43, kInteger16},     {12, 22, 2, 15, 19, 44, 18, kInteger16},
    {12, 35, 2, 16, 20, 17, 44, kInteger16},     {13, 16, 8, 17, 21, 45, 20, kRealNumber3},
    {13, 29, 8, 18, 22, 19, 45, kRealNumber3},   {14, 18, 6, 19, 23, 46, 22, kRealNumber2},
    {14, 31, 6, 20, 24, 21, 46, kRealNumber2},   {15, 16, 8, 21, 25, 47, 24, kDateRecord},
    {15, 29, 8, 22, 26, 23, 47, kDateRecord},    {16, 16, 8, 23, 27, 48, 26, kDateRecord},
    {16, 29, 8, 24, 28, 25, 48, kDateRecord},    {17, 16, 8, 25, 29, 49, 28, kDateRecord},
    {17, 29, 8, 26, 30, 27, 49, kDateRecord},    {18, 20, 4, 27, 31, 50, 30, kInteger32},
    {18, 33, 4, 28, 31, 29, 50, kInteger32},     {20, 20, 4, 29, 0, 52, 30, kInteger16},
    {2, 53, 5, 52, 35, 1, 33, kLeftText},        {2, 65, 1, 52, 35, 32, 34, kLeftText},
    {2, 78, 1, 52, 35, 33, 0, kLeftText},        {3, 53, 1, 32, 36, 2, 2, kLeftText},
    {4, 53, 27, 35, 37, 3, 3, kLeftText},        {5, 53, 20, 36, 38, 6, 4, kLeftText},
    {6, 53, 11, 37, 39, 8, 7, kLeftText},        {7, 53, 11, 38, 40, 39, 39, kLeftText},
    {8, 53, 11, 39, 41, 10, 9, kLeftText},       {9, 53, 11, 40, 42, 12, 11, kLeftText},
    {10, 53, 11, 41, 43, 14, 13, kLeftText},     {11, 53, 11, 42, 44, 16, 15, kLeftText},
    {12, 53, 11, 43, 45, 18, 17, kLeftText},     {13, 53, 11, 44, 46, 20, 19, kLeftText},
    {14, 53, 11, 45, 47, 22, 21, kLeftText},     {15, 53, 11, 46, 48, 24, 23, kLeftText},
    {16, 53, 11, 47, 49, 26, 25, kLeftText},     {17, 53, 11, 48, 50, 28, 27, kLeftText},
    {18, 53, 11, 49, 51, 30, 29, kLeftText},     {19, 53, 11, 50, 52, 51, 51, kLeftText},
    {20, 53, 1, 51, 32, 31, 31, kLeftText},
};

// Element i is drawn on row i + 2, so the 20 texts fill rows 2 to 21. The underscores lie where
// kFields puts the fields; a text that shifts needs its field's column changed too.
constexpr std::array<const char*, 20> kLabels{
    "ID   * ___________   ___________       Type Prop.    _____   New _  Remodeled",
    "Map  * ______________________          Private Data",
    "Neigh* ____________________            Extra Fields",
    "Addr * ______ _ ______________________ Data Source",
    "Design ___________  Status _           Financing",
    "                 Minimum      Maximum  Location",
    "Price           ________     ________  Site/View",
    "SqFt Living         ____         ____  Quality",
    "Date Closed     __/__/__     __/__/__  Condition",
    "Age                  ___          ___  Basement",
    "Bedrooms              __           __  Utility",
    "Lot Size         ___.___      ___.___  Heat/Cool",
    "Price/SqFt        ___.__       ___.__  Garage/Carprt",
    "Contract Date   __/__/__     __/__/__  Porches/Patio",
    "Modified Date   __/__/__     __/__/__  Special Enrgy",
    "System   Date   __/__/__     __/__/__  Fireplaces",
    "User                ____         ____  Other",
    "                                       Common Elemnt",
    "Maximum List Size   ____               Leasehold/Fee",
    "Number in List =                       Note: * Indicates Indexed Fields",
};

// The order is that of SpecField, not of the members in SearchSpec: porches come before energy
// here. The form writes through these entries, so the callback in EditSearchSpec finds typed
// values already in the specification.
std::vector<FieldValue> Values(SearchSpec& s) {
  return {s.id_from,       s.id_to,        s.map,          s.neighborhood, s.street_number,
          s.direction,     s.street_name,  s.design,       s.status,       s.price_min,
          s.price_max,     s.area_min,     s.area_max,     s.closed_min,   s.closed_max,
          s.age_min,       s.age_max,      s.bedrooms_min, s.bedrooms_max, s.acres_min,
          s.acres_max,     s.per_foot_min, s.per_foot_max, s.contract_min, s.contract_max,
          s.modified_min,  s.modified_max, s.system_min,   s.system_max,   s.user_min,
          s.user_max,      s.max_list_size, s.property_type, s.is_new,     s.remodeled,
          s.is_private,    s.extra,        s.data_source,  s.financing,    s.location,
          s.site_view,     s.quality,      s.condition,    s.basement,     s.utility,
          s.heating_cooling, s.garage,     s.porches,      s.energy,       s.fireplaces,
          s.other,         s.common,       s.leasehold};
}

constexpr std::string_view kKeyLine =
    "F2-Search   F3-Clear Comp Specs     F4-Clear List    F5-Change File   Esc-Return";

void ShowKeyLine() {
  ClearLine(24, settings().TitleAttr);
  PutText(24, 0, settings().TitleAttr, kKeyLine);
}

// The row is cleared first, or the tail of the longer key line would stay visible behind a short
// notice.
void ShowNotice(std::string_view text) {
  ClearLine(24, settings().TitleAttr);
  PutText(24, 0, settings().HighlightAttr, text);
}

void DrawLabels(std::string_view title, std::string_view name) {
  ScrollRect(0, 0, 24, 79, settings().TitleAttr, 0, false);
  const uint8_t a = settings().TitleAttr;
  PutText(0, 0, a, title);
  // At most 40 characters of the name are shown, ending at the right edge: "ZEBCOMPS.DAT" has 12,
  // so it starts at column 68.
  const std::string shown(name.substr(0, 40));
  PutText(0, 80 - int(shown.size()), a, shown);
  PutText(1, 0, a, std::string(80, char(0xC4)));
  for (size_t i = 0; i < kLabels.size(); ++i) PutText(int(i) + 2, 0, a, kLabels[i]);
  PutText(24, 0, a, kKeyLine);
}

// An unusable size becomes 0, not the nearest limit: with a default of 999, 5000 turns into 0.
void ClampListSize(SearchSpec& s) {
  if (s.max_list_size > DefaultListSize() || s.max_list_size < 0) s.max_list_size = 0;
}

// Arrow-like keys: Ctrl-Left and Ctrl-Right move as Left and Right.
Key MoveKey(Key key) {
  if (key == kCtrlLeft) return kLeft;
  if (key == kCtrlRight) return kRight;
  return key;
}

}  // namespace

void ShowListCount(int count) {
  // The number is right-aligned in four columns, one blank after the label "Number in List =", so
  // 7 shows as three blanks and 7.
  PutText(21, 17, settings().FieldAttr, count == 0 ? "   0" : FormatField(int32_t(count), 4, kInteger32, ' '));
}

Key EditSearchSpec(SearchSpec& spec, std::initializer_list<Key> exit_keys, int count,
                   std::string_view title, std::string_view comp_file_name,
                   std::string_view notice) {
  // This paints the entire screen, row 24 included, so it comes before the fields, the count and
  // the notice.
  DrawLabels(title, comp_file_name);
  ClampListSize(spec);
  const std::vector<FieldValue> values = Values(spec);
  FormLoop form(kFields, values, exit_keys);
  form.SetCurrent(kMap);
  ShowListCount(count);
  bool notice_shown = !notice.empty();
  if (notice_shown) ShowNotice(notice);
  // Remembers that the size in the field was refused. Leaving again without a change would
  // otherwise skip the check, and ClampListSize would quietly turn 5000 into 0.
  bool size_refused = false;
  for (;;) {
    const Key key = form.EditCurrent([&](int field, Key) {
      // The key line is restored before the checks, so that a refusal below can write over it.
      if (notice_shown) ShowKeyLine();
      notice_shown = false;
      // Only a changed field is converted: passing over a price of 300 that was already in the
      // specification leaves it 300.
      if (settings().EditChanged) {
        if (field == kDir && !spec.direction.empty())
          spec.direction[0] = char(std::toupper(static_cast<unsigned char>(spec.direction[0])));
        // 85 becomes 85000, while 500 stays 500 and 0, meaning any, stays 0.
        if (field == kPriceMin && spec.price_min < 500) spec.price_min *= 1000;
        if (field == kPriceMax && spec.price_max < 500) spec.price_max *= 1000;
      }
      // A typed list size outside the list's room is refused: cleared, it
      // would make every search find nothing.
      if (field == kListSize && (settings().EditChanged || size_refused)) {
        size_refused = spec.max_list_size < 1 || spec.max_list_size > DefaultListSize();
        if (size_refused) {
          ShowNotice("Maximum List Size: type 1 to " + std::to_string(DefaultListSize()));
          notice_shown = true;
          return false;
        }
      }
      ClampListSize(spec);
      return true;
    });
    form.Show(kListSize);
    // Esc ends the screen whether or not the caller lists it among the exit keys.
    if (key == kEsc || std::find(exit_keys.begin(), exit_keys.end(), key) != exit_keys.end())
      return key;
    form.Move(MoveKey(key));
  }
}

}  // namespace zeb::comps
