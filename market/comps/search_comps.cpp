#include "market/comps/search_comps.h"

#include <array>
#include <chrono>

#include "kit/screen/format_field.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "market/comps/comp_file_list.h"
#include "market/comps/comp_matcher.h"
#include "market/comps/search_screen.h"
#include "platform/recordmgr/little_endian.h"

namespace zeb::comps {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRedrawEvery = std::chrono::milliseconds(40);
constexpr int64_t kPollEvery = 64;
constexpr std::string_view kAcceptRead("\x09\x16", 2);
constexpr std::string_view kAcceptEof("\x09", 1);

int CurrentYear() {
  DateRecord today;
  DateTextToLong(TodayDate(), today);
  return today.year;
}

// Seven places: a regional file has millions of comps.
void ShowExamined(int64_t examined) {
  PutText(23, 0, settings().FieldAttr, FormatField(int32_t(examined), 7, kInteger32, ' '));
}

// The reads of one scan with fixed buffers: the key buffer keeps the key
// the record manager returned.
class Reader {
 public:
  // Keeps references, so comp and scan must outlive the reader. scan.low has to fit the 255-byte
  // key buffer.
  Reader(CompFile& comp, const Scan& scan) : comp_(comp), scan_(scan) {
    std::copy(scan.low.begin(), scan.low.end(), key_.begin());
  }
  // Step Next on a file just opened returns its first record, which is why RunScan reopens the
  // file for a physical scan.
  Status First() { return Read(scan_.physical ? kStepNext : kGetGreaterOrEqual); }
  Status Next() { return Read(scan_.physical ? kStepNext : kGetNext); }
  std::string_view Key() const {
    // Cut to the length of scan.high for the comparison. The view shows the buffer itself, so it
    // changes with the next read.
    return {reinterpret_cast<const char*>(key_.data()), scan_.high.size()};
  }
  uint16_t Length() const { return length_; }
  Status Position(uint32_t& position) {
    // A buffer of its own keeps the four position bytes from overwriting the record under test.
    std::array<uint8_t, 4> data{};
    uint16_t length = 4;
    const Status s = BtrieveOp(kGetPosition, comp_.block(), data, length, key_, scan_.key, kAcceptEof);
    position = LoadU32(data.data());
    return s;
  }

 private:
  Status Read(int op) {
    // The length goes in as the buffer size and comes back as the record's, so it is set again
    // before each read.
    length_ = kCompSize;
    const Status s = BtrieveOp(op, comp_.block(), comp_.record.Bytes(), length_, key_, scan_.key,
                               kAcceptRead);
    // A longer record has filled the buffer, so it counts as kCompSize bytes and the scan goes on.
    if (s == kDataBufferTooShort) length_ = kCompSize;
    return s;
  }

  CompFile& comp_;
  const Scan& scan_;
  std::array<uint8_t, 255> key_{};
  uint16_t length_ = 0;
};

}  // namespace

ScanResult RunScan(CompFile& comp, const Scan& scan, const SearchSpec& spec, CompList& list,
                   std::string_view comp_file_name) {
  ScanResult result;
  const int max = spec.max_list_size;
  list.Truncate(max);
  if (scan.physical) {
    CloseCompFile(comp);
    if (OpenCompFile(comp, 0, comp_file_name) != kOk) {
      list.Clear();
      return result;
    }
  }
  const CompMatcher matcher(spec, scan.mode, CurrentYear());
  Reader reader(comp, scan);
  Clock::time_point last_redraw{};  // the first record is shown and polled at once
  Status s = reader.First();
  while (s == kOk || s == kDataBufferTooShort) {
    if ((!scan.physical && KeyPastEnd(reader.Key(), scan.high, scan.mode) > 0) ||
        list.Count() >= max)
      break;
    // Only what the tests read is normalized: the texts' ends and blanks
    // do not change what they find, and the list keeps positions, not
    // the buffer. A date to reset is still reported on every record.
    CheckCompValues(comp.record, reader.Length(), matcher.BytesRead());
    // The clock is read every kPollEvery records, not at each: a record
    // takes a fraction of a microsecond.
    if (result.examined % kPollEvery == 0) {
      const Clock::time_point now = Clock::now();
      if (now - last_redraw >= kRedrawEvery) {
        last_redraw = now;
        ShowExamined(result.examined);
        ShowListCount(list.Count());
        if (KeyWaiting() && GetKey() == kEsc) {
          result.stopped = true;
          break;
        }
      }
    }
    ++result.examined;
    if (matcher.Matches(comp.record)) {
      uint32_t position = 0;
      if (reader.Position(position) == kOk) list.Add(position);
    }
    s = reader.Next();
  }
  ShowExamined(result.examined);
  ShowListCount(list.Count());
  return result;
}

SearchSpec FreshSearchSpec(std::string_view appraisal_date) {
  SearchSpec spec;
  spec.max_list_size = int16_t(DefaultListSize());
  // 19980615 reads as 19,980,615 and passes; a text with fewer than eight digits does not and
  // leaves the closed date open.
  if (LeadingNumber(appraisal_date.substr(0, 8)) > 16'000'000)
    spec.closed_min = JulianToDate(DateTextToJulian(appraisal_date) - 179);
  return spec;
}

namespace {

// Ctrl-F5: the saved list and the comp file it belongs to. A list whose
// comp file is gone is not loaded: opening would create an empty file.
int LoadSavedList(CompFile& comp, CompList& list, std::string& comp_file_name) {
  std::string name;
  // Read into a list of its own, so a failed load leaves the current list, name and open file as
  // they were.
  CompList loaded(list.Size());
  const int count = ReadCompList(name, loaded);
  if (count == 0) return 0;
  if (!FileExists(name)) {
    ShowMessageLine("The comp file of COMP.LST is not there: " + name, settings().InputAttr);
    return 0;
  }
  list = loaded;
  comp_file_name = name;
  CloseCompFile(comp);
  OpenCompFile(comp, 0, comp_file_name);
  return count;
}

}  // namespace

int SearchComps(CompFile& comp, CompList& list, SearchSpec& spec, std::string_view title,
                std::string& comp_file_name) {
  const Key kCtrlF5 = CtrlFunctionKey(5), kAltF5 = AltFunctionKey(5);
  ClearScreen();
  std::string notice;
  for (;;) {
    const Key key = EditSearchSpec(spec, {kF2, kF3, kF4, kF5, kCtrlF5, kAltF5}, list.Count(),
                                   title, comp_file_name, notice);
    notice.clear();
    if (key == kEsc) return kSearchLeft;
    if (key == kF2) {
      RunScan(comp, ChooseScan(spec), spec, list, comp_file_name);
      if (list.Count() > 0) return list.Count();
      // Nothing to browse: the search specification stays on the screen to be changed.
      notice = "No comps match";
      continue;
    }
    if (key == kF3) {
      spec = SearchSpec{};
      spec.max_list_size = int16_t(DefaultListSize());
    } else if (key == kF4) {
      list.Clear();
    } else if (key == kAltF5) {
      WriteCompList(comp_file_name, list);
    } else if (key == kCtrlF5) {
      return LoadSavedList(comp, list, comp_file_name);
    } else if (key == kF5) {
      std::string name = comp_file_name;
      if (ChooseCompFile(name, true) == 1) {
        comp_file_name = name;
        spec.max_list_size = int16_t(DefaultListSize());
        list.Clear();
        CloseCompFile(comp);
        OpenCompFile(comp, 0, comp_file_name);
      }
    }
  }
}

}  // namespace zeb::comps
