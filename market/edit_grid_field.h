// EditGridField, the field editing step of every market page: the kit's
// line editor on one field, the phrase and comment keys around it, and the
// ending key turned into the next field index or a page command in
// `field_command` (and, for the page keys, `page_state`).
#pragma once

#include <span>
#include <string_view>

#include "market/grid_field.h"
#include "market/market_session.h"

namespace zeb {

// Edits `fields[index]` with the cursor starting at `start`. The key that
// ended the edit is left in `session.last_key`. Unless a page was left, the
// field is shown again in `FieldAttr`. A `notice` stands on row 24 from the
// start of the edit until the first key that ends a line edit, when the
// field's own row 24 comes back.
void EditGridField(MarketSession& session, std::span<const GridField> fields, int index,
                   int start, std::string_view notice = {});

// A notice on row 24 in `HighlightAttr` (the field's own row 24 is drawn
// again when the next field is entered).
void ShowFieldNotice(MarketSession& session, std::string_view text);

// Row 24's help line: the keys of the pages, the insert mode at the end.
void ShowHelpLine(MarketSession& session);

// The page a page-jump key leads to (Shift-F1 to Shift-F10, Ctrl-F1,
// Ctrl-F2), 0 for any other key.
int PageOfJumpKey(Key key);

}  // namespace zeb
