// The one table of key names: the headless key script, the key check tool
// and logs all spell keys this way ("F1", "Shift-Tab", "Ctrl-Left", "PgDn",
// "Alt-F12", "Alt-Q").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/key_codes.h"

namespace zeb {

// The code of a named key, case-blind; nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

// The name of an extended or control key ("F1", "Enter"), or empty.
std::string KeyName(Key key);

// Parses a key script: plain characters stand for themselves (CP437 bytes,
// UTF-8 glyphs mapped back to CP437), named keys stand in braces
// ("abc{Enter}{Alt-F2}"), "{0x3B00}" gives a raw code and "{{" a brace.
// Returns false with `error` set on an unknown name or an unclosed brace.
bool ParseKeyScript(std::string_view script, std::vector<Key>& keys, std::string& error);

}  // namespace zeb
