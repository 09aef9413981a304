// Where the printer stream's bytes go: one destination of one job.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zeb {

class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual bool Write(std::span<const uint8_t> bytes) = 0;
  virtual bool Flush() = 0;
  // Releases the destination; false when what was written may be lost.
  virtual bool Close() = 0;
  // The file descriptor written to; -1 when it is no file.
  virtual int Fd() const { return -1; }
  // After Close: the job made no page, so nothing was printed (a PDF
  // printer then leaves the earlier file as it was).
  virtual bool PrintedNothing() const { return false; }
  // Why the last call failed, in plain words.
  const std::string& problem() const { return problem_; }

 protected:
  std::string problem_;
};

}  // namespace zeb
