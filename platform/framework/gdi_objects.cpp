/*
 * Ties GDI handles to C++ objects and creates the pens, brushes and fonts behind them. Attach and
 * Detach keep m_hObject and one shared handle map in step, and the FromHandle functions look
 * objects up in that map. Newly created handles pass through AttachCreated, while stock objects
 * and system brushes go straight to Attach. The destructor deletes whatever handle the object
 * still holds.
 */
#include "platform/framework/gdi_objects.h"

#include <cstring>

#include "platform/framework/handle_map.h"

namespace platform::framework {

HandleMap<CGdiObject>& GdiObjectMap() {
  // The map is allocated once and never deleted, so objects with static lifetime can still detach
  // themselves while the program exits. The callback lets the map set a handle directly, without
  // Attach and its permanent entry.
  static auto* map = new HandleMap<CGdiObject>([](CGdiObject& object, void* handle) { object.m_hObject = handle; });
  return *map;
}

}  // namespace platform::framework

using platform::framework::GdiObjectMap;

namespace {

// Attaches a drawing object just created for `object`, deleting it again when the object
// already holds one.
BOOL AttachCreated(CGdiObject& object, HGDIOBJ hObject) {
  if (object.Attach(hObject)) return TRUE;
  // Attach also refuses a null handle, when creation itself failed; there is nothing to delete
  // then.
  if (hObject) ::DeleteObject(hObject);
  return FALSE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

// ---- CGdiObject -------------------------------------------------------------------------

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) { return GdiObjectMap().FromHandle<CGdiObject>(hObject); }

void CGdiObject::DeleteTempMap() { GdiObjectMap().DeleteTemporaries(platform::framework::MessageDepth()); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // An object that already holds a handle refuses another, since overwriting it would lose the
  // first one. Call Detach or DeleteObject before reusing the object.
  if (!hObject || m_hObject) return FALSE;
  GdiObjectMap().AssignPermanent(hObject, this);
  m_hObject = hObject;
  return TRUE;
}

// Passes ownership to the caller: with m_hObject null, the destructor no longer deletes the
// handle. Returns null if nothing was attached.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ hObject = m_hObject;
  if (hObject) GdiObjectMap().RemovePermanent(hObject, this);
  m_hObject = nullptr;
  return hObject;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detaching first takes the handle out of the map before GDI can reuse its value for a new
  // object. The object has let go of it even if GDI refuses the deletion, so select it out of
  // every device context beforehand.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObject(m_hObject, nCount, lpObject); }

UINT CGdiObject::GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }

// Stock objects belong to the system, so a refused Attach must not delete the handle as
// AttachCreated would.
BOOL CGdiObject::CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

// ---- CPen -------------------------------------------------------------------------------

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

CPen* CPen::FromHandle(HPEN hPen) { return GdiObjectMap().FromHandle<CPen>(hPen); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return AttachCreated(*this, ::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lpLogPen) {
  return lpLogPen ? AttachCreated(*this, ::CreatePenIndirect(lpLogPen)) : FALSE;
}

int CPen::GetLogPen(LOGPEN* pLogPen) const { return ::GetObject(m_hObject, sizeof(LOGPEN), pLogPen); }

// ---- CBrush -----------------------------------------------------------------------------

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }

CBrush* CBrush::FromHandle(HBRUSH hBrush) { return GdiObjectMap().FromHandle<CBrush>(hBrush); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return AttachCreated(*this, ::CreateSolidBrush(crColor)); }

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) {
  return lpLogBrush ? AttachCreated(*this, ::CreateBrushIndirect(lpLogBrush)) : FALSE;
}

// The system owns this brush as well, hence Attach and not AttachCreated.
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const { return ::GetObject(m_hObject, sizeof(LOGBRUSH), pLogBrush); }

// ---- CFont ------------------------------------------------------------------------------

CFont* CFont::FromHandle(HFONT hFont) { return GdiObjectMap().FromHandle<CFont>(hFont); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
  return lpLogFont ? AttachCreated(*this, ::CreateFontIndirect(lpLogFont)) : FALSE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename) {
  return AttachCreated(
      *this, ::CreateFont(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                          nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  LOGFONT logFont{};
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfHeight = nPointSize;
  // Copies at most LF_FACESIZE - 1 characters into the zeroed structure, so a longer name is cut
  // and still terminated.
  if (lpszFaceName) std::strncpy(logFont.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC*) {
  if (!lpLogFont) return FALSE;
  // lfHeight holds tenths of a point; every context draws at the screen's 96 pixels per
  // inch, so the context does not change the result.
  constexpr int kPixelsPerInch = 96;
  // Works on a copy, so the caller's structure keeps its height in tenths of a point.
  LOGFONT logFont = *lpLogFont;
  // An inch has 72 points, or 720 tenths: a height of 120 (12 points) gives 96 * 120 / 720 = 16
  // pixels, stored as -16. A negative lfHeight asks for character height instead of cell height,
  // so an already negative result is kept; zero stays zero and selects the default height.
  int pixels = ::MulDiv(kPixelsPerInch, logFont.lfHeight, 720);
  logFont.lfHeight = pixels < 0 ? pixels : -pixels;
  return CreateFontIndirect(&logFont);
}

int CFont::GetLogFont(LOGFONT* pLogFont) const { return ::GetObject(m_hObject, sizeof(LOGFONT), pLogFont); }

// ---- CRgn -------------------------------------------------------------------------------

CRgn* CRgn::FromHandle(HRGN hRgn) { return GdiObjectMap().FromHandle<CRgn>(hRgn); }
