// For the tests: reads back the soft font downloads of a PCL stream, so
// that a test checks what a printer would take from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zeb {

struct DownloadedFont {
  int id = -1;
  std::string header;                    // the 64-byte font header
  std::map<int, std::string> characters;  // code: descriptor and bitmap
  bool permanent = false;
};

inline int BigU16(std::string_view bytes, size_t at) {
  return uint8_t(bytes[at]) << 8 | uint8_t(bytes[at + 1]);
}
inline int BigI16(std::string_view bytes, size_t at) { return int16_t(BigU16(bytes, at)); }

// Every font of `pcl`: Esc*c#D, Esc)s#W and the header, then Esc*c#E and
// Esc(s#W with each character, then Esc*c5F. Anything else between two
// fonts is skipped; a download cut short ends the list.
inline std::vector<DownloadedFont> ParseDownloads(std::string_view pcl) {
  std::vector<DownloadedFont> fonts;
  size_t at = 0;
  // The number of command "\x1B" + `prefix` + digits + `final` at `at`.
  auto command = [&](std::string_view prefix, char final, int& value) {
    if (pcl.substr(at, 1 + prefix.size()) != "\x1B" + std::string(prefix)) return false;
    size_t i = at + 1 + prefix.size(), start = i;
    while (i < pcl.size() && pcl[i] >= '0' && pcl[i] <= '9') ++i;
    if (i == start || i >= pcl.size() || pcl[i] != final) return false;
    value = std::stoi(std::string(pcl.substr(start, i - start)));
    at = i + 1;
    return true;
  };
  int value = 0, code = 0;
  while (at < pcl.size()) {
    if (!command("*c", 'D', value)) {
      ++at;
      continue;
    }
    DownloadedFont font;
    font.id = value;
    if (!command(")s", 'W', value) || at + size_t(value) > pcl.size()) break;
    font.header = std::string(pcl.substr(at, size_t(value)));
    at += size_t(value);
    while (command("*c", 'E', code)) {
      if (!command("(s", 'W', value) || at + size_t(value) > pcl.size()) return fonts;
      font.characters[code] = std::string(pcl.substr(at, size_t(value)));
      at += size_t(value);
    }
    font.permanent = command("*c", 'F', value) && value == 5;
    fonts.push_back(font);
  }
  return fonts;
}

}  // namespace zeb
