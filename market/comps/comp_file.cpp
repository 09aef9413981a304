/*
 * Opens, reads, checks, numbers and saves comps over one Btrieve file and one shared record
 * buffer. Opening accepts only a file with the comp layout and creates a missing one. LoadCompById
 * keeps the ID and bytes as read before NormalizeComp cleans the buffer, and SaveComp later uses
 * that snapshot to choose between updating and inserting. PrepareForSave must run before that
 * choice, since it brings the trimmed key texts back to their stored form. Both save paths signal
 * through Pass whether the loop in SaveComp starts again.
 */
#include "market/comps/comp_file.h"

#include "market/comps/comp_loader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "kit/screen/memory.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/services/data_path.h"
#include "kit/services/init_settings.h"

namespace zeb::comps {
namespace {

constexpr std::string_view kAcceptNotFound("\x0C", 1);
// 4 is key not found and 22 data buffer too short: LoadCompById turns the first into an empty
// record and keeps the bytes the second delivered.
constexpr std::string_view kAcceptGetEqual("\x04\x16", 2);
constexpr std::string_view kAcceptBusy("\x50\x51\x52\x53\x54\x55", 6);
constexpr int kMessageRow = 24, kHiddenRow = 26;
constexpr std::array<size_t, 4> kDates{kContractDate, kClosedDate, kModifiedDate, kSystemDate};

bool Busy(Status s) { return s >= kConflict && s <= kFileInUse; }

Key AskYesNoEsc(std::string_view text) {
  return AskKey(text, settings().InputAttr, "YN\x1B");
}

// The key buffer of key 0 for `id`: the 11 characters and a NUL.
std::array<uint8_t, 255> IdKey(std::string_view id) {
  std::array<uint8_t, 255> key{};
  std::copy_n(id.begin(), std::min<size_t>(id.size(), kId.width), key.begin());
  return key;
}

// An empty text is not a number, so NextCompNumber steps over a blank key as it does over a text
// ID.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string Padded(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

CompFile& TheCompFile() {
  static CompFile comp;
  return comp;
}

Status OpenCompFile(CompFile& comp, int mode, std::string_view name) {
  SetCursor(kMessageRow, 0);
  bool made = false;
  Status s = OpenCreatingIfMissing([&] { return comp.file.Open(name, mode, kAcceptNotFound); },
                                   [&] { return CreateCompFile(name); }, made);
  FileSpec layout;
  // A failed Layout call leaves its own status in `s` and goes to the branch below, so the "not a
  // comp file" text is kept for files that opened and have another layout.
  if (s == kOk && (s = comp.file.Layout(layout)) == kOk && !IsCompLayout(layout)) {
    comp.file.Close();
    s = kNotACompFile;
    AskYesNoEsc("Error opening Comp File: " + std::string(name) + " is not a comp file");
  } else if (s != kOk) {
    // The file can be open here, when it opened but its layout could not be read.
    if (comp.file.IsOpen()) comp.file.Close();
    AskYesNoEsc("Error opening Comp File");
  }
  SetCursor(kHiddenRow, 0);
  ClearLine(23, settings().TitleAttr);
  return s;
}

bool IsCompLayout(const FileSpec& spec) {
  static const FileSpec comp = [] {
    FileSpec parsed;
    ParseFileSpec(CompFileSpec(), parsed);
    return parsed;
  }();
  const auto same_segments = [](const KeyDef& a, const KeyDef& b) {
    // The four-iterator form also fails on a different number of segments; nothing but position
    // and length is compared.
    return std::equal(a.segments.begin(), a.segments.end(), b.segments.begin(), b.segments.end(),
                      [](const Segment& x, const Segment& y) {
                        return x.position == y.position && x.length == y.length;
                      });
  };
  return spec.record_length == comp.record_length &&
         std::equal(spec.keys.begin(), spec.keys.end(), comp.keys.begin(), comp.keys.end(),
                    same_segments);
}

Status CreateCompFile(std::string_view name) {
  std::vector<uint8_t> spec;
  if (!TryAllocate(spec, kCompFileSpecSize)) return kCreateNoMemory;
  const std::vector<uint8_t> layout = CompFileSpec();
  std::copy(layout.begin(), layout.end(), spec.begin());
  std::array<uint8_t, 255> key{};
  // At most 254 characters are taken, so the name in the key buffer stays NUL-ended.
  std::copy_n(name.begin(), std::min(name.size(), key.size() - 1), key.begin());
  std::array<uint8_t, kPositionBlockSize> block{};
  return CreateMissingFile(block, spec, key);
}

void CloseCompFile(CompFile& comp) {
  if (comp.file.IsOpen()) comp.file.Close();
  SetCursor(kHiddenRow, 0);
}

void LoadCompById(CompFile& comp, std::string_view id) {
  comp.record.Clear();
  // IDs are stored justified; one typed elsewhere without it is found too.
  std::array<uint8_t, 255> key = IdKey(RightJustifyNumber(id, kId.width));
  uint16_t length = kCompSize;
  const Status s = BtrieveOp(kGetEqual, comp.block(), comp.record.Bytes(), length, key, 0,
                             kAcceptGetEqual);
  // A record longer than the buffer counts as read; any other status, not found included, gives an
  // empty comp.
  if (s != kOk && s != kDataBufferTooShort) {
    comp.record.Clear();
    length = 0;
  }
  const auto bytes = comp.record.Bytes();
  // Both copies must be taken before NormalizeComp, which trims the ID and may reset values: "
  // 42" stays the stored ID while the screens see "42". With length 0 both end up empty, which
  // marks the buffer as not read from the file.
  comp.read_id = length > 0 ? std::string(comp.record.Text(kId)) : std::string();
  comp.read_bytes.assign(bytes.begin(), bytes.begin() + std::min<size_t>(length, kCompSize));
  NormalizeComp(comp.record, length);
}

bool ValidCompDate(const DateRecord& d) {
  if (d == DateRecord{}) return true;
  // Day or month 0 passes, so a date known only to the month (day 0, month 5, 1995) is kept. The
  // length of the month is not looked at.
  return d.day <= 31 && d.month <= 12 && d.year >= 1900;
}

bool CheckCompDate(DateRecord& date) {
  if (ValidCompDate(date)) return true;
  date = DateRecord{};
  AskYesNoEsc("Error in Date");
  return false;
}

namespace {

void CheckDates(CompRecord& record) {
  for (size_t offset : kDates) {
    DateRecord d = record.Date(offset);
    if (!CheckCompDate(d)) record.SetDate(offset, d);
  }
}

}  // namespace

void ClampCompNumbers(CompRecord& r) {
  if (r.Bedrooms() < 0 || r.Bedrooms() > 99) r.SetBedrooms(0);
  if (r.LivingArea() < 0 || r.LivingArea() > 9999) r.SetLivingArea(0);
  if (r.TotalRooms() < 0 || r.TotalRooms() > 99) r.SetTotalRooms(0);
  if (r.SalesPrice() < 0 || r.SalesPrice() > 9'999'999) r.SetSalesPrice(0);
  if (r.StreetNumber() < 0 || r.StreetNumber() > 999'999) r.SetStreetNumber(0);
}

void EndCompTexts(CompRecord& record) {
  for (CompText field : kCompTexts) record.EndText(field);
}

void CheckCompValues(CompRecord& record, size_t length, size_t upto) {
  auto bytes = record.Bytes();
  upto = std::min(upto, kCompSize);
  // After a read of 500 bytes, everything from offset 500 up to `upto` becomes zero; a length at
  // or above `upto` clears nothing.
  for (size_t i = std::min(length, upto); i < upto; ++i) bytes[i] = 0;
  CheckDates(record);
  ClampCompNumbers(record);
}

void NormalizeComp(CompRecord& record, size_t length) {
  CheckCompValues(record, length, kCompSize);
  EndCompTexts(record);
  // Comes after EndCompTexts, so that trimming works on texts that have their end. PrepareForSave
  // puts the blanks back.
  for (CompText field : {kId, kMapReference, kNeighborhood, kStreetName}) record.TrimText(field);
}

double NextCompNumber(CompFile& comp) {
  const InitSettings& init = init_settings();
  // The search starts at HighestCompId just as the setting holds it; it is not justified here, so
  // its leading blanks matter to the key order.
  std::array<uint8_t, 255> key = IdKey(init.HighestCompId);
  std::array<uint8_t, kCompSize> scratch{};
  uint16_t length = kCompSize;
  const std::string_view eof("\x09", 1);
  Status s = BtrieveOp(kGetLessOrEqual + kKeyOnly, comp.block(), scratch, length, key, 0, eof);
  const auto found = [&] {
    return Trim(std::string_view(reinterpret_cast<const char*>(key.data()), kId.width));
  };
  // The greatest numeric ID: text IDs that sort in range are stepped over,
  // so that a new comp never takes the number of one that exists.
  while (s == kOk && !AllDigits(found())) {
    length = kCompSize;
    s = BtrieveOp(kGetPrevious + kKeyOnly, comp.block(), scratch, length, key, 0, eof);
  }
  const double lowest = double(LeadingNumber(Trim(init.LowestCompId)));
  if (s != kOk) return lowest;
  // With 7 the greatest ID and 500 the lowest allowed, max(8, 500) gives 500.
  return std::max(double(LeadingNumber(found())) + 1, lowest);
}

bool CompIdFits(double number) {
  return number <= 99999999999.0 &&
         number <= double(LeadingNumber(Trim(init_settings().HighestCompId)));
}

std::string CompIdText(double number) {
  char text[32];
  // Pads with blanks on the left: 8 becomes ten blanks and an 8, the justified form in which IDs
  // are stored.
  std::snprintf(text, sizeof text, "%11.0f", number);
  return text;
}

bool AssignNextCompId(CompFile& comp) {
  const double next = NextCompNumber(comp);
  if (!CompIdFits(next)) {
    // A retry from InsertNewComp comes here with the taken number still in the buffer, so it has
    // to be cleared.
    comp.record.SetText(kId, "");
    ShowMessageLine("No comp ID is left below the highest comp ID: comp not saved",
                    settings().InputAttr);
    return false;
  }
  comp.record.SetText(kId, CompIdText(next));
  return true;
}

void PrepareForSave(CompRecord& r) {
  if (DirectoryNumber != 0) r.SetUserNumber(DirectoryNumber);
  DateRecord today;
  DateTextToLong(TodayDate(), today);
  r.SetDate(kModifiedDate, today);
  r.SetDate(kSystemDate, today);
  // A blank ID must stay blank, since SaveComp takes it as the request for a new number.
  if (!Trim(r.Text(kId)).empty()) r.SetText(kId, RightJustifyNumber(r.Text(kId), kId.width));
  r.SetText(kMapReference, RightJustifyNumber(r.Text(kMapReference), kMapReference.width));
  r.SetText(kNeighborhood, Padded(r.Text(kNeighborhood), kNeighborhood.width));
  r.SetText(kStreetName, Padded(r.Text(kStreetName), kStreetName.width));
}

namespace {

enum class Pass { kDone, kAgain };

// The comp as this station read it is in the file still (or was deleted
// meanwhile: then it is stored again); a comp another station changed is
// written over only on Y. The Get Equal also positions the Update.
Status UpdateReadComp(CompFile& comp, Pass& pass) {
  CompRecord& r = comp.record;
  std::array<uint8_t, kCompSize> stored{};
  std::array<uint8_t, 255> key = IdKey(r.Text(kId));
  uint16_t read = kCompSize;
  Status s = BtrieveOp(kGetEqual, comp.block(), stored, read, key, 0,
                       std::string(kAcceptGetEqual) + std::string(kAcceptBusy));
  if (Busy(s)) {
    pass = Pass::kAgain;
    return s;
  }
  const bool exists = s == kOk || s == kDataBufferTooShort;
  if (!exists && s != kKeyNotFound) return s;
  // Compared over the length read just now, so a record that grew or shrank counts as changed too.
  if (exists && !std::equal(comp.read_bytes.begin(), comp.read_bytes.end(), stored.begin(),
                            stored.begin() + read)) {
    const std::string question = "Another station changed comp " + std::string(Trim(r.Text(kId))) +
                                 " since you read it. Save yours over it? (Y/N) N";
    // On N `pass` stays kDone, so SaveComp stops even though kConflict lies in the range that Busy
    // tests.
    if (AskKey(question, settings().InputAttr, "YN") != 'Y') return kConflict;
  }
  std::vector<uint8_t> data(r.Stored().begin(), r.Stored().end());
  uint16_t length = uint16_t(data.size());
  key = IdKey(r.Text(kId));
  // Only an insert can expect a duplicate here: the comp was gone at the Get Equal, and another
  // station stored the ID again before this write.
  const std::string accepted = std::string(kAcceptBusy) + (exists ? "" : "\x05");
  s = BtrieveOp(exists ? kUpdate : kInsert, comp.block(), data, length, key, 0, accepted);
  // Starting over repeats the Get Equal, so a comp that has just appeared under this ID is
  // compared with the snapshot before anything is written over it.
  if (Busy(s) || s == kDuplicateKey) pass = Pass::kAgain;
  return s;
}

// A comp this station did not read goes in as a new one.
Status InsertNewComp(CompFile& comp, bool numbered_here, Pass& pass) {
  CompRecord& r = comp.record;
  // Copied afresh in each pass, because AssignNextCompId may have put another ID in the record.
  std::vector<uint8_t> data(r.Stored().begin(), r.Stored().end());
  uint16_t length = uint16_t(data.size());
  std::array<uint8_t, 255> key = IdKey(r.Text(kId));
  const Status s = BtrieveOp(kInsert, comp.block(), data, length, key, 0,
                             std::string(kAcceptBusy) + "\x05");
  if (Busy(s)) {
    pass = Pass::kAgain;
  } else if (s == kDuplicateKey && numbered_here) {
    // Another station took this number meanwhile: the next one.
    if (AssignNextCompId(comp)) pass = Pass::kAgain;
  } else if (s == kDuplicateKey) {
    ShowMessageLine("Another station stored comp " + std::string(Trim(r.Text(kId))) +
                        " meanwhile: yours is not saved.  Press any key...",
                    settings().InputAttr);
  }
  return s;
}

}  // namespace

Status SaveComp(CompFile& comp, size_t& length) {
  CompRecord& r = comp.record;
  PrepareForSave(r);
  const bool numbered_here = Trim(r.Text(kId)).empty();
  if (numbered_here && !AssignNextCompId(comp)) return kDuplicateKey;
  // Compared after PrepareForSave, as read_id holds the justified ID. When the user changes the
  // ID, the comp goes in as a new one and the one that was read stays.
  const bool read_here = !comp.read_id.empty() && r.Text(kId) == comp.read_id;
  Status s;
  Pass pass;
  do {
    pass = Pass::kDone;
    s = read_here ? UpdateReadComp(comp, pass) : InsertNewComp(comp, numbered_here, pass);
  } while (pass == Pass::kAgain);
  length = r.StoredLength();
  // The new snapshot makes the next save of this comp an update; without it the comp would be
  // inserted again and refused for its own ID.
  if (s == kOk) {
    comp.read_id = std::string(r.Text(kId));
    comp.read_bytes.assign(r.Stored().begin(), r.Stored().end());
  }
  return s;
}

Status ValidateAndSaveComp(CompFile& comp, size_t& length) {
  CompRecord& r = comp.record;
  const std::string_view status = r.Text(kStatus);
  const char letter = status.empty() ? 0 : char(std::toupper(static_cast<unsigned char>(status[0])));
  if (letter >= 'A' && letter <= 'Z') {
    r.SetText(kStatus, std::string(1, letter));
  } else {
    const Key k = AskKey("Enter Status or Press <Enter> for none.  ", settings().InputAttr,
                         " ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    r.SetText(kStatus, std::string(1, char(k)));
  }
  // These are the checks of NormalizeComp without its clearing and trimming, as the buffer holds
  // an edited comp and not a fresh read.
  CheckDates(r);
  ClampCompNumbers(r);
  EndCompTexts(r);
  return SaveComp(comp, length);
}

}  // namespace zeb::comps
