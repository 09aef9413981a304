// The Market Analysis screen: rows 0-22 show the analysis, row 23 the
// messages, row 24 the keys.
#include "market/analysis_screen.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "comments/text_comment_file.h"
#include "kit/screen/format_field.h"
#include "kit/screen/keyboard.h"
#include "kit/screen/popup_menu.h"
#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/screen/video.h"
#include "kit/screen/window.h"
#include "kit/services/printer_control.h"
#include "market/analysis/analysis_text.h"
#include "market/analysis/comp_sales.h"
#include "market/analysis/market_analysis.h"
#include "market/analysis/quarter_bars.h"
#include "market/analysis/report_sales.h"
#include "market/analysis_print.h"
#include "market/analysis_rates.h"
#include "market/comps/search_comps.h"
#include "market/kept_analysis_store.h"
#include "market/report/report_fields.h"

namespace zeb {
namespace {

using namespace analysis;

constexpr int kMessageRow = 23, kKeyRow = 24;
// The most matches F5 analyses: the largest list a search keeps.
constexpr int kAllMatches = 32000;
// The name is fitted to its limit by ClipboardName(), the paragraph by SupportParagraph().
constexpr size_t kClipboardNameRoom = 20, kClipboardTextRoom = 1399;

// The arguments reach snprintf as they are, so each must match its format: %zu for a size_t, and
// no std::string, which is why amounts of money are joined with +. Text beyond 159 characters is
// cut.
std::string Line(const char* format, auto... args) {
  char text[160];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// The neighborhoods of the sales, for the title and the paragraph.
std::string Where(const std::vector<Sale>& sales) {
  // The set drops duplicates and sorts the names, so the result does not depend on the order of
  // the sales.
  std::set<std::string> names;
  for (const Sale& s : sales)
    if (!s.neighborhood.empty()) names.insert(s.neighborhood);
  if (names.empty()) return "";
  // Up to three names are spelled out; four give "4 neighborhoods". Sales without a name are not
  // counted.
  if (names.size() > 3) return std::to_string(names.size()) + " neighborhoods";
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

std::string ClipboardName(ConstReportView report) {
  const std::string number = Trim(report.Text(report::kFileNumber));
  // The longest prefix that leaves room for the whole file number wins. For "98-0412" the first
  // makes 22 characters, too many, and the second 19, so the name is "MKT SUPPORT 98-0412". A
  // number of more than 16 characters is cut after the last prefix.
  for (const char* prefix : {"MARKET SUPPORT ", "MKT SUPPORT ", "MKT "}) {
    const std::string name = prefix + number;
    if (name.size() <= kClipboardNameRoom) return name;
  }
  return ("MKT " + number).substr(0, kClipboardNameRoom);
}

// Holds the input of the analysis and the result fitted from it, and runs the screen's keys on
// them. Load() must succeed before Run() is called. A key that changes the input calls Refit(),
// then Draw(), then Message(), in that order: drawing reads the result and clears the message row.
// The session, comp file, search and name are held by reference and must outlive the object.
class AnalysisScreen {
 public:
  AnalysisScreen(MarketSession& session, comps::CompFile& comp, const comps::SearchSpec& spec,
                 const std::string& name)
      : session_(session), comp_(comp), spec_(spec), name_(name) {}

  // Reads the sales and fits; false (after a message) when there is
  // nothing to show.
  bool Load(const comps::CompList& list) {
    input_.effective_day = EffectiveDay(session_.Report());
    // A day of 0 means that there is no date. This is checked first because reading the sales
    // already needs the year.
    if (input_.effective_day == 0)
      return Refuse("The report has no appraisal date: the analysis needs the effective date.");
    std::vector<Sale> sales;
    const Status s = ReadListedSales(comp_, list, JulianToDate(input_.effective_day).year, sales);
    if (s != kOk)
      return Refuse("The comp file is being written by another station; try again in a moment.");
    if (sales.empty()) return Refuse("The comparables list holds no sales to analyse.");
    input_.sales = std::move(sales);
    // The marks run parallel to the sales by index, so they are made anew whenever the sales are
    // replaced.
    input_.excluded.assign(input_.sales.size(), false);
    // The parent's comparables go first and this report's after them; TakeRate() relies on this
    // order to replace just the second part.
    input_.grid = session_.analysis.parent_grid;
    const std::vector<GridComparable> mine = GridComparables(session_.Report(), 4);
    input_.grid.insert(input_.grid.end(), mine.begin(), mine.end());
    Refit();
    return true;
  }

  bool Run() {
    ReadKept();
    Draw();
    // The reason for a missing trend takes precedence over the summary of the kept analysis, as
    // both use the one message row.
    if (!result_.trend.fitted && !result_.trend.message.empty())
      Message(result_.trend.message);
    else if (session_.analysis.stored)
      Message(KeptSummary(*session_.analysis.stored));
    for (;;) {
      // Row 26 lies below the 25 rows of the screen, which keeps the cursor out of sight.
      SetCursor(26, 0);
      const Key key = GetKey();
      // The one way out. The result tells the caller whether a rate was taken while the screen was
      // open.
      if (key == kEsc) return taken_;
      if (key == kF2)
        TakeRate();
      else if (key == kF3)
        Outliers();
      else if (key == kF4)
        Support();
      else if (key == kF5)
        AllMatches();
      else if (key == kF7)
        Print();
      else if (key == kF9)
        ShowKept();
    }
  }

 private:
  // Returns false so that Load() can show the reason and fail in a single statement.
  bool Refuse(const std::string& why) {
    ShowMessageLine(why + "  Press any key...", settings().InputAttr);
    return false;
  }

  // The drawing, the printing and the support paragraph read these two members, so a change of the
  // input shows nowhere until this has run.
  void Refit() {
    result_ = Analyze(input_);
    where_ = Where(input_.sales);
  }

  // Padded to the full 80 columns, so that a short message wipes out a longer one before it.
  void Message(const std::string& text) {
    PutText(kMessageRow, 0, settings().FieldAttr, FormatField(text, 80, kLeftText, ' '));
  }

  void Put(int row, int col, uint8_t attr, const std::string& text, int width = 80) {
    PutText(row, col, attr, FormatField(text, width, kLeftText, ' '));
  }

  void Draw() {
    const Settings& st = settings();
    ClearScreen();
    ScrollRect(0, 0, 25, 80, st.TitleAttr, 0, false);
    // The count leaves out the sales removed with F3.
    std::string title = Line("MARKET ANALYSIS  %zu sales", result_.sales - result_.excluded);
    if (result_.first_day)
      title += " " + DayText(result_.first_day) + "-" + DayText(result_.last_day);
    title += "  effective " + DayText(input_.effective_day);
    Put(0, 0, st.TitleAttr, title);
    DrawRates();
    DrawConditions();
    DrawLower();
    Put(kKeyRow, 0, st.TitleAttr, std::string(kAnalysisKeys));
  }

  // Rows 1-9: the rates, what was dropped, and the fit.
  void DrawRates() {
    const Settings& st = settings();
    std::vector<std::string> rows = CoefficientTable(result_);
    rows.erase(rows.begin());  // the title: the screen's own title says it
    const PriceRegression& r = result_.regression;
    for (const DroppedVariable& d : r.dropped)
      rows.push_back(std::string(VariableName(d.variable)) + ": dropped, " + d.reason);
    // Eight rows are written in any case, blank where there is no text, so row 9 stays free for
    // the fit. Since the dropped variables stand at the end of the list, they are the first to be
    // lost when it is longer.
    for (int i = 0; i < 8; ++i)
      Put(1 + i, 0, i == 0 ? st.TitleAttr : st.FieldAttr,
          i < int(rows.size()) ? rows[size_t(i)] : "");
    std::string fit;
    if (r.fitted)
      fit = Line("n %zu  R-sq %.3f  adj %.3f  resid SE ", r.n, r.r_squared, r.adjusted_r_squared) +
            Money(r.residual_se);
    if (!r.left_out.empty()) fit += Line("  left out %zu", r.left_out.size());
    if (!r.outliers.empty()) fit += Line("  outliers %zu", r.outliers.size());
    if (result_.excluded) fit += Line("  removed %zu", result_.excluded);
    Put(9, 0, st.FieldAttr, fit);
  }

  // Rows 10-15: the market conditions and the trend.
  void DrawConditions() {
    const Settings& st = settings();
    // Character C4 is the horizontal line of the DOS character set.
    Put(10, 0, st.TitleAttr, std::string(80, '\xC4'));
    const std::vector<std::string> rows = ConditionsTable(result_);
    // The table's own title, row 0, is skipped; its column heads land on row 11 and at most four
    // more rows follow, up to the line on row 16.
    for (size_t i = 1; i < rows.size() && i <= 5; ++i)
      Put(10 + int(i), 0, i == 1 ? st.TitleAttr : st.FieldAttr, rows[i]);
    Put(16, 0, st.TitleAttr, std::string(80, '\xC4'));
  }

  // Rows 17-22: the reconciliation on the left, the chart on the right.
  void DrawLower() {
    const Settings& st = settings();
    const Reconciliation& rec = result_.reconciliation;
    std::vector<std::string> left{Line("RECONCILIATION (%zu comparables)", rec.count)};
    if (rec.count == 0) {
      // Cut to 38 characters to stay clear of the chart, which starts at column 40.
      left.push_back(rec.message.substr(0, 38));
    } else {
      left.push_back("Range " + Money(rec.low) + "-" + Money(rec.high) +
                     Line("  %.1f%%", rec.spread_percent));
      left.push_back("Mean " + Money(rec.mean) + "  median " + Money(rec.median));
      left.push_back("Weighted by 1/gross " + Money(rec.weighted_mean));
      left.push_back(Line("Least adjusted: comp %d (%.1f%% gross)", rec.least_adjusted,
                          rec.least_gross_percent));
    }
    for (size_t i = 0; i < 6; ++i)
      Put(17 + int(i), 0, i == 0 ? st.TitleAttr : st.FieldAttr, i < left.size() ? left[i] : "", 40);
    PutText(17, 40, st.TitleAttr, FormatField("MEDIAN $/SQ FT BY QUARTER", 40, kLeftText, ' '));
    const std::vector<std::string> bars = QuarterBars(result_.quarters, 8, 4);
    for (size_t i = 0; i < bars.size(); ++i)
      PutText(18 + int(i), 40, i + 1 == bars.size() ? st.TitleAttr : st.FieldAttr, bars[i]);
    if (!result_.quarters.empty()) {
      double low = result_.quarters.back().median_per_foot, high = low;
      for (const QuarterMedian& q : result_.quarters)
        low = std::min(low, q.median_per_foot), high = std::max(high, q.median_per_foot);
      // Written after the chart's title, whose padding to column 79 would otherwise erase it. From
      // column 67 there is room for 13 characters, enough for "85.10-112.45".
      PutText(17, 67, st.TitleAttr, Figure(low, 2) + "-" + Figure(high, 2));
    }
  }

  void TakeRate() {
    const PriceRegression& r = result_.regression;
    struct Choice {
      std::string item;
      int what;
      const Coefficient* c;
    };
    std::vector<Choice> choices;
    const int wanted[] = {kLivingArea, kGarageStalls, kSite};
    // A variable without a coefficient in the regression is not offered. The order of the choices
    // is also that of the menu, whose selection serves as the index below.
    for (int v : wanted)
      if (const Coefficient* c = r.Find(v))
        choices.push_back({KeptRateText({uint8_t(v), c->estimate, 0, 0}), v, c});
    // The time rate comes from the trend and not from the regression, so it has no coefficient to
    // point to.
    if (result_.trend.fitted)
      choices.push_back({KeptRateText({kTimePercentRate, result_.trend.percent_per_month, 0, 0}),
                         kTimePercentRate, nullptr});
    if (choices.empty())
      return Message("No fitted rate to take: " +
                     (r.message.empty() ? result_.trend.message : r.message));
    MenuList menu{{}, " Take Rate "};
    size_t width = 0;
    for (const Choice& c : choices) width = std::max(width, c.item.size());
    for (const Choice& c : choices)
      menu.items.push_back(FormatField(c.item, int(width), kLeftText, ' '));
    uint16_t selected = 0;
    WindowHandle window;
    // This call opens the menu and waits for the choice; the next closes the same window, before
    // any of the returns below.
    const Key key = PopupMenu(6, 30, menu, selected, kMenuOpenDrawChoose, window, {}, true);
    PopupMenu(6, 30, menu, selected, kMenuClose, window, {}, true);
    if (key == kEsc || key == 0 || selected >= choices.size()) return;
    const Choice& c = choices[selected];
    KeptRate kept{uint8_t(c.what), 0, 0, 0};
    int columns = 0;
    if (c.what == kTimePercentRate) {
      kept = {kTimePercentRate, result_.trend.percent_per_month, result_.trend.low,
              result_.trend.high};
      columns = TakeTimeRate(session_, kept.value);
    } else {
      // The figures are copied here because the pointer belongs to the current regression, which
      // Refit() replaces further down.
      kept = {uint8_t(c.what), c.c->estimate, c.c->low, c.c->high};
      if (c.what == kLivingArea) columns = TakeLivingAreaRate(session_, kept.value);
      if (c.what == kGarageStalls) columns = TakeGarageRate(session_, kept.value);
      if (c.what == kSite) columns = TakeSiteRate(session_, kept.value);
    }
    // Set even when no column changed, since the rate still goes into the kept record.
    taken_ = true;
    // The reconciliation follows the grid's new adjusted prices.
    input_.grid.resize(session_.analysis.parent_grid.size());
    const std::vector<GridComparable> mine = GridComparables(session_.Report(), 4);
    input_.grid.insert(input_.grid.end(), mine.begin(), mine.end());
    Refit();
    // Comes after Refit(), so that the tables stored with the rate already show the new
    // reconciliation.
    Keep(kept);
    Draw();
    Message(KeptRateText(kept) +
            Line(" put into the grid: %d comparable%s changed.", columns, columns == 1 ? "" : "s"));
  }

  // The rate goes with the analysis into the record kept with the report.
  void Keep(const KeptRate& rate) {
    AnalysisState& state = session_.analysis;
    // The first rate taken starts from a copy of the stored analysis, so rates kept earlier carry
    // over while the stored record itself stays as it was read. Later rates add to the same
    // pending record.
    if (!state.pending) state.pending = state.stored.value_or(KeptAnalysis{});
    KeptAnalysis& k = *state.pending;
    k.effective_day = input_.effective_day;
    k.sales = uint32_t(result_.sales - result_.excluded);
    k.first_day = result_.first_day;
    k.last_day = result_.last_day;
    k.Take(rate);
    // The text is rebuilt whole for each rate, one line feed after each line; ShowKept() splits it
    // at these.
    k.text.clear();
    for (const std::string& line : AllTables(result_, input_.sales)) k.text += line + "\n";
    // Taking the same kind of rate twice lists it once.
    if (std::find(state.taken_here.begin(), state.taken_here.end(), rate.what) ==
        state.taken_here.end())
      state.taken_here.push_back(rate.what);
    // Needed even when no cell of the grid changed, because the record to be saved with the report
    // did.
    settings().RecordChanged = true;
  }

  void Outliers() {
    std::vector<size_t> shown;
    // Sales already left out come first, so that they can be taken back even if the present fit no
    // longer names them as outliers. The check in the next loop keeps a sale from being listed
    // twice.
    for (size_t i = 0; i < input_.sales.size(); ++i)
      if (input_.excluded[i]) shown.push_back(i);
    for (const Outlier& o : result_.regression.outliers)
      if (!input_.excluded[o.sale]) shown.push_back(o.sale);
    if (shown.empty()) return Message("No sale stands out, and none is left out.");
    // Sales beyond the twelfth are not listed, and their marks stay as they are.
    if (shown.size() > 12) shown.resize(12);
    const Settings& st = settings();
    WindowHandle window =
        OpenWindow(1, 5, 6, int(shown.size()) + 2, 66, st.FieldAttr, st.FieldAttr, true);
    if (!window) return;
    PutText(5, 6, st.TitleAttr,
            FormatField("Space-Leave out/take back  Enter-Refit  Esc-Cancel", 66, kLeftText, ' '));
    // The marks are changed in this copy, so Esc drops the edits and only Enter writes them back.
    std::vector<bool> out;
    for (size_t i : shown) out.push_back(input_.excluded[i]);
    size_t current = 0;
    for (;;) {
      for (size_t row = 0; row < shown.size(); ++row) {
        const Sale& s = input_.sales[shown[row]];
        std::string text =
            std::string(out[row] ? "[out] " : "[   ] ") + SaleLabel(s) + " " + Money(s.price);
        // An outlier names its sale by index into the input's sales. A listed sale that is not
        // among the present outliers shows no figures.
        for (const Outlier& o : result_.regression.outliers)
          if (o.sale == shown[row])
            text += Line("  r %.1f  D %.2f", o.std_residual, o.cooks_distance);
        PutText(7 + int(row), 6, row == current ? st.InputAttr : st.FieldAttr,
                FormatField(text, 66, kLeftText, ' '));
      }
      SetCursor(26, 0);
      const Key key = GetKey();
      if (key == kEsc) break;
      if (key == kUp && current > 0) --current;
      if (key == kDown && current + 1 < shown.size()) ++current;
      if (key == ' ') out[current] = !out[current];
      // Refits whether or not a mark was changed.
      if (key == kEnter) {
        for (size_t row = 0; row < shown.size(); ++row) input_.excluded[shown[row]] = out[row];
        CloseWindow(window);
        Refit();
        Draw();
        return Message(Line("Refitted without %zu sale%s.", result_.excluded,
                            result_.excluded == 1 ? "" : "s"));
      }
    }
    CloseWindow(window);
  }

  SupportContext Context() const {
    SupportContext c;
    c.where = where_;
    // The pending record, when there is one, was built from the stored one and holds the newer
    // rates, so it is preferred.
    const std::optional<KeptAnalysis>& k =
        session_.analysis.pending ? session_.analysis.pending : session_.analysis.stored;
    if (k)
      for (const KeptRate& r : k->rates) {
        // For the time rate only the fact that it was taken is passed on; the others go with their
        // values.
        if (r.what == kTimePercentRate)
          c.time_taken = true;
        else
          c.taken.push_back({r.what, r.value});
      }
    return c;
  }

  void Support() {
    const std::string text = SupportParagraph(result_, Context(), kClipboardTextRoom);
    const std::string name = ClipboardName(session_.Report());
    StoreTextComment(kClipboardEntry, name, text);
    Draw();
    Message("Support stored in the clipboard as " + name + ": ZEBXCOM retrieves it.");
  }

  void AllMatches() {
    // A copy, so that the larger limit does not reach the caller's search. 32000 still fits the
    // 16-bit field, which ends at 32767.
    comps::SearchSpec spec = spec_;
    spec.max_list_size = int16_t(kAllMatches);
    comps::CompList list(kAllMatches);
    Message("Searching the whole comp file...");
    const comps::ScanResult scan =
        comps::RunScan(comp_, comps::ChooseScan(spec), spec, list, name_);
    // The input is not replaced until the search and the reading have both succeeded, so after
    // either failure the screen shows the earlier analysis again.
    if (list.Count() == 0) {
      Draw();
      return Message("No comp matches the search.");
    }
    std::vector<Sale> sales;
    if (ReadListedSales(comp_, list, JulianToDate(input_.effective_day).year, sales) != kOk) {
      Draw();
      return Message("The comp file is being written by another station; try again in a moment.");
    }
    // The old marks are dropped with the old sales, since their indexes would now point at
    // different ones. The grid's comparables stay.
    input_.sales = std::move(sales);
    input_.excluded.assign(input_.sales.size(), false);
    Refit();
    Draw();
    // A search that was stopped is still analyzed with the matches it had found, and the message
    // says so.
    Message(Line("%d matches of %lld comps examined%s.", list.Count(),
                 static_cast<long long>(scan.examined), scan.stopped ? " (stopped)" : ""));
  }

  void Print() {
    PrintAnalysisAddendum(session_, result_, input_);
    // Redrawn first, so that the outcome appears over the analysis.
    Draw();
    ShowPrintOutcome();
  }

  void ReadKept() {
    AnalysisState& state = session_.analysis;
    // The flag lives in the session, so once it is set, opening the screen again does not load the
    // record a second time.
    if (state.read) return;
    state.read = LoadKeptAnalysis(session_.Report(), state.stored) == kOk || !state.stored;
  }

  static std::string KeptSummary(const KeptAnalysis& k) {
    std::string text = Line("Kept with the report: %u sales", k.sales);
    for (const KeptRate& r : k.rates) text += ", " + KeptRateText(r);
    return text + ".  F9 shows it.";
  }

  void ShowKept() {
    const std::optional<KeptAnalysis>& k =
        session_.analysis.pending ? session_.analysis.pending : session_.analysis.stored;
    if (!k) return Message("No analysis is kept with this report yet: take a rate (F2) and save.");
    std::vector<std::string> lines{KeptSummary(*k).substr(0, 78)};
    size_t start = 0;
    // Text that ends in a line feed leaves `start` at its size, so no empty line is added; a last
    // line without one is taken up to the end.
    while (start < k->text.size()) {
      const size_t end = k->text.find('\n', start);
      lines.push_back(
          k->text.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    const Settings& st = settings();
    size_t top = 0;
    for (;;) {
      ScrollRect(0, 0, 24, 80, st.TitleAttr, 0, false);
      Put(0, 0, st.TitleAttr, "MARKET ANALYSIS KEPT WITH THE REPORT");
      // A page is 22 lines on rows 1 to 22. With 50 lines the pages start at 0, 22 and 44, and
      // PgDn then stops because 66 is past the end.
      for (size_t i = 0; i < 22 && top + i < lines.size(); ++i)
        Put(1 + int(i), 0, st.FieldAttr, lines[top + i]);
      Put(kKeyRow, 0, st.TitleAttr, "PgUp/PgDn-Scroll   Esc-Return");
      SetCursor(26, 0);
      const Key key = GetKey();
      if (key == kEsc) break;
      if (key == kPgDn && top + 22 < lines.size()) top += 22;
      // `top` is unsigned, so it is compared before the subtraction; going below zero would wrap
      // to a huge number.
      if (key == kPgUp) top = top >= 22 ? top - 22 : 0;
    }
    Draw();
  }

  MarketSession& session_;
  comps::CompFile& comp_;
  const comps::SearchSpec& spec_;
  const std::string& name_;
  AnalysisInput input_;
  Analysis result_;
  std::string where_;
  bool taken_ = false;
};

}  // namespace

// False covers two cases: the analysis could not be loaded, or the user left without taking a
// rate. True means that at least one rate was taken.
bool RunMarketAnalysis(MarketSession& session, comps::CompFile& comp, const comps::CompList& list,
                       const comps::SearchSpec& spec, const std::string& comp_file_name) {
  AnalysisScreen screen(session, comp, spec, comp_file_name);
  if (!screen.Load(list)) return false;
  return screen.Run();
}

}  // namespace zeb
