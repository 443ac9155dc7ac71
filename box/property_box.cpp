#include "box/property_box.h"

namespace {

bool IsCategory(CPropertyItem* pItem) {
  return pItem != nullptr && pItem->IsKindOf(RUNTIME_CLASS(CPropertyItemCategory));
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropertyBox, CListBox)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelchange)
ON_MESSAGE(WM_INPLACE_COMMIT, OnInPlaceCommit)
ON_MESSAGE(LB_DELETESTRING, OnDeleteString)
ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

CPropertyBox::CPropertyBox()
    : m_nInPlaceIndex(-1),
      m_pWndInPlaceControl(nullptr),
      m_pDataManager(nullptr),
      m_nInPlaceRowTop(0),
      m_bFollowingRow(false),
      m_accessible(this) {}

CPropertyBox::~CPropertyBox() { DestroyInPlaceControl(); }

void CPropertyBox::SetDataManager(CDataManager* pDataManager) {
  m_pDataManager = pDataManager;
  if (pDataManager != nullptr) pDataManager->FillPropertyBox(this);
}

void CPropertyBox::ResetContent() {
  DestroyInPlaceControl();
  m_nInPlaceIndex = -1;
  SendMessage(LB_RESETCONTENT, 0, 0);
  ::NotifyWinEvent(EVENT_OBJECT_REORDER, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

CPropertyItem* CPropertyBox::GetPropertyItem(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return reinterpret_cast<CPropertyItem*>(GetItemData(nIndex));
}

void CPropertyBox::ExpandCategory(CPropertyItemCategory* pCategory, int& nIndex) {
  const int nCategoryRow = nIndex;
  POSITION pos = pCategory->m_items.GetHeadPosition();
  while (pos != nullptr) {
    auto* pItem = static_cast<CPropertyItem*>(pCategory->m_items.GetNext(pos));
    if (pItem == nullptr || !pItem->m_bVisible) continue;
    ++nIndex;
    SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pItem));
  }
  pCategory->m_bExpanded = true;
  InvalidateRow(nCategoryRow);
  NotifyRowsChanged(pCategory, nCategoryRow);
}

void CPropertyBox::CollapseCategory(CPropertyItemCategory* pCategory, int nIndex) {
  for (int k = pCategory->GetVisibleItemCount(); k > 0; --k) DeleteString(nIndex + 1);
  pCategory->m_bExpanded = false;
  InvalidateRow(nIndex);
  NotifyRowsChanged(pCategory, nIndex);
}

void CPropertyBox::NotifyRowsChanged(CPropertyItemCategory* pCategory, int nCategoryRow) {
  // The category's own row changed state, and the rows after it are others now.
  if (m_hWnd == nullptr) return;
  // LB_ERR for a row that is not there, which is no item's address.
  if (GetItemData(nCategoryRow) == reinterpret_cast<DWORD_PTR>(pCategory))
    ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, nCategoryRow + 1);
  ::NotifyWinEvent(EVENT_OBJECT_REORDER, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void CPropertyBox::InvalidateRow(int nIndex) {
  // The list box repaints only from the first inserted or deleted row down, so a category
  // row shows its new +/- sign only when it is drawn again itself.
  CRect rect;
  if (GetItemRect(nIndex, &rect) != LB_ERR) InvalidateRect(&rect, FALSE);
}

void CPropertyBox::GetValueRect(CRect& rect) {
  rect.left = GetDividerX(rect.left, rect.right);
  rect.DeflateRect(3, 0, 0, 1);
}

void CPropertyBox::ToggleCategory(int nIndex, CPropertyItem* pItem) {
  if (pItem == nullptr) pItem = GetPropertyItem(nIndex);
  if (!IsCategory(pItem)) return;
  auto* pCategory = static_cast<CPropertyItemCategory*>(pItem);
  if (CommitInPlaceControl()) DestroyInPlaceControl();
  if (pCategory->m_bExpanded) {
    CollapseCategory(pCategory, nIndex);
  } else {
    int nRow = nIndex;
    ExpandCategory(pCategory, nRow);
  }
}

void CPropertyBox::OnSelchange() {
  int n = GetCurSel();
  if (n == m_nInPlaceIndex) return;
  CPropertyItem* pItem = GetPropertyItem(n);
  if (pItem == nullptr) return;
  CRect rect;
  GetItemRect(n, &rect);
  m_nInPlaceRowTop = rect.top;
  GetValueRect(rect);
  pItem->CreateInPlaceControl(this, rect, m_pWndInPlaceControl);
  m_nInPlaceIndex = n;
}

LRESULT CPropertyBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = CListBox::WindowProc(message, wParam, lParam);
  // Whatever moved the rows (the wheel, the scroll bar, keys, a drag past an edge, rows
  // taken away at the end), the in-place control stays on its own row. Without a control
  // (every row of a fill or a toggle) nothing more is done here.
  if (m_pWndInPlaceControl != nullptr && message != WM_NCDESTROY) FollowInPlaceRow();
  return lResult;
}

// Out of line, so that a message without an in-place control pays nothing for it.
[[gnu::noinline]] void CPropertyBox::FollowInPlaceRow() {
  if (m_bFollowingRow || m_pWndInPlaceControl == nullptr || GetSafeHwnd() == nullptr ||
      m_pWndInPlaceControl->GetSafeHwnd() == nullptr)
    return;
  // The box's own messages (the row's rectangle asked for below among them) come back here.
  m_bFollowingRow = true;
  CRect row;
  const int nInView = GetItemRect(m_nInPlaceIndex, &row);
  const bool bShown = m_pWndInPlaceControl->IsWindowVisible() != FALSE;
  if (nInView != LB_ERR && (row.top != m_nInPlaceRowTop || bShown != (nInView == 1))) {
    CRect rect;
    m_pWndInPlaceControl->GetWindowRect(&rect);
    ScreenToClient(&rect);
    const int dy = row.top - m_nInPlaceRowTop;
    m_nInPlaceRowTop = row.top;
    // Hiding the focused control gives the box the focus, and the control commits its
    // value into the item of its own row.
    UINT nFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (bShown != (nInView == 1)) nFlags |= nInView == 1 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
    m_pWndInPlaceControl->SetWindowPos(nullptr, rect.left, rect.top + dy, 0, 0, nFlags);
  }
  m_bFollowingRow = false;
}

// The middle of the commit chain: from the in-place control's WM_INPLACE_COMMIT (inplace/) to
// the data manager's OnPropertyChanged (model/data_manager.cpp).
bool CPropertyBox::CommitInPlaceControl() {
  if (m_pWndInPlaceControl == nullptr || m_nInPlaceIndex == -1) return false;
  CPropertyItem* pItem = GetPropertyItem(m_nInPlaceIndex);
  if (pItem == nullptr) return false;
  pItem->SetDataFromControl(m_pWndInPlaceControl);
  const int nRow = m_nInPlaceIndex;
  ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, nRow + 1);
  if (m_pDataManager != nullptr) m_pDataManager->OnPropertyChanged(pItem, this, m_nInPlaceIndex);
  // The manager may have replaced the rows below the edited one.
  if (m_hWnd != nullptr) ::NotifyWinEvent(EVENT_OBJECT_REORDER, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
  return true;
}

void CPropertyBox::DestroyInPlaceControl() {
  CWnd* pControl = m_pWndInPlaceControl;
  // Null first, so that messages sent while the window goes find no control to commit.
  m_pWndInPlaceControl = nullptr;
  delete pControl;
}

LRESULT CPropertyBox::OnInPlaceCommit(WPARAM, LPARAM) {
  CommitInPlaceControl();
  return 1;
}

LRESULT CPropertyBox::OnDeleteString(WPARAM wParam, LPARAM lParam) {
  const LRESULT lResult = DefWindowProc(LB_DELETESTRING, wParam, lParam);
  // Every row draws the margin line down to the bottom of the client area, and the list box
  // repaints from the deleted row down. When the last row went, no row is left in that area
  // to draw the line below the others: the new last row is drawn again.
  // The list box answers the rows left, so a run of deletes asks it nothing more.
  const int nCount = static_cast<int>(lResult);
  if (lResult != LB_ERR && nCount > 0 && static_cast<int>(wParam) >= nCount) InvalidateRow(nCount - 1);
  return lResult;
}

LRESULT CPropertyBox::OnGetObject(WPARAM, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return Default();
  return LresultFromObject(&m_accessible);
}

void CPropertyBox::OnLButtonDown(UINT, CPoint point) {
  // The list box's own handling takes the focus (a focused in-place edit commits here) and
  // selects the row under the pointer; LBN_SELCHANGE follows only at the button-up.
  Default();
  // A button-down on the margin line or left of it is a click in the margin.
  if (point.x <= kMarginWidth) ToggleCategory(GetCurSel(), nullptr);
}

void CPropertyBox::OnLButtonDblClk(UINT, CPoint) {
  Default();
  ToggleCategory(GetCurSel(), nullptr);
}

BOOL CPropertyBox::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    UINT nKey = LOBYTE(pMsg->wParam);
    int n = GetCurSel();
    CPropertyItem* pItem = GetPropertyItem(n);
    // A drag moves the selection before the list box tells of it: a key the box acts on
    // takes the selection first, so that the rows never move under an in-place control of
    // another row, and Return or Tab finds the control of the row that is selected.
    const bool bRowKey = IsCategory(pItem) ? (nKey == VK_RETURN || nKey == VK_ADD || nKey == VK_SUBTRACT)
                                           : (nKey == VK_RETURN || nKey == VK_TAB);
    if (pItem != nullptr && bRowKey && n != m_nInPlaceIndex) OnSelchange();
    if (IsCategory(pItem)) {
      auto* pCategory = static_cast<CPropertyItemCategory*>(pItem);
      switch (nKey) {
        case VK_RETURN:
          ToggleCategory(n, pItem);
          return TRUE;
        case VK_ADD:
          if (!pCategory->m_bExpanded) {
            int nRow = n;
            ExpandCategory(pCategory, nRow);
          }
          return TRUE;
        case VK_SUBTRACT:
          if (pCategory->m_bExpanded) CollapseCategory(pCategory, n);
          return TRUE;
        default:
          break;
      }
    } else if (pItem != nullptr && (nKey == VK_TAB || nKey == VK_RETURN)) {
      if (m_pWndInPlaceControl != nullptr) m_pWndInPlaceControl->SetFocus();
      return TRUE;
    }
    // The virtual-key code itself is the character searched for.
    if (CWnd::FromHandle(::GetFocus()) == this && IsCharAlpha(static_cast<CHAR>(nKey))) {
      if (SelectByFirstChar(static_cast<TCHAR>(nKey))) OnSelchange();
      return TRUE;
    }
  }
  return CListBox::PreTranslateMessage(pMsg);
}

bool CPropertyBox::SelectByFirstChar(TCHAR ch) {
  int nCount = GetCount();
  if (nCount <= 0) return false;
  int nStart = GetCurSel() + 1;
  if (nStart >= nCount || nStart < 0) nStart = 0;
  int nFound = FindByFirstChar(ch, nStart, nCount - nStart);
  if (nFound == -1) {
    if (nStart == 0) return false;
    nFound = FindByFirstChar(ch, 0, nStart);
    if (nFound == -1) return false;
  }
  SetCurSel(nFound);
  return true;
}

int CPropertyBox::FindByFirstChar(TCHAR ch, int nStart, int nCount) {
  const TCHAR szKey[2] = {ch, 0};
  for (int n = nStart; n < nStart + nCount; ++n) {
    CPropertyItem* pItem = GetPropertyItem(n);
    if (pItem == nullptr) continue;
    CString strFirst = pItem->m_strName.Left(1);
    if (!strFirst.IsEmpty() && _mbsicmp(reinterpret_cast<const unsigned char*>(static_cast<LPCTSTR>(strFirst)),
                                        reinterpret_cast<const unsigned char*>(szKey)) == 0)
      return n;
  }
  return -1;
}

void CPropertyBox::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  ModifyStyle(0, LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, 0);
}

void CPropertyBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CPropertyBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
