// Message maps: each class that handles messages lists them between BEGIN_MESSAGE_MAP and
// END_MESSAGE_MAP; a window looks a message up in its own class's table, then in its base
// class's, and so on up to CWnd's. Every entry is a small function that unpacks wParam and
// lParam the way the class library does and calls the handler; the handler's signature is
// checked at compile time, so a handler with the wrong signature does not build.
#pragma once

#include "platform/api.h"
#include "platform/base/afx_geometry.h"

class CCmdTarget;
class CWnd;
class CDC;
class CScrollBar;

#define afx_msg

// Notifications reflected back to the control that sent them are filed under this offset
// plus the original message.
#define WM_REFLECT_BASE 0xBC00
// The pseudo message that ON_WM_CTLCOLOR entries are filed under: every WM_CTLCOLORxxx
// message is looked up as WM_CTLCOLOR, with nCtlColor telling which one it was.
#define WM_CTLCOLOR 0x0019
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
// The notification code of a menu or accelerator command.
#define CN_COMMAND 0

// Calls one handler: TRUE when the message counts as handled, with its result in *pResult.
typedef BOOL (*AFX_PMSG)(CCmdTarget* pTarget, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;  // window message; WM_COMMAND for commands; WM_REFLECT_BASE + msg when reflected
  UINT nCode;     // notification code of WM_COMMAND entries
  UINT nID;       // first and last control id of WM_COMMAND entries
  UINT nLastID;
  AFX_PMSG pfn;  // null in the entry that ends the table
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root of the chain
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// Lookups that the entries need for their arguments; defined with the classes.
CWnd* AfxWndFromHandle(HWND hWnd);
CDC* AfxDCFromHandle(HDC hDC);
CScrollBar* AfxScrollBarFromHandle(HWND hWnd);

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

// The table is a static inside a member function of the class, so handlers may be protected
// or private.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  { 0, 0, 0, 0, nullptr }                                                                       \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// The adapters: one per handler signature. T is the class whose table holds the entry, C the
// class that declares the handler (T or one of its bases).
namespace platform::framework::sig {

template <class T, class C>
BOOL v_v(T* p, void (C::*f)(), UINT, WPARAM, LPARAM, LRESULT* r) {
  (p->*f)();
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL b_v(T* p, BOOL (C::*f)(), UINT, WPARAM, LPARAM, LRESULT* r) {
  *r = 0;
  return (p->*f)();
}
template <class T, class C>
BOOL u_v(T* p, UINT (C::*f)(), UINT, WPARAM, LPARAM, LRESULT* r) {
  *r = static_cast<LRESULT>((p->*f)());
  return TRUE;
}
template <class T, class C>
BOOL h_v(T* p, HCURSOR (C::*f)(), UINT, WPARAM, LPARAM, LRESULT* r) {
  *r = reinterpret_cast<LRESULT>((p->*f)());
  return TRUE;
}
template <class T, class C>
BOOL l_wl(T* p, LRESULT (C::*f)(WPARAM, LPARAM), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  *r = (p->*f)(w, l);
  return TRUE;
}
template <class T, class C>
BOOL i_CREATE(T* p, int (C::*f)(LPCREATESTRUCT), UINT, WPARAM, LPARAM l, LRESULT* r) {
  *r = (p->*f)(reinterpret_cast<LPCREATESTRUCT>(l));
  return TRUE;
}
template <class T, class C>
BOOL b_D(T* p, BOOL (C::*f)(CDC*), UINT, WPARAM w, LPARAM, LRESULT* r) {
  *r = (p->*f)(AfxDCFromHandle(reinterpret_cast<HDC>(w)));
  return TRUE;
}
template <class T, class C>
BOOL v_b(T* p, void (C::*f)(BOOL), UINT, WPARAM w, LPARAM, LRESULT* r) {
  (p->*f)(static_cast<BOOL>(w));
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL v_u_ii(T* p, void (C::*f)(UINT, int, int), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL v_ii(T* p, void (C::*f)(int, int), UINT, WPARAM, LPARAM l, LRESULT* r) {
  (p->*f)(GET_X_LPARAM(l), GET_Y_LPARAM(l));
  *r = 0;
  return TRUE;
}
// The other window of a focus message is in wParam.
template <class T, class C>
BOOL v_W_w(T* p, void (C::*f)(CWnd*), UINT, WPARAM w, LPARAM, LRESULT* r) {
  (p->*f)(AfxWndFromHandle(reinterpret_cast<HWND>(w)));
  *r = 0;
  return TRUE;
}
// The other window of WM_CAPTURECHANGED is in lParam.
template <class T, class C>
BOOL v_W_l(T* p, void (C::*f)(CWnd*), UINT, WPARAM, LPARAM l, LRESULT* r) {
  (p->*f)(AfxWndFromHandle(reinterpret_cast<HWND>(l)));
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL v_u_W_b(T* p, void (C::*f)(UINT, CWnd*, BOOL), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(LOWORD(w), AfxWndFromHandle(reinterpret_cast<HWND>(l)), HIWORD(w));
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL b_W_uu(T* p, BOOL (C::*f)(CWnd*, UINT, UINT), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  *r = (p->*f)(AfxWndFromHandle(reinterpret_cast<HWND>(w)), LOWORD(l), HIWORD(l));
  return TRUE;
}
// Mouse messages: key flags, then the point with signed coordinates.
template <class T, class C>
BOOL v_u_p(T* p, void (C::*f)(UINT, CPoint), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(static_cast<UINT>(w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL b_u_s_p(T* p, BOOL (C::*f)(UINT, short, CPoint), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  *r = (p->*f)(LOWORD(w), static_cast<short>(HIWORD(w)), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
  return TRUE;
}
template <class T, class C>
BOOL l_p(T* p, LRESULT (C::*f)(CPoint), UINT, WPARAM, LPARAM l, LRESULT* r) {
  *r = (p->*f)(CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
  return TRUE;
}
// Key messages: the key or character, the repeat count, then the high word of lParam.
template <class T, class C>
BOOL v_uuu(T* p, void (C::*f)(UINT, UINT, UINT), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL v_u_l(T* p, void (C::*f)(UINT, LPARAM), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(static_cast<UINT>(w), l);
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL v_b_u(T* p, void (C::*f)(BOOL, UINT), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(static_cast<BOOL>(w), static_cast<UINT>(l));
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL v_up(T* p, void (C::*f)(UINT_PTR), UINT, WPARAM w, LPARAM, LRESULT* r) {
  (p->*f)(static_cast<UINT_PTR>(w));
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL v_uu_S(T* p, void (C::*f)(UINT, UINT, CScrollBar*), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(LOWORD(w), HIWORD(w), AfxScrollBarFromHandle(reinterpret_cast<HWND>(l)));
  *r = 0;
  return TRUE;
}
template <class T, class C>
BOOL h_D_W_u(T* p, HBRUSH (C::*f)(CDC*, CWnd*, UINT), UINT m, WPARAM w, LPARAM l, LRESULT* r) {
  HBRUSH brush = (p->*f)(AfxDCFromHandle(reinterpret_cast<HDC>(w)), AfxWndFromHandle(reinterpret_cast<HWND>(l)),
                         m - WM_CTLCOLORMSGBOX);
  *r = reinterpret_cast<LRESULT>(brush);
  return TRUE;
}
template <class T, class C>
BOOL v_i_DRAW(T* p, void (C::*f)(int, LPDRAWITEMSTRUCT), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));
  *r = TRUE;
  return TRUE;
}
template <class T, class C>
BOOL v_i_MEASURE(T* p, void (C::*f)(int, LPMEASUREITEMSTRUCT), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(static_cast<int>(w), reinterpret_cast<LPMEASUREITEMSTRUCT>(l));
  *r = TRUE;
  return TRUE;
}
template <class T, class C>
BOOL i_i_COMPARE(T* p, int (C::*f)(int, LPCOMPAREITEMSTRUCT), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  *r = (p->*f)(static_cast<int>(w), reinterpret_cast<LPCOMPAREITEMSTRUCT>(l));
  return TRUE;
}
template <class T, class C>
BOOL v_i_DELETE(T* p, void (C::*f)(int, LPDELETEITEMSTRUCT), UINT, WPARAM w, LPARAM l, LRESULT* r) {
  (p->*f)(static_cast<int>(w), reinterpret_cast<LPDELETEITEMSTRUCT>(l));
  *r = TRUE;
  return TRUE;
}

// Reflected messages, seen by the control itself. A reflected WM_CTLCOLOR counts as handled
// only when the control returns a brush.
template <class T, class C>
BOOL h_D_u(T* p, HBRUSH (C::*f)(CDC*, UINT), UINT m, WPARAM w, LPARAM, LRESULT* r) {
  HBRUSH brush = (p->*f)(AfxDCFromHandle(reinterpret_cast<HDC>(w)), m - WM_CTLCOLORMSGBOX);
  *r = reinterpret_cast<LRESULT>(brush);
  return brush != nullptr;
}
template <class T, class C>
BOOL v_DRAW(T* p, void (C::*f)(LPDRAWITEMSTRUCT), UINT, WPARAM, LPARAM l, LRESULT* r) {
  (p->*f)(reinterpret_cast<LPDRAWITEMSTRUCT>(l));
  *r = TRUE;
  return TRUE;
}
template <class T, class C>
BOOL v_MEASURE(T* p, void (C::*f)(LPMEASUREITEMSTRUCT), UINT, WPARAM, LPARAM l, LRESULT* r) {
  (p->*f)(reinterpret_cast<LPMEASUREITEMSTRUCT>(l));
  *r = TRUE;
  return TRUE;
}
template <class T, class C>
BOOL i_COMPARE(T* p, int (C::*f)(LPCOMPAREITEMSTRUCT), UINT, WPARAM, LPARAM l, LRESULT* r) {
  *r = (p->*f)(reinterpret_cast<LPCOMPAREITEMSTRUCT>(l));
  return TRUE;
}
template <class T, class C>
BOOL v_DELETE(T* p, void (C::*f)(LPDELETEITEMSTRUCT), UINT, WPARAM, LPARAM l, LRESULT* r) {
  (p->*f)(reinterpret_cast<LPDELETEITEMSTRUCT>(l));
  *r = TRUE;
  return TRUE;
}
template <class T, class C>
BOOL v_uu(T* p, void (C::*f)(UINT, UINT), UINT, WPARAM w, LPARAM, LRESULT* r) {
  (p->*f)(LOWORD(w), HIWORD(w));
  *r = 0;
  return TRUE;
}

}  // namespace platform::framework::sig

// One entry's call: `adapter` checks the handler's signature and unpacks the parameters.
#define AFX_MSG_CALL(adapter, memberFxn)                                                                          \
  [](CCmdTarget* pTarget, UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult) -> BOOL {                \
    return ::platform::framework::sig::adapter(static_cast<ThisClass*>(pTarget), &ThisClass::memberFxn, nMessage, \
                                               wParam, lParam, pResult);                                          \
  }
#define AFX_MSG_ENTRY(message, adapter, memberFxn) {(UINT)(message), 0, 0, 0, AFX_MSG_CALL(adapter, memberFxn)},

// Window messages.
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, i_CREATE, OnCreate)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, v_v, OnDestroy)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, v_v, OnNcDestroy)
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, v_ii, OnMove)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, v_u_ii, OnSize)
#define ON_WM_ACTIVATE() AFX_MSG_ENTRY(WM_ACTIVATE, v_u_W_b, OnActivate)
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, v_W_w, OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, v_W_w, OnKillFocus)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, v_b, OnEnable)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, v_v, OnPaint)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, v_v, OnClose)
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, b_D, OnEraseBkgnd)
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, v_b_u, OnShowWindow)
#define ON_WM_CANCELMODE() AFX_MSG_ENTRY(WM_CANCELMODE, v_v, OnCancelMode)
#define ON_WM_SETCURSOR() AFX_MSG_ENTRY(WM_SETCURSOR, b_W_uu, OnSetCursor)
#define ON_WM_DRAWITEM() AFX_MSG_ENTRY(WM_DRAWITEM, v_i_DRAW, OnDrawItem)
#define ON_WM_MEASUREITEM() AFX_MSG_ENTRY(WM_MEASUREITEM, v_i_MEASURE, OnMeasureItem)
#define ON_WM_DELETEITEM() AFX_MSG_ENTRY(WM_DELETEITEM, v_i_DELETE, OnDeleteItem)
#define ON_WM_COMPAREITEM() AFX_MSG_ENTRY(WM_COMPAREITEM, i_i_COMPARE, OnCompareItem)
#define ON_WM_QUERYDRAGICON() AFX_MSG_ENTRY(WM_QUERYDRAGICON, h_v, OnQueryDragIcon)
#define ON_WM_NCHITTEST() AFX_MSG_ENTRY(WM_NCHITTEST, l_p, OnNcHitTest)
#define ON_WM_GETDLGCODE() AFX_MSG_ENTRY(WM_GETDLGCODE, u_v, OnGetDlgCode)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, v_uuu, OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, v_uuu, OnKeyUp)
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, v_uuu, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY(WM_SYSKEYDOWN, v_uuu, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_MSG_ENTRY(WM_SYSKEYUP, v_uuu, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_MSG_ENTRY(WM_SYSCHAR, v_uuu, OnSysChar)
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, v_u_l, OnSysCommand)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, v_up, OnTimer)
#define ON_WM_HSCROLL() AFX_MSG_ENTRY(WM_HSCROLL, v_uu_S, OnHScroll)
#define ON_WM_VSCROLL() AFX_MSG_ENTRY(WM_VSCROLL, v_uu_S, OnVScroll)
#define ON_WM_CTLCOLOR() AFX_MSG_ENTRY(WM_CTLCOLOR, h_D_W_u, OnCtlColor)
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, v_u_p, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, v_u_p, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, v_u_p, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, v_u_p, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, v_u_p, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, v_u_p, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MSG_ENTRY(WM_RBUTTONDBLCLK, v_u_p, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MSG_ENTRY(WM_MBUTTONDOWN, v_u_p, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MSG_ENTRY(WM_MBUTTONUP, v_u_p, OnMButtonUp)
#define ON_WM_MOUSEWHEEL() AFX_MSG_ENTRY(WM_MOUSEWHEEL, b_u_s_p, OnMouseWheel)
#define ON_WM_CAPTURECHANGED() AFX_MSG_ENTRY(WM_CAPTURECHANGED, v_W_l, OnCaptureChanged)

// Any message, handler LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) AFX_MSG_ENTRY(message, l_wl, memberFxn)

// Commands and control notifications (WM_COMMAND), handler void fn().
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(id), AFX_MSG_CALL(v_v, memberFxn)},
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (UINT)(id), (UINT)(idLast), AFX_MSG_CALL(v_v, memberFxn)},
#define ON_CONTROL(code, id, memberFxn) \
  {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AFX_MSG_CALL(v_v, memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)

// Notifications reflected to the control that sent them. ON_CONTROL_REFLECT's handler
// (void fn()) keeps the notification from the parent; ON_CONTROL_REFLECT_EX's (BOOL fn())
// passes it on to the parent when it returns FALSE.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, AFX_MSG_CALL(v_v, memberFxn)},
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
  {WM_REFLECT_BASE + WM_COMMAND, (UINT)(code), 0, 0, AFX_MSG_CALL(b_v, memberFxn)},
#define ON_WM_CTLCOLOR_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, h_D_u, CtlColor)
#define ON_WM_DRAWITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, v_DRAW, DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, v_MEASURE, MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMPAREITEM, i_COMPARE, CompareItem)
#define ON_WM_DELETEITEM_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DELETEITEM, v_DELETE, DeleteItem)
#define ON_WM_HSCROLL_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, v_uu, HScroll)
#define ON_WM_VSCROLL_REFLECT() AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, v_uu, VScroll)
