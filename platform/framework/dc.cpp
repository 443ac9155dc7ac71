/*
 * Wraps a device context handle in an object whose drawing methods pass m_hDC to the global
 * functions of the same name. A map ties handles to objects, so that a handle can be turned back
 * into its object; Attach and Detach keep the map and m_hDC in step. The base class deletes the
 * handle it still holds when destroyed. The contexts of a window therefore give theirs back and
 * detach it in their own destructors, which run first.
 */
#include "platform/framework/dc.h"

#include <cstring>

#include "platform/framework/handle_map.h"
#include "platform/framework/wnd.h"

namespace platform::framework {

HandleMap<CDC>& DCMap() {
  // The map is allocated and never freed, so a CDC destroyed late in the program's exit can still
  // take itself out of it. The function passed in writes the handle straight into m_hDC, without
  // Attach and its registration.
  static auto* map = new HandleMap<CDC>([](CDC& dc, void* handle) { dc.m_hDC = static_cast<HDC>(handle); });
  return *map;
}

}  // namespace platform::framework

using platform::framework::DCMap;

CDC* AfxDCFromHandle(HDC hDC) { return CDC::FromHandle(hDC); }

IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

// ---- Handles ----------------------------------------------------------------------------

CDC::~CDC() {
  // Detach runs before the deletion, so the map no longer names the handle when it becomes
  // invalid. A derived class that has already detached leaves null here, and nothing is deleted.
  if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hDC) { return DCMap().FromHandle<CDC>(hDC); }

void CDC::DeleteTempMap() { DCMap().DeleteTemporaries(platform::framework::MessageDepth()); }

BOOL CDC::Attach(HDC hDC) {
  // An object that already holds a context refuses another, since overwriting m_hDC would lose the
  // first one undeleted and leave it in the map. Detach or DeleteDC comes first.
  if (!hDC || m_hDC) return FALSE;
  DCMap().AssignPermanent(hDC, this);
  m_hDC = hDC;
  return TRUE;
}

// Hands the handle to the caller, who must now delete or release it; an empty object gives null.
HDC CDC::Detach() {
  HDC hDC = m_hDC;
  if (hDC) DCMap().RemovePermanent(hDC, this);
  m_hDC = nullptr;
  return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
  // With no pDC the null handle asks for a context compatible with the screen.
  HDC hDC = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
  if (Attach(hDC)) return TRUE;
  // Attach also refuses when this object already holds a context; the new one has no owner then
  // and is deleted here, while the old one stays attached.
  if (hDC) ::DeleteDC(hDC);
  return FALSE;
}

BOOL CDC::DeleteDC() { return m_hDC ? ::DeleteDC(Detach()) : FALSE; }

// ---- State ------------------------------------------------------------------------------

int CDC::SaveDC() { return ::SaveDC(m_hDC); }

BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

CPoint CDC::SetViewportOrg(int x, int y) {
  // Set beforehand, so that the result is a defined point even if the call fails without writing
  // one.
  POINT previous{0, 0};
  ::SetViewportOrgEx(m_hDC, x, y, &previous);
  return previous;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT previous{0, 0};
  ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &previous);
  return previous;
}

CPoint CDC::GetViewportOrg() const {
  POINT origin{0, 0};
  ::GetViewportOrgEx(m_hDC, &origin);
  return origin;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }

int CDC::IntersectClipRect(LPCRECT lpRect) {
  // A null rectangle gives ERROR, the value the clipping functions use for failure, so callers
  // need one test only.
  return lpRect ? ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }

int CDC::ExcludeClipRect(LPCRECT lpRect) {
  return lpRect ? ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : ERROR;
}

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }

BOOL CDC::RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

// ---- Objects ----------------------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pPen) {
  // The result stands for the pen selected before. Callers keep it and select it back before they
  // delete their own pen, since a pen must not be deleted while a context uses it. The overloads
  // for brushes, fonts and other objects work the same way.
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pPen ? pPen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, pBrush ? pBrush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* pFont) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, pFont ? pFont->m_hObject : nullptr)));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject ? pObject->m_hObject : nullptr));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ hObject = ::GetStockObject(nIndex);
  // The stock object is looked up first, so an index that has none returns null and leaves the
  // selection as it was.
  return hObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, hObject)) : nullptr;
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }

CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const {
  return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

// ---- Colours and modes ------------------------------------------------------------------

COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }

// ---- Lines and shapes -------------------------------------------------------------------

CPoint CDC::MoveTo(int x, int y) {
  POINT previous{0, 0};
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

CPoint CDC::GetCurrentPosition() const {
  POINT position{0, 0};
  ::GetCurrentPositionEx(m_hDC, &position);
  return position;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

BOOL CDC::Rectangle(LPCRECT lpRect) {
  return lpRect ? ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) {
  return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop) {
  // A null source is passed on as a null handle, which suits raster operations that read no
  // source, such as BLACKNESS.
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FrameRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr);
}

void CDC::InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }

// Paints by drawing no text at all with an opaque background, which saves making a brush. The
// background colour stays `clr` afterwards, so a caller that draws opaque text next sets its own
// again.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  if (!lpRect) return;
  ::SetBkColor(m_hDC, clr);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // Right and bottom lie just outside the filled area: x = 10 with cx = 5 gives the edges 10 and
  // 15 and paints columns 10 to 14.
  RECT rect{x, y, x + cx, y + cy};
  FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  if (lpRect)
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // The top and left lines stop one pixel short, so the top-right and bottom-left corners take
  // clrBottomRight. For a 10 x 8 box at (0, 0) the top covers x 0 to 8, the left side y 0 to 6,
  // the right side is column 9 and the bottom row 7, both at full length. Through FillSolidRect
  // the background colour ends as clrBottomRight.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }

void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) {
  return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

// ---- Text -------------------------------------------------------------------------------

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
  return ::DrawText(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
  return ::DrawText(m_hDC, str, str.GetLength(), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOut(m_hDC, x, y, lpszString, nCount); }

BOOL CDC::TextOut(int x, int y, const CString& str) { return ::TextOut(m_hDC, x, y, str, str.GetLength()); }

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths) {
  return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths) {
  return ::ExtTextOut(m_hDC, x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  // A failed measurement that writes nothing reports an extent of 0 by 0.
  SIZE size{0, 0};
  ::GetTextExtentPoint32(m_hDC, lpszString, nCount, &size);
  return size;
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetrics(m_hDC, lpMetrics); }

int CDC::GetTextFace(int nCount, LPTSTR lpszFacename) const { return ::GetTextFace(m_hDC, nCount, lpszFacename); }

// ---- Contexts of a window ---------------------------------------------------------------

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

// EndPaint needs the same window and the m_ps that BeginPaint filled. It also gives the context
// back, so Detach only clears the map and m_hDC, which keeps ~CDC from deleting it. If BeginPaint
// gave null, Attach refused it and there is nothing to end.
CPaintDC::~CPaintDC() {
  if (m_hDC) {
    ::EndPaint(m_hWnd, &m_ps);
    Detach();
  }
}

// With no window the null handle asks GetDC for the whole screen. m_hWnd is kept because ReleaseDC
// must name the window the context came from.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
  // The context is released, not deleted, as it was only borrowed from the window; the Detach in
  // the argument leaves ~CDC nothing to do.
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

// Unlike CClientDC this context covers the whole window, frame and caption included, with its
// origin at the window's top-left corner. It is released in the same way.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() {
  if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}
