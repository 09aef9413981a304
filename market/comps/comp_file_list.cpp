/*
 * Finds the name of the comp file to work on from a list file opened read only. The index used for
 * the menu stays in selected_index for the run, so a later call without a menu looks up the same
 * entry. When the list cannot be opened, or the entry looked up is missing, the initialization
 * file's CompFileName is used instead, so only Esc leaves `name` unchanged.
 */
#include "market/comps/comp_file_list.h"

#include <algorithm>
#include <vector>

#include "kit/screen/popup_menu.h"
#include "kit/screen/text_utils.h"
#include "kit/services/btrieve_file.h"
#include "kit/services/data_path.h"
#include "kit/services/init_settings.h"
#include "market/comps/comp_file.h"
#include "market/comps/comp_memory.h"

namespace zeb::comps {
namespace {

constexpr int kMaxEntries = 10, kDisplayWidth = 19, kNameWidth = 39;
constexpr uint16_t kDisplayKind = 1, kNameKind = 2;
uint16_t selected_index = 0;

// The file name of the selected entry, or CompFileName without one.
std::string SelectedName(BtrieveFile& list) {
  std::string text;
  // An empty text counts as missing too, so a blank record in the list does not become a file
  // name.
  if (LookupText(list.position_block(), text, kNameKind, selected_index, 104) != kOk || text.empty())
    return init_settings().CompFileName;
  return text.substr(0, kNameWidth);
}

}  // namespace

void ResetSelectedCompFile() { selected_index = 0; }

int ChooseCompFile(std::string& name, bool menu) {
  std::vector<uint8_t> block;
  if (!TakeMemory(block, kPositionBlockSize)) {
    name = init_settings().CompFileName;
    return 1;
  }
  BtrieveFile list;
  const std::string list_name = DataPath(std::string(kProductCode) + "setup.dat", true);
  if (list.Open(list_name, kOpenReadOnly, std::string_view("\x0C", 1)) != kOk) {
    name = init_settings().CompFileName;
    ReleaseMemory(block);
    return 1;
  }
  int result = 1;
  std::vector<uint8_t> names;
  if (!menu) {
    name = SelectedName(list);
  } else if (!TakeMemory(names, 200)) {
    name = init_settings().CompFileName;
  } else {
    MenuList items{{}, " Comp Files "};
    size_t longest = 0;
    for (uint16_t i = 0; i < kMaxEntries; ++i) {
      std::string text;
      // The first index without a record ends the menu, so entries must be numbered from 0 without
      // gaps.
      if (LookupText(list.position_block(), text, kDisplayKind, i, 104) != kOk) break;
      text = text.substr(0, kDisplayWidth);
      longest = std::max(longest, text.size());
      items.items.push_back(text);
    }
    if (items.items.empty()) {
      name = init_settings().CompFileName;
    } else if (items.items.size() == 1) {
      name = SelectedName(list);
    } else {
      // All items get one width: a longest name of 8 characters gives 13, one of 19 gives 19.
      const size_t width = std::clamp<size_t>(longest, 13, kDisplayWidth);
      for (std::string& item : items.items) item.resize(width, ' ');
      WindowHandle window;
      const Key key = PopupMenu(5, 38, items, selected_index, kMenuOpenDrawChoose, window, {}, true);
      // Closes the window the first call opened, after Esc as well as after a choice.
      PopupMenu(5, 38, items, selected_index, kMenuClose, window, {}, true);
      if (key == kEsc) result = 0;
      else name = SelectedName(list);
    }
    ReleaseMemory(names);
  }
  list.Close();
  ReleaseMemory(block);
  return result;
}

}  // namespace zeb::comps
