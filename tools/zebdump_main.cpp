// zebdump FILE [--key N | --physical]: shows a record-manager file's
// specification, record count and records (by key 0 unless told).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/recordmgr/dump.h"
#include "platform/recordmgr/record_manager.h"

int main(int argc, char** argv) {
  const char* usage = "usage: zebdump FILE [--key N | --physical]\n";
  if (argc < 2 || argc > 4) {
    std::fputs(usage, stderr);
    return 2;
  }
  int key = 0;
  const std::string option = argc > 2 ? argv[2] : "";
  if (option == "--physical" && argc == 3) {
    // DumpFile takes one number for the order: -1 means physical order, 0 and up a key.
    key = -1;
  } else if (option == "--key" && argc == 4) {
    char* end = nullptr;
    const long n = std::strtol(argv[3], &end, 10);
    // A leftover character such as the x in "3x" is refused. A number too large for long comes
    // back as LONG_MAX, which the upper limit catches.
    if (*end != '\0' || n < 0 || n > 255) {
      std::fputs(usage, stderr);
      return 2;
    }
    key = int(n);
  } else if (argc != 2) {
    std::fputs(usage, stderr);
    return 2;
  }
  const zeb::Status status = zeb::DumpFile(argv[1], key, std::cout);
  if (status != zeb::kOk) {
    std::fprintf(stderr, "zebdump: %s: record manager status %d\n", argv[1], status);
    // The refusal reason is a second line, printed only when the record manager has one to give.
    if (!zeb::RefusalReason().empty()) std::fprintf(stderr, "zebdump: %s\n", zeb::RefusalReason().c_str());
    return 1;
  }
  return 0;
}
