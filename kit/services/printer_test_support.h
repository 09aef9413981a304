// For the printer setup and printer control tests: a fresh data directory
// (also drive C:), the kit's settings at their built-in values, a headless
// console with a key script, PRN captured in memory, and direct access to
// the stored setups as the next run would see them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/screen/memory.h"
#include "kit/screen/settings.h"
#include "kit/screen/video.h"
#include "kit/services/btrieve_file.h"
#include "kit/services/data_path.h"
#include "kit/services/printer_setup.h"
#include "kit/services/printer_setup_file.h"
#include "platform/console/headless_console.h"
#include "platform/dos/printer_stream.h"

namespace zeb::testing {

class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ResetAllocationFailures();
    DirectoryNumber = 0;
    printer_setup() = DefaultPrinterSetup("");
    old_dir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "zebpsu-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
    ::setenv("ZEB_DRIVE_C", dir_.c_str(), 1);
    capture_ = std::make_unique<ScopedPrinterCapture>();
    Keys("");
  }
  void TearDown() override {
    capture_.reset();
    ResetAllocationFailures();
    ::unsetenv("ZEB_DRIVE_C");
    std::filesystem::current_path(old_dir_);
    std::filesystem::remove_all(dir_);
  }

  // A console with this key script, drawn on from now on.
  HeadlessConsole& Keys(std::string_view script) {
    console_ = std::make_unique<HeadlessConsole>(script);
    UseConsole(*console_);
    return *console_;
  }
  HeadlessConsole& console() { return *console_; }

  // Stores `setup` in ZEBPSU.DAT as a new record, creating the file.
  void Store(const PrinterSetup& setup) {
    std::array<uint8_t, kPositionBlockSize> block{};
    ASSERT_EQ(OpenPrinterSetupFile("ZEBPSU.DAT", block), kOk);
    ClosePrinterSetupFile(block);
    BtrieveFile file;
    ASSERT_EQ(file.Open("ZEBPSU.DAT"), kOk);
    ASSERT_EQ(file.Insert(setup.Bytes()), kOk);
  }

  // What was printed to PRN since the test began.
  const std::string& Printed() const { return capture_->Bytes(); }
  // From now on PRN is what ZEB_PRN names, as in the programs.
  void StopCapture() { capture_.reset(); }

  // The stored setup of `identifier` in ZEBPSU.DAT, read through a fresh
  // open; nullopt when the file or the record is missing.
  std::optional<PrinterSetup> Stored(std::string_view identifier) {
    if (!std::filesystem::exists("ZEBPSU.DAT")) return std::nullopt;
    BtrieveFile file;
    if (file.Open("ZEBPSU.DAT") != kOk) return std::nullopt;
    std::string key(identifier);
    key.resize(9, ' ');
    PrinterSetup setup;
    uint16_t length = PrinterSetup::kSize;
    if (file.Get(kGetEqual, 0, key, setup.Bytes(), length, "\x04") != kOk) return std::nullopt;
    return setup;
  }

  static std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::filesystem::path dir_;

 private:
  std::filesystem::path old_dir_;
  std::unique_ptr<HeadlessConsole> console_;
  std::unique_ptr<ScopedPrinterCapture> capture_;
};

}  // namespace zeb::testing
