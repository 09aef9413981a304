// Key names and the key-script parser built on them.
#include "platform/console/key_names.h"

#include <cctype>
#include <charconv>

#include "platform/console/cp437.h"

namespace zeb {
namespace {

struct KeyNameEntry {
  const char* name;
  Key key;
};

// Searched both ways, by name in KeyFromName and by code in KeyName. The first match wins, so if
// two rows shared a code, the earlier one would give the printed name.
constexpr KeyNameEntry kFixedNames[] = {
    {"Enter", kEnter},       {"Esc", kEsc},           {"Backspace", kBackspace},
    {"Tab", kTab},           {"Shift-Tab", kShiftTab}, {"Home", kHome},
    {"Up", kUp},             {"PgUp", kPgUp},         {"Left", kLeft},
    {"Right", kRight},       {"End", kEnd},           {"Down", kDown},
    {"PgDn", kPgDn},         {"Ins", kIns},           {"Del", kDel},
    {"Ctrl-Left", kCtrlLeft}, {"Ctrl-Right", kCtrlRight}, {"Ctrl-End", kCtrlEnd},
    {"Ctrl-Home", kCtrlHome}, {"Ctrl-PgUp", kCtrlPgUp}, {"Ctrl-PgDn", kCtrlPgDn},
    {"Space", 0x20},
};

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast matters: std::tolower is undefined for negative values other than EOF, which bytes
  // above 0x7F become where char is signed.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
  return true;
}

constexpr int kFunctionKeys = 12;
constexpr std::string_view kAltPrefix = "Alt-";
constexpr std::string_view kAltChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// "F1".."F12" with an optional "Shift-", "Ctrl-" or "Alt-" in front.
std::optional<Key> FunctionKeyFromName(std::string_view name) {
  // The plain form stands unless a prefix below replaces it.
  Key (*form)(int) = [](int n) { return FunctionKey(n); };
  constexpr std::string_view kPrefixes[] = {"Shift-", "Ctrl-", "Alt-"};
  Key (*const kForms[])(int) = {[](int n) { return ShiftFunctionKey(n); },
                                [](int n) { return CtrlFunctionKey(n); },
                                [](int n) { return AltFunctionKey(n); }};
  for (size_t i = 0; i < 3; ++i) {
    // The size test is strict, so a bare "Shift-" is not stripped and then fails the check for
    // 'f'. Only one prefix is taken: "Ctrl-Shift-F1" leaves "Shift-F1", which fails the same way.
    if (name.size() > kPrefixes[i].size() &&
        SameNoCase(name.substr(0, kPrefixes[i].size()), kPrefixes[i])) {
      name.remove_prefix(kPrefixes[i].size());
      form = kForms[i];
      break;
    }
  }
  if (name.size() < 2 || std::tolower(uint8_t(name[0])) != 'f') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
  // The number must run to the end of the name and lie in 1 to 12: "F1x" stops early, "F13" is too
  // high, and "F-3" parses as -3 and is too low.
  if (ec != std::errc() || end != name.data() + name.size() || n < 1 || n > kFunctionKeys)
    return std::nullopt;
  return form(n);
}

// "Alt-A".."Alt-Z" (either case) and "Alt-0".."Alt-9".
std::optional<Key> AltCharFromName(std::string_view name) {
  // Exactly one character may follow the prefix, so "Alt-F" is the letter while "Alt-F1" is left
  // to FunctionKeyFromName.
  if (name.size() != kAltPrefix.size() + 1 || !SameNoCase(name.substr(0, 4), kAltPrefix))
    return std::nullopt;
  const Key key = AltCharKey(name.back());
  // Zero is how AltCharKey reports a character without an Alt code.
  if (key == 0) return std::nullopt;
  return key;
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
  for (const KeyNameEntry& e : kFixedNames)
    if (SameNoCase(name, e.name)) return e.key;
  // A name that starts like a raw code is settled here and never tried as another kind. Zero,
  // trailing characters and values above 0xFFFF are refused; a number too large for unsigned sets
  // ec.
  if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(name.data() + 2, name.data() + name.size(), v, 16);
    if (ec == std::errc() && end == name.data() + name.size() && v > 0 && v <= 0xFFFF)
      return Key(v);
    return std::nullopt;
  }
  if (const std::optional<Key> alt = AltCharFromName(name)) return alt;
  return FunctionKeyFromName(name);
}

std::string KeyName(Key key) {
  // Space is left out, so its code gives an empty name although KeyFromName accepts "Space".
  for (const KeyNameEntry& e : kFixedNames)
    if (e.key == key && key != 0x20) return e.name;
  for (int n = 1; n <= kFunctionKeys; ++n) {
    const std::string f = "F" + std::to_string(n);
    if (key == FunctionKey(n)) return f;
    if (key == ShiftFunctionKey(n)) return "Shift-" + f;
    if (key == CtrlFunctionKey(n)) return "Ctrl-" + f;
    if (key == AltFunctionKey(n)) return "Alt-" + f;
  }
  for (const char c : kAltChars)
    if (key == AltCharKey(c)) return std::string(kAltPrefix) + c;
  return {};
}

// Keys are appended to what the vector already holds, and those read before an error stay in it.
// The error string is written only on failure.
bool ParseKeyScript(std::string_view script, std::vector<Key>& keys, std::string& error) {
  size_t i = 0;
  while (i < script.size()) {
    if (script[i] == '{') {
      // The doubled brace must be tested before a name is looked for: "{{{0x3B00}" is a brace
      // followed by a raw code.
      if (i + 1 < script.size() && script[i + 1] == '{') {
        keys.push_back('{');
        i += 2;
        continue;
      }
      const size_t close = script.find('}', i);
      if (close == std::string_view::npos) {
        error = "unclosed brace at offset " + std::to_string(i);
        return false;
      }
      // For "{}" this is empty, which KeyFromName rejects like any unknown name.
      const std::string_view name = script.substr(i + 1, close - i - 1);
      const std::optional<Key> key = KeyFromName(name);
      if (!key) {
        error = "unknown key name {" + std::string(name) + "}";
        return false;
      }
      keys.push_back(*key);
      i = close + 1;
      continue;
    }
    size_t used = 0;
    const uint8_t byte = Cp437FromUtf8(script.substr(i), used);
    keys.push_back(byte);
    // The loop ends only if the conversion reports at least one byte used for each character.
    i += used;
  }
  return true;
}

}  // namespace zeb
