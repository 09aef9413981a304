// zebdump FILE [--key N | --physical]: shows a record-manager file's
// specification, record count and records (by key 0 unless told).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/cli/standard_options.h"
#include "platform/recordmgr/dump.h"
#include "platform/recordmgr/record_manager.h"

namespace {

constexpr zeb::ProgramText kProgram = {
    "zebdump", "FILE [--key N | --physical]",
    "Prints a record-manager file's layout (record length, page size, keys and\n"
    "segments, collating sequence), its record count and its records as\n"
    "offset-annotated hex and text.\n"
    "\n"
    "  FILE        the keyed file, such as ZEBCOMPS.DAT\n"
    "  --key N     the records in the order of key N (default key 0)\n"
    "  --physical  the records in the order they are stored\n"};

}  // namespace

int main(int argc, char** argv) {
  if (const auto status = zeb::AnswerStandardOption(argc, argv, kProgram)) return *status;
  // An option where the file belongs is a mistake; a file named so is ./-x.
  if (argc < 2 || argc > 4 || argv[1][0] == '-') return zeb::UsageError(kProgram);
  int key = 0;
  const std::string option = argc > 2 ? argv[2] : "";
  if (option == "--physical" && argc == 3) {
    key = -1;
  } else if (option == "--key" && argc == 4) {
    char* end = nullptr;
    const long n = std::strtol(argv[3], &end, 10);
    if (*end != '\0' || n < 0 || n > 255) return zeb::UsageError(kProgram);
    key = int(n);
  } else if (argc != 2) {
    return zeb::UsageError(kProgram);
  }
  const zeb::Status status = zeb::DumpFile(argv[1], key, std::cout);
  if (status != zeb::kOk) {
    std::fprintf(stderr, "zebdump: %s: record manager status %d\n", argv[1], status);
    if (!zeb::RefusalReason().empty()) std::fprintf(stderr, "zebdump: %s\n", zeb::RefusalReason().c_str());
    return 1;
  }
  return 0;
}
