// A console for tests and scripted runs: the same cell array, keys taken
// from a key script, the cells read back as UTF-8 text and attributes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"

namespace zeb {

class HeadlessConsole : public Console {
 public:
  // `script` is in the key-script notation of key_names.h; a bad script
  // aborts, since it is a fault in the test that wrote it.
  explicit HeadlessConsole(std::string_view script = "");

  // Appends more keys to the script.
  void Type(std::string_view script);

  // Once the script is used up, every read answers Esc so that screen loops
  // end; a program that keeps reading after that many Escs is stuck, and the
  // run aborts instead of hanging.
  static constexpr int kMaxReadsPastEnd = 200;

  Key ReadKey() override;
  bool KeyWaiting() override { return next_ < keys_.size(); }
  void Beep() override { ++beeps_; }

  // The glyphs of `width` cells from (row, col) as UTF-8.
  std::string Text(int row, int col, int width) const;
  // A whole row, trailing blanks kept.
  std::string Row(int row) const { return Text(row, 0, kScreenCols); }
  // All 25 rows, trailing blanks removed, joined by '\n'.
  std::string Screen() const;
  // The raw CP437 bytes of `width` cells.
  std::string Bytes(int row, int col, int width) const;

  int Beeps() const { return beeps_; }
  size_t KeysLeft() const { return keys_.size() - next_; }
  int ReadsPastEnd() const { return reads_past_end_; }

 private:
  std::vector<Key> keys_;
  size_t next_ = 0;
  int beeps_ = 0;
  int reads_past_end_ = 0;
};

}  // namespace zeb
