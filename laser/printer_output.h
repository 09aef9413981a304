// Where the laser pages go. Page builders write PCL bytes to a
// PrinterOutput; the page cycle also needs the printer setup's bracket
// (initialize, reset) and the pause after each page, and the download the
// raw copy of files, which LaserPrinter adds.
#pragma once

#include <string>
#include <string_view>

namespace zeb {

class PrinterOutput {
 public:
  virtual ~PrinterOutput() = default;
  // Sends the bytes unchanged (no line-end translation).
  virtual void Write(std::string_view bytes) = 0;
};

class LaserPrinter : public PrinterOutput {
 public:
  // Pushes what was written out to the device.
  virtual void Flush() = 0;
  // The printer setup's initialization codes, before a job.
  virtual void Initialize() = 0;
  // The setup's reset codes, after a job.
  virtual void Reset() = 0;
  // Waits the setup's delay after page (nothing when it is 0).
  virtual void WaitAfterPage() = 0;
  // Sends every file of the current directory that matches the DOS
  // pattern ("*.fnt") unchanged, in directory order.
  virtual void CopyFiles(std::string_view pattern) = 0;
};

// Collects the bytes in memory.
class StringOutput final : public PrinterOutput {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace zeb
