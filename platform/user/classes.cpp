// Window classes: registration, lookup by name or atom, and class information.
#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/user/builtin_classes.h"
#include "platform/user/window.h"

namespace platform::user {
namespace {

// Runs ahead of both registration and lookup, so a program that registers "button" first still
// finds the built-in name taken.
void RegisterBuiltins() {
  State& s = S();
  if (s.builtinsRegistered) return;
  // Set before the calls below: RegisterButtonClass comes back here through RegisterClass and
  // Register, and would recurse without end if the flag were still clear.
  s.builtinsRegistered = true;
  RegisterButtonClass();
  RegisterStaticClass();
  RegisterListBoxClass();
  RegisterEditClass();
  RegisterDialogClass();
  RegisterMenuClass();
}

// `name` is either a string or an atom carried in the pointer value, so the atom test has to come
// before anything reads it as text. Strings match without regard to case: "Button" finds "BUTTON".
// Callers run RegisterBuiltins first; this only searches.
std::shared_ptr<WindowClass> Lookup(LPCTSTR name) {
  if (!name) return nullptr;
  for (const auto& c : S().classes) {
    if (IS_INTRESOURCE(name)) {
      if (c->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))) return c;
    } else if (strcasecmp(c->name.c_str(), name) == 0) {
      return c;
    }
  }
  return nullptr;
}

ATOM Register(const WNDCLASSEX& wc) {
  if (!wc.lpszClassName || !wc.lpfnWndProc || wc.cbWndExtra < 0 || wc.cbClsExtra < 0) return 0;
  // A new class needs a real, non-empty name. The atom test comes first because an atom is no
  // address to dereference.
  if (IS_INTRESOURCE(wc.lpszClassName) || !*wc.lpszClassName) return 0;
  if (wc.cbWndExtra > 40000 || wc.cbClsExtra > 40000) return 0;
  RegisterBuiltins();
  if (Lookup(wc.lpszClassName)) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  State& s = S();
  auto c = std::make_shared<WindowClass>();
  c->name = wc.lpszClassName;
  // The built-in dialog and menu classes keep their well-known atoms.
  if (c->name.size() > 1 && c->name[0] == '#') {
    // The digits after '#' are the atom, so "#32770" gets 32770 and nextAtom does not advance.
    c->atom = static_cast<ATOM>(std::strtoul(c->name.c_str() + 1, nullptr, 10));
  } else {
    c->atom = s.nextAtom++;
  }
  c->style = wc.style;
  c->proc = wc.lpfnWndProc;
  c->clsExtra = wc.cbClsExtra;
  c->wndExtra = wc.cbWndExtra;
  c->instance = wc.hInstance;
  c->icon = wc.hIcon;
  c->iconSmall = wc.hIconSm;
  c->cursor = wc.hCursor;
  c->background = wc.hbrBackground;
  if (wc.lpszMenuName && !IS_INTRESOURCE(wc.lpszMenuName)) c->menuName = wc.lpszMenuName;
  // Class extra bytes start as zeros; GetClassLong and GetClassLongPtr read them by byte offset.
  c->extra.assign(static_cast<std::size_t>(wc.cbClsExtra), 0);
  s.classes.push_back(c);
  return c->atom;
}

}  // namespace

std::shared_ptr<WindowClass> FindClass(LPCTSTR name) {
  RegisterBuiltins();
  return Lookup(name);
}

// A class background may be a system colour index plus one instead of a brush handle; the one
// added keeps index 0 distinct from a null brush. A value of 6 becomes GetSysColorBrush(5). Null
// and larger values come back unchanged.
HBRUSH ResolveBrush(HBRUSH brush) {
  auto value = reinterpret_cast<ULONG_PTR>(brush);
  if (value > 0 && value <= COLOR_GRADIENTINACTIVECAPTION + 1) return GetSysColorBrush(static_cast<int>(value - 1));
  return brush;
}

}  // namespace platform::user

using namespace platform::user;

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  // Zeroed first, so the small icon, which WNDCLASS lacks, stays null.
  WNDCLASSEX ex{};
  ex.cbSize = sizeof(ex);
  ex.style = wc->style;
  ex.lpfnWndProc = wc->lpfnWndProc;
  ex.cbClsExtra = wc->cbClsExtra;
  ex.cbWndExtra = wc->cbWndExtra;
  ex.hInstance = wc->hInstance;
  ex.hIcon = wc->hIcon;
  ex.hCursor = wc->hCursor;
  ex.hbrBackground = wc->hbrBackground;
  ex.lpszMenuName = wc->lpszMenuName;
  ex.lpszClassName = wc->lpszClassName;
  return Register(ex);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEX)) return 0;
  return Register(*wc);
}

BOOL UnregisterClass(LPCTSTR name, HINSTANCE) {
  std::shared_ptr<WindowClass> c = FindClass(name);
  if (!c) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // One existing window of the class is enough to refuse, since windows share the class record by
  // pointer.
  bool inUse = false;
  S().windows.forEach([&](std::uintptr_t, const std::shared_ptr<Window>& w) {
    if (w->cls == c) inUse = true;
  });
  if (inUse) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  auto& list = S().classes;
  // A built-in class removed here does not return by itself, because builtinsRegistered stays set.
  list.erase(std::remove(list.begin(), list.end(), c), list.end());
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR name, WNDCLASS* out) {
  std::shared_ptr<WindowClass> c = FindClass(name);
  if (!c) SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  if (!c || !out) return FALSE;
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->cbClsExtra = c->clsExtra;
  out->cbWndExtra = c->wndExtra;
  out->hInstance = c->instance;
  out->hIcon = c->icon;
  out->hCursor = c->cursor;
  out->hbrBackground = c->background;
  // Both strings point into the class record, not into copies, so they are good only while that
  // record lives.
  out->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  out->lpszClassName = c->name.c_str();
  return TRUE;
}

int GetClassName(HWND hwnd, LPTSTR buffer, int max) {
  Window* w = ValidWindow(hwnd);
  if (!w || !buffer || max <= 0) return 0;
  // One place is kept for the terminator: "BUTTON" with max 5 gives "BUTT" and returns 4.
  int n = std::min(static_cast<int>(w->cls->name.size()), max - 1);
  std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  Window* w = ValidWindow(hwnd);
  if (!w) return 0;
  const WindowClass& c = *w->cls;
  switch (index) {
    case GCL_STYLE:
      return c.style;
    case GCL_CBWNDEXTRA:
      return static_cast<ULONG_PTR>(c.wndExtra);
    case GCL_CBCLSEXTRA:
      return static_cast<ULONG_PTR>(c.clsExtra);
    case GCLP_WNDPROC:
      return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCLP_HBRBACKGROUND:
      return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HICON:
      return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCLP_HICONSM:
      return reinterpret_cast<ULONG_PTR>(c.iconSmall);
    case GCLP_HCURSOR:
      return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HMODULE:
      return reinterpret_cast<ULONG_PTR>(c.instance);
    case GCW_ATOM:
      return c.atom;
    default:
      // Non-negative indexes are byte offsets into the extra bytes, and the whole value must fit:
      // with 16 bytes and 8-byte pointers, 8 is the last valid index. The copy goes through memcpy
      // because the offset need not be aligned.
      if (index >= 0 && static_cast<std::size_t>(index) + sizeof(ULONG_PTR) <= c.extra.size()) {
        ULONG_PTR v;
        std::memcpy(&v, c.extra.data() + index, sizeof(v));
        return v;
      }
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

DWORD GetClassLong(HWND hwnd, int index) {
  Window* w = ValidWindow(hwnd);
  if (!w) return 0;
  // Handled here rather than forwarded because a DWORD may need fewer bytes than a ULONG_PTR: with
  // only 4 extra bytes, index 0 is valid here but fails there on a 64-bit build.
  if (index >= 0) {
    const auto& extra = w->cls->extra;
    if (static_cast<std::size_t>(index) + sizeof(DWORD) > extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    DWORD v;
    std::memcpy(&v, extra.data() + index, sizeof(v));
    return v;
  }
  return static_cast<DWORD>(GetClassLongPtr(hwnd, index));
}
