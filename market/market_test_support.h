// For the market-data module's screen tests: a fresh data directory with an
// initialization file, a parent's report file and phrase table, and a run
// of the whole module on a recording console with a key script.
#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/data_directory_test_support.h"
#include "kit/services/data_path.h"
#include "kit/services/init_file_writer.h"
#include "kit/services/init_settings.h"
#include "market/market_module.h"
#include "market/report/grid_fields.h"
#include "market/report/market_report.h"
#include "market/report/phrase_table.h"
#include "market/report/report_fields.h"
#include "platform/console/recording_console.h"

namespace zeb::testing {

class MarketModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ResetInitSettings();
    DirectoryNumber = 0;
    // Files made before a run may draw (the comment file's open does).
    console_ = std::make_unique<RecordingConsole>();
    UseConsole(*console_);
    init_.AdjustmentMark = "X";
    init_.PrinterEntries[0].Name = "Epson FX";
    ReportView r = report_.View();
    r.SetText(report::kFileNumber, "123");
    r.SetText(report::kAppraisalDate, "19980512");
    const report::Page1Subject& s = report::Page1SubjectColumn();
    r.SetText(s.address1, "1 Elm St");
    r.SetText(s.location, "Average");
    r.SetText(s.site_view, "70x125");
    phrases_.assign(kPhraseTableSize, 0);
  }
  void TearDown() override { DirectoryNumber = 0; }

  void Laser() { init_.PrinterEntries[0].Name = "HP LaserJet"; }

  // Writes the files and runs the module with `script` as the user's keys;
  // `recompute` is the seventh argument; `after_load` runs between the
  // load and the pages (another station's work, say).
  RecordingConsole& Run(std::string_view script, std::string_view run_flag = "1",
                        bool recompute = false, const std::function<void()>& after_load = {}) {
    WriteFiles();
    if (before_start_) before_start_();
    console_ = make_console_ ? make_console_(script) : std::make_unique<RecordingConsole>(script);
    UseConsole(*console_);
    module_ = std::make_unique<MarketModule>();
    MarketCommandLine line;
    EXPECT_TRUE(ParseMarketCommandLine(
        {"ZEB", "R.RPT", "0", std::string(run_flag), "0", "R.PHR", recompute ? "1" : "0"}, line));
    std::string error;
    EXPECT_EQ(module_->Start(line, error), StartResult::kLoad) << error;
    module_->Load();
    if (after_load) after_load();
    if (module_->RunsPages()) module_->Run();
    return *console_;
  }

  // Stores comparables 4-6 in ADDM.DAT before the run, as an earlier run
  // would have: `fill` writes them into a copy of the parent's report.
  template <typename Fill>
  void SaveComparables(Fill fill) {
    WriteFiles();
    ReportBuffer copy = report_;
    fill(copy.View());
    ASSERT_EQ(SaveMarketReport(copy.View(), MarketTexts{}), 0);
  }

  // Another station loads report 123's market record, `edit`s its copy of
  // the report and saves, as a station beside the module's run would.
  template <typename Edit>
  static void SaveAtAnotherStation(Edit edit) {
    ReportBuffer r;
    r.View().SetText(report::kFileNumber, "123");
    MarketTexts texts;
    MarketRecord loaded;
    ASSERT_EQ(LoadMarketReport(r.View(), texts, &loaded), kOk);
    edit(r.View());
    ASSERT_EQ(SaveMarketReport(r.View(), texts, loaded, nullptr), kOk);
  }

  // Phrase j of the record of phrase number k, in the parent's table as the
  // run left it.
  std::string PhraseInFile(int k, int width, int j) {
    std::vector<uint8_t> bytes = FileBytes("R.PHR");
    std::optional<PhraseRecord> record = PhraseTable(bytes).Record(k, width);
    return record ? std::string(record->Phrase(j)) : "no record";
  }
  void SetPhrase(int k, int width, int j, std::string_view text) {
    PhraseTable(phrases_).Record(k, width)->SetPhrase(j, text);
  }

  // The module's report copy after the run.
  ConstReportView Copy() { return module_->session().report.View(); }
  std::string Cell(ReportField f) { return std::string(Copy().Text(f)); }

  // What ADDM.DAT holds for the report, loaded as the next run would.
  ReportBuffer Stored(MarketTexts* texts = nullptr) {
    ReportBuffer stored;
    stored.View().SetText(report::kFileNumber, "123");
    MarketTexts t;
    stored_status_ = LoadMarketReport(stored.View(), t);
    if (texts) *texts = t;
    return stored;
  }

  std::vector<uint8_t> FileBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void WriteFiles() {
    WriteInitFile("ZEBINIT.DAT", Settings{}, init_);
    std::ofstream("R.RPT", std::ios::binary)
        .write(reinterpret_cast<const char*>(report_.Bytes().data()), std::streamsize(kReportSize));
    std::ofstream("R.PHR", std::ios::binary)
        .write(reinterpret_cast<const char*>(phrases_.data()), std::streamsize(phrases_.size()));
  }

  InitSettings init_;
  ReportBuffer report_;  // the parent's report
  std::vector<uint8_t> phrases_;
  int stored_status_ = -1;
  std::unique_ptr<RecordingConsole> console_;
  // The console a run gets for its script, when not a RecordingConsole.
  std::function<std::unique_ptr<RecordingConsole>(std::string_view script)> make_console_;
  // Runs after the files are written, before the module starts (the data
  // directory made read-only, say).
  std::function<void()> before_start_;
  std::unique_ptr<MarketModule> module_;
  ScopedDataDirectory dir_{"zebmkt"};
};

}  // namespace zeb::testing
