// CWnd's wrappers of the window-system API and its default message handlers.
#include <vector>

#include "platform/framework/dc.h"
#include "platform/framework/gdi_objects.h"
#include "platform/framework/wnd.h"

namespace {

// The parent of a child window, else the owner of a top-level one.
HWND ParentOrOwner(HWND hWnd) {
  // The style is tested because the system's GetParent reports an owner just for popup windows. An
  // owned overlapped window would yield null there, so top-level windows are asked for GW_OWNER
  // instead.
  return (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
}

// Walks depth first: a child gets the message before its own children do, and hWnd itself gets
// none. With bOnlyPerm a window without a permanent object is skipped, yet its children are still
// searched, since they may have objects of their own.
void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  // Handlers may create or destroy windows: the children are taken first, and each is
  // checked before it is used.
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  for (HWND child : children) {
    // A handler run for an earlier sibling may have destroyed this one. Windows created after the
    // list was taken are not visited.
    if (!::IsWindow(child)) continue;
    if (!bOnlyPerm || CWnd::FromHandlePermanent(child)) ::SendMessage(child, message, wParam, lParam);
    // Tested again because the message just sent may have destroyed the child.
    if (bDeep && ::IsWindow(child)) SendToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

// Serves both the normal and the extended style, chosen by nIndex. Removal comes before addition,
// so a bit named in both masks ends up set: style 0x5 with remove 0x1 and add 0x3 gives 0x4, then
// 0x7.
BOOL ModifyStyleAt(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  if (!::IsWindow(hWnd)) return FALSE;
  auto dwStyle = static_cast<DWORD>(::GetWindowLong(hWnd, nIndex));
  DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
  // An unchanged style returns before SetWindowPos, so nFlags has no effect then. FALSE therefore
  // covers both "not a window" and "nothing to change".
  if (dwStyle == dwNewStyle) return FALSE;
  ::SetWindowLong(hWnd, nIndex, static_cast<LONG>(dwNewStyle));
  // The system keeps frame data cached, so a change to border or caption bits needs
  // SWP_FRAMECHANGED in nFlags to show. The zero position and size are ignored because of
  // SWP_NOMOVE and SWP_NOSIZE.
  if (nFlags != 0)
    ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
  return TRUE;
}

// Maps the two corners of a rectangle without treating the RECT as two POINTs in memory.
void MapRect(HWND hWndFrom, HWND hWndTo, LPRECT lpRect) {
  if (!lpRect) return;
  // The corners are copied out first and written back after the call, so the caller's rectangle is
  // replaced as a whole. A null window on either side stands for screen coordinates.
  POINT corners[2] = {{lpRect->left, lpRect->top}, {lpRect->right, lpRect->bottom}};
  ::MapWindowPoints(hWndFrom, hWndTo, corners, 2);
  *lpRect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

}  // namespace

// ---- Messages ---------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  // Returns after the receiver has handled the message, so lParam may point to the caller's
  // locals.
  return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  // The result says whether the message was queued, not how it was handled. Whatever the
  // parameters point to must still exist when the message is finally dispatched.
  return ::PostMessage(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) const {
  // An object with no window does nothing here instead of passing a null handle to the tree walk.
  if (m_hWnd) SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// ---- Window tree ------------------------------------------------------------------------

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
  // A null parent makes the desktop the new parent. The result is the previous parent, and
  // WS_CHILD and WS_POPUP are not adjusted by this call.
  return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }

// Keeps the handle, not the object, as it is at this moment: an owner whose window is not yet
// created stores null, and GetOwner then answers with the parent. The system's own owner link is
// untouched, so GetTopLevelParent and CenterWindow do not see this setting.
void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr; }

CWnd* CWnd::GetTopLevelParent() const {
  if (!::IsWindow(m_hWnd)) return nullptr;
  // The climb starts at the window itself, so one with neither parent nor owner is its own answer.
  // Owners are followed too: for a button in a dialog owned by a frame, the result is the frame,
  // not the dialog.
  HWND hWnd = m_hWnd;
  while (HWND hWndNext = ParentOrOwner(hWnd)) hWnd = hWndNext;
  return FromHandle(hWnd);
}

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }

CWnd* CWnd::GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }

// Descendants at any depth count, not just direct children; a window is not its own child.
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE; }

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

// Yields the bare handle without going through FromHandle, so no temporary object is made. A
// missing control stores null.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
  if (phWnd) *phWnd = ::GetDlgItem(m_hWnd, nID);
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

// Returns the previous identifier.
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLong(m_hWnd, GWL_ID, nID)); }

// ---- Dialog items -----------------------------------------------------------------------

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
  HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
  // Zero for a missing control looks the same as a control that answers zero.
  return hWndItem ? ::SendMessage(hWndItem, message, wParam, lParam) : 0;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
  if (HWND hWndItem = ::GetDlgItem(m_hWnd, nID)) ::SetWindowText(hWndItem, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
  HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
  if (!hWndItem) {
    // Leaves the caller a terminated empty string when the control does not exist. nMaxCount
    // includes the terminator, so a size of 10 holds at most 9 characters.
    if (lpStr && nMaxCount > 0) lpStr[0] = '\0';
    return 0;
  }
  return ::GetWindowText(hWndItem, lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
  // Cleared first so that a missing control does not leave the caller's old text behind.
  rString.Empty();
  CWnd* pItem = GetDlgItem(nID);
  if (!pItem) return 0;
  pItem->GetWindowText(rString);
  return rString.GetLength();
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
  return static_cast<UINT>(SendDlgItemMessage(nIDButton, BM_GETCHECK, 0, 0));
}

// Visits the whole inclusive range, so the group's identifiers must be consecutive. For 100 to 103
// with 102 to check, 100, 101 and 103 are cleared and 102 is set; an nIDCheckButton outside the
// range clears them all. Identifiers without a control are passed over by SendDlgItemMessage.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
  for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
    SendDlgItemMessage(nID, BM_SETCHECK, nID == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Returns the lowest identifier with a nonzero check state, or 0 when there is none, so 0 should
// not be used as a button's identifier.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
  for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID)
    if (IsDlgButtonChecked(nID)) return nID;
  return 0;
}

// ---- Text and font ----------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
  return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
  int nLength = ::GetWindowTextLength(m_hWnd);
  if (nLength <= 0) {
    rString.Empty();
    return;
  }
  ::GetWindowText(m_hWnd, rString.GetBuffer(nLength), nLength + 1);
  // Sets the string's length from the terminator actually written, since the length reported
  // beforehand may be larger than the text copied. The copy was given nLength + 1 to leave room
  // for that terminator.
  rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }

// A null font selects the system font. The control does not take ownership, so the font must
// outlive its use there.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
  return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0)));
}

// Returns the icon that was set before; it is not destroyed here, so its owner remains responsible
// for it.
HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
  return reinterpret_cast<HICON>(
      ::SendMessage(m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
  return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

// ---- Styles -----------------------------------------------------------------------------

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleAt(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleAt(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// The static forms work on a bare handle, for windows that have no CWnd at hand.
BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleAt(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
  return ModifyStyleAt(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

// ---- Size and position ------------------------------------------------------------------

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

// Converts edges to a size: {10, 20, 110, 70} becomes position 10, 20 and size 100 by 50. A null
// rectangle leaves the window where it is.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
  if (lpRect)
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                 bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
  // Just the handle of pWndInsertAfter is read, which is why wndTopMost and its siblings can be
  // passed like real windows. Null means the top of the Z order, unless nFlags holds SWP_NOZORDER.
  return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, nFlags);
}

// Nonzero means the window was visible before the call; it is not a success code.
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

// The null target is the screen; ScreenToClient passes the same pair the other way round.
void CWnd::ClientToScreen(LPRECT lpRect) const { MapRect(m_hWnd, nullptr, lpRect); }

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const { MapRect(nullptr, m_hWnd, lpRect); }

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
  ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
  MapRect(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpRect);
}

// Works with two rectangles: rcCenter supplies the midpoint, rcArea the limits. Both must be in
// the coordinates SetWindowPos expects, which are the parent's client coordinates for a child and
// screen coordinates otherwise.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
  if (!::IsWindow(m_hWnd)) return;
  RECT rcWindow;
  ::GetWindowRect(m_hWnd, &rcWindow);
  RECT rcArea;
  RECT rcCenter;
  HWND hWndParent = nullptr;
  if (GetStyle() & WS_CHILD) {
    // In the parent's client coordinates, over the whole client area.
    hWndParent = ::GetParent(m_hWnd);
    ::GetClientRect(hWndParent, &rcArea);
    rcCenter = rcArea;
    // GetWindowRect answered in screen coordinates, so the rectangle is brought into the parent's
    // client area.
    MapRect(nullptr, hWndParent, &rcWindow);
  } else {
    // The limits are those of the primary display, whose origin is 0, 0.
    rcArea = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    // A minimized owner has no useful rectangle to centre on, and a hidden one would put the
    // window over nothing the user can see; both fall back to the screen.
    if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
      ::GetWindowRect(hWndCenter, &rcCenter);
    else
      rcCenter = rcArea;
  }
  int width = rcWindow.right - rcWindow.left;
  int height = rcWindow.bottom - rcWindow.top;
  // With a centre rectangle from 100 to 500 and a width of 200, this gives 300 - 100 = 200.
  int x = (rcCenter.left + rcCenter.right) / 2 - width / 2;
  int y = (rcCenter.top + rcCenter.bottom) / 2 - height / 2;
  // Kept inside the area, its top-left corner first.
  if (x + width > rcArea.right) x = rcArea.right - width;
  // The left edge is tested last so that it wins when the window is too wide. At width 1000 in an
  // area 0 to 800, x goes from -100 to -200 and then to 0, keeping the left side in view. The
  // vertical tests follow the same order.
  if (x < rcArea.left) x = rcArea.left;
  if (y + height > rcArea.bottom) y = rcArea.bottom - height;
  if (y < rcArea.top) y = rcArea.top;
  ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Changes the rectangle in place. Edges grow outward, so a client rectangle starting at 0, 0 can
// come back with negative left and top. No menu bar is allowed for.
void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
  if (!lpClientRect) return;
  DWORD dwStyle = GetStyle();
  DWORD dwExStyle = GetExStyle();
  // adjustBorder leaves the client edge out of the calculation.
  if (nAdjustType == adjustBorder) dwExStyle &= ~static_cast<DWORD>(WS_EX_CLIENTEDGE);
  ::AdjustWindowRectEx(lpClientRect, dwStyle, FALSE, dwExStyle);
  // AdjustWindowRectEx does not count scroll bars, so their thickness is added on the right and
  // bottom. If a vertical bar is 17 wide, right grows by 17.
  if (nAdjustType == adjustOutside) {
    if (dwStyle & WS_VSCROLL) lpClientRect->right += ::GetSystemMetrics(SM_CXVSCROLL);
    if (dwStyle & WS_HSCROLL) lpClientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL);
  }
}

// ---- Painting ---------------------------------------------------------------------------

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }

// A null rectangle marks the whole client area.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }

void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }

// Sends WM_PAINT directly, ahead of queued messages, and does nothing when the update region is
// empty.
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
  // With neither a rectangle nor a region, the whole client area is redrawn.
  return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? static_cast<HRGN>(*prgnUpdate) : nullptr, flags);
}

// ---- State, focus and input -------------------------------------------------------------

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

// Nonzero means the window was disabled before the call, not that the call succeeded.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }

BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }

// Returns the window that had the focus before, or null. The focus messages are sent during the
// call, so handlers may run before it returns.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

// Returns the window that held the capture before, or null.
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }

CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

// ---- Scroll bars ------------------------------------------------------------------------

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
  ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
  ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
  if (!lpScrollInfo) return FALSE;
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  // nMask replaces whatever the caller put in fMask, and the size is filled in above, so the
  // structure needs no preparation.
  lpScrollInfo->fMask = nMask;
  return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
  if (!lpScrollInfo) return FALSE;
  // Just the size is filled in: fMask must already say which members are valid, unlike in
  // GetScrollInfo.
  lpScrollInfo->cbSize = sizeof(SCROLLINFO);
  ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
  // The system call returns the scroll box position, where 0 is a normal value, so it is not used
  // as the result.
  return TRUE;
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }

// ---- Default handlers -------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These handlers ignore their arguments, because Default() forwards the message being handled as
// it was received. An override that passes changed arguments to the base version therefore does
// not change what the window's procedure sees.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
// Where a handler has a result, the procedure's answer is cast to the message's type and passed
// on; here nonzero means the background was erased.
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnCancelMode() { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) { Default(); }
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) { Default(); }
void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT) { Default(); }
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT) { return static_cast<int>(Default()); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
// The brush returned is the one the system uses for the control's background.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
