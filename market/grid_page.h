// What the two grid pages share: the page image composed off-screen, the
// rules that run when a field is left (rating expansion, the automatic
// sign, the sign rule, row colouring, the copy rule and erase), and the
// page entry with its cursor placement from `return_field`.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "market/grid_field.h"
#include "market/grid_tables.h"
#include "market/market_session.h"
#include "platform/console/console.h"

namespace zeb {

class GridPage {
 public:
  // Page 1 or 2 over the session's report copy.
  GridPage(MarketSession& session, int page);

  MarketSession& session() { return session_; }
  const std::vector<GridField>& fields() const { return fields_; }
  const GridField& field(int index) const { return fields_[size_t(index)]; }
  int page() const { return page_; }
  int FirstColumnField() const { return first_; }
  int Column(int field) const { return ColumnOfField(field, first_); }
  int Relative(int field) const { return ColumnRelative(field, first_); }
  int FieldOf(int k, int e) const { return e + kColumnStride * k; }

  // Composes the page, then shows all of it (a fresh entry) or only rows
  // 3-18 (coming from the other grid page); returns the first field.
  int Enter();

  // The adjustment row (0-8 on page 1, 0-11 on page 2) of a comparable
  // description or adjustment, or of a page-2 subject description; -1 else.
  int RowOf(int field) const;
  bool IsDescription(int field) const;  // a text of width 11
  bool IsColumnAdjustment(int field) const;

  // A one-letter rating becomes its word; then the row is coloured.
  void ExpandRating(int description);
  // The sign the description proposes for the adjustment after it.
  void AutomaticSign(int description);
  // "++" and "--" lose their first character; a plain number gets "+".
  void SignRule(int adjustment);
  // The three descriptions of row r in `FieldAttr` or `HighlightAttr`.
  void ColourRow(int r);
  // A field changed to "=c": copies from column c or the subject, or erases
  // the column for c = 0. `before` is the text the field had before the
  // edit; returns the field the cursor goes to (`current` or one further).
  int CopyRule(int field, int current, std::string_view before);
  // The adjustment shown in `HighlightAttr` when it exceeds 10 %.
  void ShowAdjustment(int adjustment);
  // Shows every field of column k as it stands.
  void ShowColumn(int k);
  void ShowField(int field) const;

 private:
  void Compose();
  void ComposeFrame();
  void ComposePage1();
  void ComposePage2();
  uint8_t DescriptionAttr(int k, int r) const;
  void Erase(int k);
  void GiveSign(int adjustment, char sign);
  int CopySource(int field, char c) const;

  MarketSession& session_;
  int page_;
  int first_;
  std::vector<GridField> fields_;
  std::array<uint8_t, kScreenBytes> image_{};
};

}  // namespace zeb
