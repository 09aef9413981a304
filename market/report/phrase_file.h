// The parent's phrase table file as ZEBMKT2 uses it: one record read when
// a field is entered, one phrase stored by Alt-F3 to Alt-F8. Each goes to
// the file as it is at that moment, never through a copy of the whole
// table, so the phrases other stations stored meanwhile stay: a store
// locks the record's bytes (fcntl), reads the record again, changes the
// one phrase and writes the record back in place. A table that can only
// be read (a read-only disk or share, no right to write it) still gives
// its records; only the stores are refused, with the reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "market/report/phrase_table.h"

namespace zeb {

class PhraseTableFile {
 public:
  PhraseTableFile() = default;
  ~PhraseTableFile();
  PhraseTableFile(const PhraseTableFile&) = delete;
  PhraseTableFile& operator=(const PhraseTableFile&) = delete;

  // Opens the regular file at `path` for reading and writing, or for
  // reading only when it may not be written; false (and not open) when it
  // cannot be read, or holds less than a whole table.
  bool Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // Why the open table takes no store, after the file's name
  // ("R.PHR: on a read-only disk"); empty when it takes them.
  const std::string& WriteRefusal() const { return write_refusal_; }

  // The record of phrase number `k` for a field `field_width` wide as the
  // file holds it now (86 or 170 bytes); none for a number that names no
  // record (PhraseTable::Record), a closed file or a failed read.
  std::optional<std::vector<uint8_t>> ReadRecord(int k, int field_width) const;

  // Stores `text` as phrase `j` of that record, the other five phrases as
  // the file holds them now. Returns the record as written; none when
  // nothing was written (no such record, a table open for reading only,
  // or the file refused).
  std::optional<std::vector<uint8_t>> StorePhrase(int k, int field_width, int j,
                                                  std::string_view text);

 private:
  int fd_ = -1;
  std::string write_refusal_;
};

}  // namespace zeb
