// The message spy and message names for readable test failures.
#include "platform/user/spy.h"

#include <algorithm>
#include <cstdio>

#include "platform/user/user_api.h"

namespace platform::user {

// Collects the window messages that reach the spy hook, so that tests can compare them, and turns
// message numbers into readable names. The constructor installs a hook that captures the object's
// own address and appends each record to one list, which the two queries then filter without
// reordering it. The hook stays installed until the destructor removes it by its id, which is why
// the object must stay at one address meanwhile. MessageName is independent of that state and
// needs only the number.
MessageSpy::MessageSpy() : m_id(AddSpyHook([this](const SpyRecord& r) { m_records.push_back(r); })) {}

// The hook writes to the record list through the captured pointer, so it has to go first. A
// destructor's body runs before the members are destroyed, which gives that order.
MessageSpy::~MessageSpy() { RemoveSpyHook(m_id); }

// Sent and posted messages are both included; a caller that must tell them apart needs the records
// themselves. The result is empty when the window got nothing since the start or the last clear.
std::vector<UINT> MessageSpy::messagesOf(HWND hwnd) const {
  std::vector<UINT> out;
  for (const SpyRecord& r : m_records)
    if (r.hwnd == hwnd) out.push_back(r.message);
  return out;
}

// One pass over the records keeps the interleaving between windows: A WM_SIZE, B WM_PAINT, A
// WM_MOVE come back in just that order for {B, A}. The order of the given handles, or a handle
// given twice, changes nothing.
std::vector<std::pair<HWND, UINT>> MessageSpy::sequence(const std::vector<HWND>& windows) const {
  std::vector<std::pair<HWND, UINT>> out;
  for (const SpyRecord& r : m_records)
    if (std::find(windows.begin(), windows.end(), r.hwnd) != windows.end()) out.emplace_back(r.hwnd, r.message);
  return out;
}

std::string MessageName(UINT message) {
  struct Entry {
    UINT id;
    const char* name;
  };
  // Built on the first call and kept. The search below returns at the first match, so the order of
  // entries would matter only if two shared an id.
  static const Entry kNames[] = {
      {WM_NULL, "WM_NULL"},
      {WM_CREATE, "WM_CREATE"},
      {WM_DESTROY, "WM_DESTROY"},
      {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"},
      {WM_ACTIVATE, "WM_ACTIVATE"},
      {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"},
      {WM_ENABLE, "WM_ENABLE"},
      {WM_SETREDRAW, "WM_SETREDRAW"},
      {WM_SETTEXT, "WM_SETTEXT"},
      {WM_GETTEXT, "WM_GETTEXT"},
      {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
      {WM_PAINT, "WM_PAINT"},
      {WM_CLOSE, "WM_CLOSE"},
      {WM_QUIT, "WM_QUIT"},
      {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
      {WM_CANCELMODE, "WM_CANCELMODE"},
      {WM_SETCURSOR, "WM_SETCURSOR"},
      {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
      {WM_GETMINMAXINFO, "WM_GETMINMAXINFO"},
      {WM_DRAWITEM, "WM_DRAWITEM"},
      {WM_MEASUREITEM, "WM_MEASUREITEM"},
      {WM_DELETEITEM, "WM_DELETEITEM"},
      {WM_SETFONT, "WM_SETFONT"},
      {WM_GETFONT, "WM_GETFONT"},
      {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
      {WM_CONTEXTMENU, "WM_CONTEXTMENU"},
      {WM_STYLECHANGING, "WM_STYLECHANGING"},
      {WM_STYLECHANGED, "WM_STYLECHANGED"},
      {WM_GETICON, "WM_GETICON"},
      {WM_SETICON, "WM_SETICON"},
      {WM_NCCREATE, "WM_NCCREATE"},
      {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_NCHITTEST, "WM_NCHITTEST"},
      {WM_NCPAINT, "WM_NCPAINT"},
      {WM_NCACTIVATE, "WM_NCACTIVATE"},
      {WM_GETDLGCODE, "WM_GETDLGCODE"},
      {WM_NCMOUSEMOVE, "WM_NCMOUSEMOVE"},
      {WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN"},
      {WM_NCLBUTTONUP, "WM_NCLBUTTONUP"},
      {WM_NCLBUTTONDBLCLK, "WM_NCLBUTTONDBLCLK"},
      {WM_NCRBUTTONDOWN, "WM_NCRBUTTONDOWN"},
      {WM_NCRBUTTONUP, "WM_NCRBUTTONUP"},
      {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},
      {WM_CHAR, "WM_CHAR"},
      {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSKEYUP, "WM_SYSKEYUP"},
      {WM_SYSCHAR, "WM_SYSCHAR"},
      {WM_INITDIALOG, "WM_INITDIALOG"},
      {WM_COMMAND, "WM_COMMAND"},
      {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
      {WM_TIMER, "WM_TIMER"},
      {WM_HSCROLL, "WM_HSCROLL"},
      {WM_VSCROLL, "WM_VSCROLL"},
      {WM_CTLCOLOREDIT, "WM_CTLCOLOREDIT"},
      {WM_CTLCOLORLISTBOX, "WM_CTLCOLORLISTBOX"},
      {WM_CTLCOLORBTN, "WM_CTLCOLORBTN"},
      {WM_CTLCOLORDLG, "WM_CTLCOLORDLG"},
      {WM_CTLCOLORSTATIC, "WM_CTLCOLORSTATIC"},
      {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
      {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"},
      {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
      {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
      {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
      {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
      {WM_MBUTTONUP, "WM_MBUTTONUP"},
      {WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
      {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"},
      {WM_SIZING, "WM_SIZING"},
      {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"},
      {WM_EXITMENULOOP, "WM_EXITMENULOOP"},
      {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
      {WM_ENTERIDLE, "WM_ENTERIDLE"},
      {WM_PRINTCLIENT, "WM_PRINTCLIENT"},
      {WM_MOVING, "WM_MOVING"},
      {WM_ENTERSIZEMOVE, "WM_ENTERSIZEMOVE"},
      {WM_EXITSIZEMOVE, "WM_EXITSIZEMOVE"},
  };
  for (const Entry& e : kNames)
    if (e.id == message) return e.name;
  // Room for the longest result: "0x", eight digits of a 32-bit number and the terminator take 11
  // bytes. Four digits are a minimum width, so 4 gives "0x0004" and 0x12345 gives "0x12345".
  char buf[16];
  std::snprintf(buf, sizeof(buf), "0x%04X", message);
  return buf;
}

}  // namespace platform::user
