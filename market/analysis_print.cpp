/*
 * Builds the addendum as one string of bytes, in PCL or in plain text, and sends it to the
 * printer. Both forms take their table lines from the same function, so they agree on the figures;
 * the PCL form adds the heading block and the two charts. The printing function drives the rest:
 * it asks first, then retrieves the printer setup, gathers the heading, initializes the printer,
 * writes the one string that suits the session's laser mode, and resets the printer.
 */
#include "market/analysis_print.h"

#include "kit/screen/prompt.h"
#include "kit/screen/settings.h"
#include "kit/screen/text_utils.h"
#include "kit/services/data_path.h"
#include "kit/services/printer_control.h"
#include "kit/services/printer_setup_file.h"
#include "kit/services/printer_setup_screen.h"
#include "laser/merge_table.h"
#include "laser/page_heading.h"
#include "laser/pcl_writer.h"
#include "market/analysis/analysis_charts.h"
#include "market/analysis/analysis_text.h"
#include "market/comps/comp_file.h"
#include "market/comps/comp_print.h"
#include "market/report/report_fields.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/printer_stream.h"
#include "platform/pcl/raster_encode.h"

namespace zeb {
namespace {

using namespace analysis;

// The tables' font: the fixed face at 12 characters an inch and 10 points,
// so that a 78-character line fits the page.
constexpr std::string_view kTableFont = "\x1B&l0O\x1B(8U\x1B(s0p12h10v0s0b3T";
// Decipoints: the tables start under the heading block and the title, a
// line of the table font apart; the charts (dots) follow them.
constexpr int kTableLeft = 117, kTitleTop = 1130, kTableTop = 1330, kLineHeight = 110;
// The last of 25 lines stands at 1330 + 24 x 110 = 3970 decipoints. The charts start at dot 1850,
// which at 300 dots an inch is 4440 decipoints, so a higher limit or line height can run the
// tables into them.
constexpr int kMaxTableLines = 25;
constexpr double kChartTop = 1850, kChartLeft = 30, kChartGap = 60;

// The smaller of the two compressed forms of the chart.
std::string RasterOf(const Bitmap& b) {
  // 2 and 3 are PCL's compression methods: packed bytes within a row, and differences from the row
  // above. On a tie the packed form is used.
  const std::string packed = pcl::RasterGraphic(b.rows, b.width, b.height, 300, 2);
  const std::string delta = pcl::RasterGraphic(b.rows, b.width, b.height, 300, 3);
  return delta.size() < packed.size() ? delta : packed;
}

class PrinterJob final : public PrinterOutput {
 public:
  void Write(std::string_view bytes) override {
    const PrintStatus s = ThePrinterStream().Write(bytes);
    if (status_ == PrintStatus::kOk) status_ = s;
  }

 private:
  PrintStatus status_ = PrintStatus::kOk;
};

}  // namespace

std::vector<std::string> AddendumTableLines(const Analysis& a, const std::vector<Sale>& sales) {
  std::vector<std::string> lines = CoefficientTable(a);
  const std::vector<std::string> fit = FitLines(a, sales);
  // The fit and what was dropped; the lists of sales stay on the screen.
  for (const std::string& line : fit)
    if (line.starts_with("n ") || line.starts_with("Dropped") || line.starts_with("Left out:"))
      lines.push_back(line);
  for (const auto& part : {ConditionsTable(a), ReconciliationLines(a)}) {
    lines.push_back("");
    lines.insert(lines.end(), part.begin(), part.end());
  }
  // The cut is made at the end, so a long table costs the last lines of the reconciliation first,
  // in the plain form as well.
  if (lines.size() > size_t(kMaxTableLines)) lines.resize(size_t(kMaxTableLines));
  return lines;
}

std::string AnalysisAddendumPcl(const HeadingFields& heading, const Analysis& a,
                                const AnalysisInput& input) {
  StringOutput out;
  out.Write(kPageLines);
  PageHeadingBlock(out, heading, false);
  out.Write(std::string(kHeadingFont) + TextAt(2520, kTitleTop, "MARKET ANALYSIS"));
  // A PCL font stays selected until the next selection, so it is sent once, after the title and
  // before the lines.
  out.Write(kTableFont);
  int y = kTableTop;
  for (const std::string& line : AddendumTableLines(a, input.sales)) {
    // An empty line sends nothing, but y still moves on, which leaves the gap between the tables.
    if (!line.empty()) out.Write(TextAt(kTableLeft, y, line));
    y += kLineHeight;
  }
  out.Write(DotPosition(kChartLeft, kChartTop) + RasterOf(PriceAreaChart(a, input)));
  out.Write(DotPosition(kChartLeft + kChartWidth + kChartGap, kChartTop) +
            RasterOf(PerFootMonthChart(a, input)));
  out.Write(kFormFeed);
  return out.bytes();
}

std::string AnalysisAddendumText(const HeadingFields& heading, const Analysis& a,
                                 const std::vector<Sale>& sales, std::string_view margin) {
  std::string out;
  const auto line = [&](std::string_view text) {
    out += std::string(margin) + std::string(text) + "\r\n";
  };
  line("MARKET ANALYSIS" + std::string(40, ' ') + "File No. " + heading.file_number);
  line(heading.address + (heading.city.empty() ? "" : ", " + heading.city));
  line(std::string(79, '-'));
  for (const std::string& text : AddendumTableLines(a, sales)) line(text);
  out += "\f";
  return out;
}

HeadingFields AddendumHeading(ConstReportView report) {
  MergeTable merge;
  // The two sources are not mixed: once merge.dat has been read, the report is not looked at. The
  // fallback fills in three fields and leaves the others, such as the borrower, empty.
  if (MergeTable::Read(HostPath(DataPath("merge.dat", false)), merge))
    return HeadingFromMerge(merge);
  HeadingFields h;
  h.file_number = Trim(report.Text(report::kFileNumber));
  h.address = Trim(report.Text(report::kSubjectAddress));
  h.city = Trim(report.Text(report::kSubjectCity));
  return h;
}

void PrintAnalysisAddendum(const MarketSession& session, const Analysis& a,
                           const AnalysisInput& input) {
  const Settings& st = settings();
  // M comes back to the question after the setup screen, and Esc leaves before the printer is
  // touched.
  for (;;) {
    const Key key =
        AskKey("Press <ENTER> to print the Market Analysis addendum.  <M>odify printer... ",
               st.FieldAttr, " M\x1B");
    if (key == kEsc) return;
    if (key != 'M') break;
    EditPrinterSetup(comps::kProductCode, kAnalysisPrinterSetup);
  }
  // Retrieved after the loop, so that it follows any editing done through M.
  RetrievePrinterSetup(comps::kProductCode, kAnalysisPrinterSetup);
  const HeadingFields heading = AddendumHeading(session.report.View());
  InitializePrinter();
  PrinterJob job;
  if (session.laser_mode) {
    job.Write(AnalysisAddendumPcl(heading, a, input));
  } else {
    job.Write(AnalysisAddendumText(heading, a, input.sales, comps::PrintMargin()));
  }
  ResetPrinter();
}

}  // namespace zeb
