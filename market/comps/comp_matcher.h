// The test of a search: the criteria a search specification sets, worked
// out once per scan, so that a record costs only the tests that are set.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "market/comps/comp_record.h"
#include "market/comps/search_spec.h"

namespace zeb::comps {

class CompMatcher {
 public:
  // `mode` is the scan's: the key range already decided the neighborhood
  // (2) and the street name (3). `current_year` counts the age.
  CompMatcher(const SearchSpec& spec, int mode, int current_year);

  // Whether `record` meets every criterion. The record needs its dates
  // checked and its numbers clamped (CheckCompValues) and its bytes up to
  // BytesRead() read or zeroed; the ends and blanks of its texts need no
  // normalizing: the texts are read within their widths and the
  // neighborhood and street name trimmed.
  bool Matches(const CompRecord& record) const;

  // How far into the record the criteria read.
  size_t BytesRead() const { return bytes_read_; }

 private:
  struct Number {
    double (*value)(const CompRecord&, int current_year);
    bool has_low, has_high;
    double low, high;
  };
  struct Letter {
    size_t offset;
    char wanted;
    bool fold;
  };
  struct Words {
    std::array<CompText, 5> fields;
    size_t count;
    bool trimmed;
    std::string wanted;
  };

  void AddNumber(double (*value)(const CompRecord&, int), double low, double high);
  void AddLetter(CompText field, const std::string& wanted, bool fold);
  void AddWords(std::initializer_list<CompText> fields, const std::string& wanted,
                bool trimmed = false);

  int current_year_;
  size_t bytes_read_;
  std::vector<Number> numbers_;
  std::vector<Letter> letters_;
  std::vector<Words> words_;
};

}  // namespace zeb::comps
