/*
 * Creates, looks up, describes and deletes the GDI objects that callers know only by handle. The
 * creation functions pack their arguments into a GdiObject and pass it to InsertObject, which
 * files it in one process-wide table; LookupObject and DeleteObject find it there again. The table
 * holds one shared reference to an object, and DeleteObject reads the reference count to learn
 * whether anything else still holds it. Stock objects sit in the same table, carrying a flag that
 * exempts them from deletion.
 */
#include "platform/gdi/objects.h"

#include <array>
#include <cstring>

#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"

namespace platform::gdi {
namespace {

struct ObjectSlot {
  ObjectRef object;
};

// Never destroyed: objects may be released by other code during static destruction.
HandleTable<ObjectSlot>& Table() {
  static auto* table = new HandleTable<ObjectSlot>(HandleKind::GdiObject);
  return *table;
}

// The pointer is borrowed from the table, so it must not be used after the handle is removed.
ObjectSlot* Slot(HGDIOBJ handle) { return Table().get(reinterpret_cast<std::uintptr_t>(handle)); }

HGDIOBJ InsertStock(GdiObject object) {
  object.stock = true;
  return InsertObject(std::move(object));
}

GdiObject MakeBrush(UINT style, COLORREF color) { return GdiObject{BrushObject{LOGBRUSH{style, color, 0}}}; }

GdiObject MakePen(UINT style, COLORREF color) { return GdiObject{PenObject{LOGPEN{style, POINT{0, 0}, color}}}; }

GdiObject MakeFont(LONG height, LONG weight, BYTE charset, BYTE pitch, const char* face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = charset;
  lf.lfPitchAndFamily = pitch;
  // The zeroed LOGFONT plus a copy of at most LF_FACESIZE - 1 characters keeps the name terminated
  // however long it is.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return GdiObject{FontObject{lf, nullptr}};
}

// The stock objects, created together on first use. Index 9 and 15 (the default palette)
// have no object here, as 9 has none on the platform.
struct StockObjects {
  // Starts out all null, so an index the constructor does not assign yields a null handle from
  // GetStockObject.
  std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> handles{};

  StockObjects() {
    handles[WHITE_BRUSH] = InsertStock(MakeBrush(BS_SOLID, RGB(255, 255, 255)));
    handles[LTGRAY_BRUSH] = InsertStock(MakeBrush(BS_SOLID, RGB(192, 192, 192)));
    handles[GRAY_BRUSH] = InsertStock(MakeBrush(BS_SOLID, RGB(128, 128, 128)));
    handles[DKGRAY_BRUSH] = InsertStock(MakeBrush(BS_SOLID, RGB(64, 64, 64)));
    handles[BLACK_BRUSH] = InsertStock(MakeBrush(BS_SOLID, RGB(0, 0, 0)));
    handles[NULL_BRUSH] = InsertStock(MakeBrush(BS_NULL, 0));
    handles[WHITE_PEN] = InsertStock(MakePen(PS_SOLID, RGB(255, 255, 255)));
    handles[BLACK_PEN] = InsertStock(MakePen(PS_SOLID, RGB(0, 0, 0)));
    handles[NULL_PEN] = InsertStock(MakePen(PS_NULL, 0));
    // Positive heights ask for a cell height. DEFAULT_GUI_FONT passes a negative one, an em
    // height: 8 * 96 / 72 = 10.67, rounded to 11.
    handles[OEM_FIXED_FONT] = InsertStock(MakeFont(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal"));
    handles[ANSI_FIXED_FONT] = InsertStock(MakeFont(12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"));
    handles[ANSI_VAR_FONT] =
        InsertStock(MakeFont(12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"));
    // The system font has a 16-pixel cell; list boxes measure their rows with it.
    handles[SYSTEM_FONT] = InsertStock(MakeFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"));
    handles[DEVICE_DEFAULT_FONT] =
        InsertStock(MakeFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"));
    handles[SYSTEM_FIXED_FONT] =
        InsertStock(MakeFont(15, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys"));
    // "MS Shell Dlg" 8 points at 96 dpi.
    handles[DEFAULT_GUI_FONT] =
        InsertStock(MakeFont(-11, FW_NORMAL, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"));
  }
};

StockObjects& Stock() {
  static auto* stock = new StockObjects;
  return *stock;
}

}  // namespace

// Returns a further reference, not a borrowed pointer: while the caller keeps it, the object stays
// alive and DeleteObject refuses the handle.
ObjectRef LookupObject(HGDIOBJ handle) {
  ObjectSlot* slot = Slot(handle);
  return slot ? slot->object : nullptr;
}

// The slot ends up with the sole reference, so a count of 1 means "not in use" to DeleteObject.
HGDIOBJ InsertObject(GdiObject object) {
  auto slot = std::make_unique<ObjectSlot>();
  slot->object = std::make_shared<GdiObject>(std::move(object));
  return reinterpret_cast<HGDIOBJ>(Table().insert(std::move(slot)));
}

HBRUSH InsertStockBrush(COLORREF color) { return static_cast<HBRUSH>(InsertStock(MakeBrush(BS_SOLID, color))); }

bool IsSysColorBrushValue(HBRUSH brush) {
  auto value = reinterpret_cast<std::uintptr_t>(brush);
  return value >= 1 && value <= kSysColorCount;
}

bool BrushPixel(HBRUSH brush, std::uint32_t* pixel) {
  // Tested before the table lookup, since these values are plain numbers and not handles.
  // COLOR_WINDOW is 5, so a brush value of 6 becomes index 5 again.
  if (IsSysColorBrushValue(brush)) {
    int index = static_cast<int>(reinterpret_cast<std::uintptr_t>(brush)) - 1;
    if (!IsSysColorIndex(index)) return false;
    *pixel = PixelFromColorRef(GetSysColor(index));
    return true;
  }
  ObjectRef ref = LookupObject(brush);
  // As accepts a null reference, so the one test below covers a dead handle, another kind of
  // object and a null brush. On failure *pixel is left untouched.
  auto* b = As<BrushObject>(ref);
  if (!b || b->log.lbStyle != BS_SOLID) return false;
  *pixel = PixelFromColorRef(b->log.lbColor & 0xFFFFFF);
  return true;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HGDIOBJ GetStockObject(int i) {
  if (i < 0 || i > DEFAULT_GUI_FONT) return nullptr;
  return Stock().handles[static_cast<std::size_t>(i)];
}

HPEN CreatePen(int iStyle, int cWidth, COLORREF color) {
  // Only the style is checked; the width is stored as given, in lopnWidth.x with y zero.
  if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) return nullptr;
  LOGPEN log{static_cast<UINT>(iStyle), POINT{cWidth, 0}, color};
  return static_cast<HPEN>(InsertObject(GdiObject{PenObject{log}}));
}

HPEN CreatePenIndirect(const LOGPEN* plpen) {
  if (!plpen) return nullptr;
  // A style too large for int turns negative in the cast and fails CreatePen's range check. The y
  // part of the width is ignored.
  return CreatePen(static_cast<int>(plpen->lopnStyle), plpen->lopnWidth.x, plpen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF color) { return static_cast<HBRUSH>(InsertObject(MakeBrush(BS_SOLID, color))); }

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush) {
  // Hatched and pattern brushes are not supported: the call fails as for a bad style.
  if (!plbrush || (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL)) return nullptr;
  // lbHatch is not carried over: GetObject reports 0 for it whatever the caller passed.
  return static_cast<HBRUSH>(InsertObject(MakeBrush(plbrush->lbStyle, plbrush->lbColor)));
}

HFONT CreateFontIndirect(const LOGFONT* lplf) {
  if (!lplf) return nullptr;
  LOGFONT lf = *lplf;
  // A caller's name may fill the whole array with no terminator; it then loses its last character,
  // so later reads as a string stop inside the array.
  lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  return static_cast<HFONT>(InsertObject(GdiObject{FontObject{lf, nullptr}}));
}

HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                 DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                 DWORD iQuality, DWORD iPitchAndFamily, LPCTSTR pszFaceName) {
  LOGFONT lf{};
  lf.lfHeight = cHeight;
  lf.lfWidth = cWidth;
  lf.lfEscapement = cEscapement;
  lf.lfOrientation = cOrientation;
  lf.lfWeight = cWeight;
  // Reduced to 0 or 1 before narrowing: a flag of 256 cast straight to BYTE would become 0 and
  // lose the italic.
  lf.lfItalic = static_cast<BYTE>(bItalic ? 1 : 0);
  lf.lfUnderline = static_cast<BYTE>(bUnderline ? 1 : 0);
  lf.lfStrikeOut = static_cast<BYTE>(bStrikeOut ? 1 : 0);
  lf.lfCharSet = static_cast<BYTE>(iCharSet);
  lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  lf.lfQuality = static_cast<BYTE>(iQuality);
  lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  if (pszFaceName) std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

int GetObject(HGDIOBJ h, int c, LPVOID pv) {
  // Held to the end of the call, because src may point into the object.
  ObjectRef ref = LookupObject(h);
  if (!ref) return 0;
  const void* src = nullptr;
  int size = 0;
  // Declared outside the branches because src may point at it until the memcpy.
  BITMAP bm{};
  if (auto* pen = As<PenObject>(ref)) {
    src = &pen->log;
    size = sizeof(LOGPEN);
  } else if (auto* brush = As<BrushObject>(ref)) {
    src = &brush->log;
    size = sizeof(LOGBRUSH);
  } else if (auto* font = As<FontObject>(ref)) {
    src = &font->log;
    size = sizeof(LOGFONT);
  } else if (auto* bitmap = As<BitmapObject>(ref)) {
    bm.bmWidth = bitmap->surface.width;
    bm.bmHeight = bitmap->surface.height;
    // Surface pixels take 4 bytes, so a bitmap 10 pixels wide reports 40. The fields not set here
    // stay zero.
    bm.bmWidthBytes = bitmap->surface.width * 4;
    bm.bmPlanes = 1;
    bm.bmBitsPixel = 32;
    src = &bm;
    size = sizeof(BITMAP);
  } else {
    return 0;  // a region has no GetObject structure
  }
  // A null buffer asks for the size needed, whatever c is. Otherwise a buffer that is too small
  // gets nothing, not a partial copy, and a larger one is filled only up to size.
  if (!pv) return size;
  if (c < size) return 0;
  std::memcpy(pv, src, static_cast<std::size_t>(size));
  return size;
}

DWORD GetObjectType(HGDIOBJ h) {
  ObjectRef ref = LookupObject(h);
  // Device contexts are not in this table, so a handle unknown here is passed on to the context
  // code.
  if (!ref) return platform::gdi::DcObjectType(static_cast<HDC>(h));
  if (As<PenObject>(ref)) return OBJ_PEN;
  if (As<BrushObject>(ref)) return OBJ_BRUSH;
  if (As<FontObject>(ref)) return OBJ_FONT;
  if (As<RegionObject>(ref)) return OBJ_REGION;
  // Reached by elimination: a new alternative in GdiObject's variant needs its own test above, or
  // it would be reported as a bitmap.
  return OBJ_BITMAP;
}

BOOL DeleteObject(HGDIOBJ ho) {
  // Works on the slot itself, because the reference LookupObject returns would raise the count to
  // 2 and make the use test below refuse every deletion.
  ObjectSlot* slot = Slot(ho);
  if (!slot) return FALSE;
  // Comes before the use test, so a stock object reports success even while selected, and its
  // handle stays valid.
  if (slot->object->stock) return TRUE;
  // Selected into a context (or held by a saved state): refused, and the object stays valid.
  if (slot->object.use_count() > 1) return FALSE;
  Table().remove(reinterpret_cast<std::uintptr_t>(ho));
  return TRUE;
}
