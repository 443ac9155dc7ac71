// The data a window carries: styles, procedure, ids, user data, extra bytes and text.
#include <cstring>

#include "platform/user/window.h"

namespace platform::user {
namespace {

// The sign test comes first because a negative offset cast to size_t would become huge and could
// wrap in the sum. With 16 extra bytes, an eight-byte value fits at offset 8 (8 + 8 <= 16) but not
// at 9.
bool ExtraFits(const Window& w, int offset, std::size_t size) {
  return offset >= 0 && static_cast<std::size_t>(offset) + size <= w.extra.size();
}

// Style changes take effect at once, but the visible bit only changes through ShowWindow
// and SetWindowPos.
LONG_PTR ChangeStyle(HWND hwnd, int index, DWORD value) {
  // The lookup goes unchecked here: SetWindowLongPtr has already validated the handle.
  Window* w = W(hwnd);
  DWORD old = index == GWL_STYLE ? w->style : w->exStyle;
  if (index == GWL_STYLE) value = (value & ~WS_VISIBLE) | (old & WS_VISIBLE);
  STYLESTRUCT ss{old, value};
  // The handler gets a pointer to ss and may edit styleNew, so what is stored below is read back
  // from ss, not from value.
  SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  // The handler may have destroyed the window, which would leave w dangling, so the record is
  // looked up again.
  if (!(w = W(hwnd))) return 0;
  if (index == GWL_STYLE) {
    // The visible bit is taken from the style as it is now, not from old: the handler may have
    // shown or hidden the window, or set the bit in styleNew.
    ss.styleNew = (ss.styleNew & ~WS_VISIBLE) | (w->style & WS_VISIBLE);
    w->style = ss.styleNew;
  } else {
    w->exStyle = ss.styleNew;
  }
  SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ss));
  return static_cast<LONG_PTR>(old);
}

}  // namespace
}  // namespace platform::user

using namespace platform::user;

// Zero can be a stored value as well as a failure, and success leaves the last error alone. A
// caller that must tell them apart clears the last error first.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  Window* w = ValidWindow(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_ID:
      return static_cast<LONG_PTR>(w->id);
    case GWLP_USERDATA:
      return w->userData;
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(IsChildStyle(w->style) ? w->parent : w->owner);
    default:
      if (ExtraFits(*w, index, sizeof(LONG_PTR))) {
        LONG_PTR v;
        // Copied bytewise because a class may keep its values at unaligned offsets.
        std::memcpy(&v, w->extra.data() + index, sizeof(v));
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  Window* w = ValidWindow(hwnd);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE:
      return ChangeStyle(hwnd, index, static_cast<DWORD>(value));
    case GWLP_WNDPROC:
      w->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_ID:
      w->id = static_cast<UINT_PTR>(value);
      return old;
    case GWLP_USERDATA:
      w->userData = value;
      return old;
    case GWLP_HWNDPARENT: {
      if (IsChildStyle(w->style)) return old;  // SetParent changes a child's parent
      auto owner = reinterpret_cast<HWND>(value);
      // A null or stale handle, or the desktop, clears the owner. A child window given as owner is
      // replaced by its top-level window.
      w->owner = W(owner) && owner != S().desktop ? RootOf(owner) : nullptr;
      return old;
    }
    default:
      if (!ExtraFits(*w, index, sizeof(LONG_PTR))) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
      }
      std::memcpy(w->extra.data() + index, &value, sizeof(value));
      return old;
  }
}

// Extra bytes are checked and read here at LONG size, not through GetWindowLongPtr: a LONG in the
// last bytes would fail the wider check. Negative indexes are forwarded and their result is cut to
// a LONG.
LONG GetWindowLong(HWND hwnd, int index) {
  Window* w = ValidWindow(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    if (!ExtraFits(*w, index, sizeof(LONG))) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG v;
    std::memcpy(&v, w->extra.data() + index, sizeof(v));
    return v;
  }
  return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  Window* w = ValidWindow(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    if (!ExtraFits(*w, index, sizeof(LONG))) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG old;
    std::memcpy(&old, w->extra.data() + index, sizeof(old));
    std::memcpy(w->extra.data() + index, &value, sizeof(value));
    return old;
  }
  // Going through DWORD stops a style with the top bit set, such as 0x80000000, from being
  // sign-extended. Other values keep their sign, so -1 stays -1.
  if (index == GWL_STYLE || index == GWL_EXSTYLE)
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int max) {
  if (!ValidWindow(hwnd) || !buffer || max <= 0) return 0;
  // Leaves an empty string if the window's procedure does not fill the buffer; the max test above
  // guarantees room for this byte.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!ValidWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
  if (!ValidWindow(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

HINSTANCE GetModuleHandle(LPCTSTR) { return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x400000)); }
