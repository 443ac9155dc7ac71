#include "platform/user/window_query.h"

#include <cstring>

#include "platform/api.h"
#include "platform/user/controls/dialog_internal.h"
#include "platform/user/controls/menu.h"

namespace platform::user::query {
namespace {

// The open level of the menu loop that a popup-menu window paints, null for other windows.
const menu::Level* LevelOf(HWND hwnd) {
  char cls[16] = {};
  if (!IsWindow(hwnd) || GetClassName(hwnd, cls, sizeof cls) == 0 || std::strcmp(cls, "#32768") != 0) return nullptr;
  return reinterpret_cast<const menu::Level*>(GetWindowLongPtr(hwnd, 0));
}

}  // namespace

std::optional<INT_PTR> DialogResult(HWND hDlg) {
  const dialog::DialogInfo* info = dialog::Info(hDlg);
  if (info == nullptr || !info->ended) return std::nullopt;
  return info->result;
}

HMENU PopupMenuOf(HWND hwndPopup) {
  const menu::Level* level = LevelOf(hwndPopup);
  return level != nullptr ? level->menu : nullptr;
}

bool PopupMenuItemRect(HWND hwndPopup, int nPos, RECT* rect) {
  const menu::Level* level = LevelOf(hwndPopup);
  if (level == nullptr || rect == nullptr || nPos < 0 || static_cast<std::size_t>(nPos) >= level->layout.items.size())
    return false;
  // The layout is relative to the popup's window rectangle, as the menu loop hit-tests it.
  RECT window{};
  GetWindowRect(hwndPopup, &window);
  *rect = level->layout.items[static_cast<std::size_t>(nPos)];
  OffsetRect(rect, window.left, window.top);
  return true;
}

}  // namespace platform::user::query
