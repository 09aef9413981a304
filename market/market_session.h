// The market-data module's state for the length of one run: its copy of
// the report, its two texts, the parent's phrase table, and the page and
// field numbers through which the pages hand over to each other.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "market/analysis_state.h"
#include "market/comps/report_comps.h"
#include "market/grid_field.h"
#include "market/report/market_record.h"
#include "market/report/report_image.h"
#include "market/report/phrase_file.h"
#include "platform/console/key_codes.h"

namespace zeb {

// FieldCommand values from here on are commands, not field indices.
constexpr int kFirstFieldCommand = 998, kLastFieldCommand = 999, kPreviousPage = 1000,
              kNextPage = 2000, kRedrawAfterSearch = 2999, kLeaveModule = 3000;

// PageState values of the pages.
constexpr int kGridPage1 = 9, kGridPage2 = 10, kSummaryOrCommentsPage = 11,
              kAdditionalCommentsPage = 12, kLaserSummaryPage = 13;

// The two texts of the module's market report, 1397 characters each.
constexpr size_t kMarketTextWidth = 1397;
using MarketText = std::array<uint8_t, kMarketTextWidth + 1>;

// Which grid page is on the screen: the arithmetic shows its results only
// there.
enum class ShownPage { kNone, kGrid1, kGrid2, kOther };

struct MarketSession {
  ReportBuffer report;
  MarketText market_notes{};
  MarketText additional_comments{};
  // The market record as loaded, then as last saved: what this station
  // has seen of it, so that a save keeps other stations' changes.
  MarketRecord loaded;
  AnalysisState analysis;  // the market analysis kept with the report
  PhraseTableFile phrase_file;  // not open when the parent's table could not be opened

  int page_state = kGridPage1;
  int field_command = 0;  // the current field, or a command from 998 on
  int return_field = 0;   // the field a page left, for the next page's cursor
  Key last_key = 0;       // the key that ended the last EditGridField
  comps::ColumnFlags column_changed{};
  bool laser_mode = false;
  ShownPage shown = ShownPage::kNone;
  bool help_line_shown = false;
  // The field being edited and its text as typed so far (EditGridField),
  // for the work kept at a hang-up; none between fields.
  const GridField* editing_field = nullptr;
  const std::string* editing_text = nullptr;

  ReportView Report() { return report.View(); }
};

// A module text up to its NUL.
inline std::string_view TextOf(const MarketText& text) {
  std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
  return all.substr(0, all.find('\0'));
}
// Stores `value` cut to the text's width, NUL-filled.
void SetMarketText(MarketText& text, std::string_view value);

}  // namespace zeb
