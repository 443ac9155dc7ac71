// Row drawing: the +/- box of a category, the grid lines, the name cell in normal or
// selection colours (bold for a category), and the value drawn by the row's item.
#include "box/property_box.h"

namespace {

constexpr int kSignInset = 4;  // inset of the +/- box from the row and the margin line
constexpr int kTextInset = 3;  // inset of the name text inside its cell
// The first column after the margin line.
constexpr int kNameCellLeft = CPropertyBox::kMarginWidth + 1;
const COLORREF kGridColor = RGB(198, 198, 198);
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

}  // namespace

void CPropertyBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct->itemAction & ODA_FOCUS) return;

  auto* pItem = reinterpret_cast<CPropertyItem*>(lpDrawItemStruct->itemData);
  if (pItem == nullptr) return;
  CDC dc;
  dc.Attach(lpDrawItemStruct->hDC);

  const CRect row(lpDrawItemStruct->rcItem);
  CRect client;
  GetClientRect(&client);
  const int M = client.left + kMarginWidth;
  const bool bCategory = pItem->IsKindOf(RUNTIME_CLASS(CPropertyItemCategory));

  if (bCategory) {
    // Drawn with the pen the context holds on entry; the grid pen comes next.
    CRect box(row.left + kSignInset, row.top + kSignInset, M - kSignInset + 1, row.bottom - kSignInset + 1);
    ::FillRect(dc.GetSafeHdc(), &box, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::FrameRect(dc.GetSafeHdc(), &box, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    dc.MoveTo(cx - 2, cy);
    dc.LineTo(cx + 3, cy);
    if (!static_cast<CPropertyItemCategory*>(pItem)->m_bExpanded) {
      dc.MoveTo(cx, cy - 2);
      dc.LineTo(cx, cy + 3);
    }
  }

  // The grid pen by handle: a pen object of the class library for every row would cost its
  // handle-map entry, and so would the temporary object for the pen it replaces.
  HPEN hGridPen = ::CreatePen(PS_SOLID, 1, kGridColor);
  HGDIOBJ hOldPen = ::SelectObject(dc.GetSafeHdc(), hGridPen);

  dc.MoveTo(M, client.top);
  dc.LineTo(M, client.bottom);
  dc.MoveTo(M, row.bottom - 1);
  dc.LineTo(row.right, row.bottom - 1);
  // The rows span the client area, so the divider is the one the value rectangle starts at.
  const int D = GetDividerX(row.left, row.right);
  dc.MoveTo(D, row.top);
  dc.LineTo(D, row.bottom - 1);

  CRect nameCell(row.left + kNameCellLeft, row.top, D, row.bottom - 1);
  const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  const COLORREF crBack = ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF crText = ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  dc.FillSolidRect(&nameCell, crBack);
  const COLORREF crOldBack = dc.SetBkColor(crBack);
  const COLORREF crOldText = dc.SetTextColor(crText);

  CRect textRect(nameCell);
  textRect.DeflateRect(kTextInset, 0);

  CFont boldFont;
  CFont* pOldFont = nullptr;
  if (bCategory) {
    LOGFONT lf{};
    CFont* pFont = GetFont();
    HGDIOBJ hFont = pFont != nullptr ? pFont->GetSafeHandle() : ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
    ::GetObject(hFont, sizeof(lf), &lf);
    lf.lfWeight = FW_BOLD;
    boldFont.CreateFontIndirect(&lf);
    pOldFont = dc.SelectObject(&boldFont);
  }

  dc.DrawText(pItem->m_strName, pItem->m_strName.GetLength(), &textRect, kTextFormat);

  ::SelectObject(dc.GetSafeHdc(), hOldPen);
  ::DeleteObject(hGridPen);
  dc.SetTextColor(crOldText);
  dc.SetBkColor(crOldBack);
  if (pOldFont != nullptr) dc.SelectObject(pOldFont);

  if (!bSelected) {
    CRect valueRect(row);
    GetValueRect(valueRect);
    pItem->DrawValue(&dc, valueRect);
  }

  dc.Detach();
}
