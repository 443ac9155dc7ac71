#include "inplace/in_place_combo_box.h"

#include "box/property_box.h"
#include "inplace/in_place_edit.h"
#include "model/property_item.h"

int g_cxScrollArrow = ::GetSystemMetrics(SM_CXHSCROLL);

IMPLEMENT_DYNAMIC(CInPlaceComboBoxImp, CWnd)

namespace {

constexpr int kMaxDropDownHeight = 128;

// F4, and Alt with Down or Up, open a closed drop-down list and close an open one.
bool IsDropDownKey(const MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) return pMsg->wParam == VK_F4;
  return pMsg->message == WM_SYSKEYDOWN && (pMsg->wParam == VK_DOWN || pMsg->wParam == VK_UP);
}

}  // namespace

// ---- The combo box's edit --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CInPlaceComboEdit, CEdit)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CInPlaceComboEdit::PreTranslateMessage(MSG* pMsg) {
  if (IsDropDownKey(pMsg)) {
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr) pOwner->SendMessage(WM_DROPDOWN_OPEN, 0, 0);
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN) {
    CWnd* pOwner = GetOwner();
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    if (nKey == VK_TAB || nKey == VK_RETURN || nKey == VK_ESCAPE)
      return InPlaceLeaveOnKey(pMsg, pOwner != nullptr ? pOwner->GetParent() : nullptr) ? TRUE : FALSE;
    if (nKey == VK_UP || nKey == VK_DOWN) {
      if (pOwner != nullptr) pOwner->SendMessage(WM_DROPDOWN_STEP, nKey, 0);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CInPlaceComboEdit::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- The drop-down list ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CInPlaceComboList, CListBox)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CInPlaceComboList::PreTranslateMessage(MSG* pMsg) {
  // Closing with the key that opens it takes the highlighted row, as Return does.
  if (IsDropDownKey(pMsg)) {
    EndDropDown(TRUE);
    return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN) {
    switch (pMsg->wParam) {
      case VK_TAB:
      case VK_ESCAPE:
        EndDropDown(FALSE);
        return TRUE;
      case VK_RETURN:
        EndDropDown(TRUE);
        return TRUE;
      default:
        break;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

void CInPlaceComboList::OnSetFocus(CWnd* pOldWnd) {
  CListBox::OnSetFocus(pOldWnd);
  // A closed list is no place for the focus (a dialog that gets its focus back may hand it
  // here): it goes on to the combo box, which gives it to its edit.
  CWnd* pOwner = GetOwner();
  if (!IsWindowVisible() && pOwner != nullptr) pOwner->SetFocus();
}

void CInPlaceComboList::OnKillFocus(CWnd* pNewWnd) {
  CListBox::OnKillFocus(pNewWnd);
  CWnd* pOwner = GetOwner();
  if (!IsWindowVisible() || pOwner == nullptr) return;
  // Closing hands the focus to the combo box's edit first. Any other window that takes the
  // focus closes the list without taking a row, and keeps the focus.
  if (pNewWnd != nullptr && (pNewWnd->GetSafeHwnd() == pOwner->GetSafeHwnd() || pOwner->IsChild(pNewWnd))) return;
  if (::GetCapture() == GetSafeHwnd()) ::ReleaseCapture();
  ShowWindow(SW_HIDE);
  pOwner->Invalidate(FALSE);
}

void CInPlaceComboList::OnLButtonDown(UINT nFlags, CPoint point) {
  CRect rect;
  GetClientRect(&rect);
  if (rect.PtInRect(point) || ::GetCapture() != GetSafeHwnd()) {
    CListBox::OnLButtonDown(nFlags, point);
    return;
  }
  // The list holds the capture, so every click comes here. One on its own scroll bar
  // scrolls it, and the list takes the capture back.
  CPoint ptScreen(point);
  ClientToScreen(&ptScreen);
  const LPARAM lScreen = MAKELPARAM(ptScreen.x, ptScreen.y);
  const LRESULT nHit = SendMessage(WM_NCHITTEST, 0, lScreen);
  if (nHit == HTVSCROLL) {
    SendMessage(WM_NCLBUTTONDOWN, static_cast<WPARAM>(nHit), lScreen);
    if (IsWindowVisible()) SetCapture();
    return;
  }
  // Anywhere else, the combo box's own button included, the click closes the list as a
  // cancel and goes no further: the classic combo box swallows it.
  EndDropDown(FALSE);
}

void CInPlaceComboList::OnLButtonUp(UINT nFlags, CPoint point) {
  CListBox::OnLButtonUp(nFlags, point);
  CRect rect;
  GetClientRect(&rect);
  if (rect.PtInRect(point))
    EndDropDown(TRUE);
  else if (IsWindowVisible())
    SetCapture();  // the list box let it go; the next click outside must still close the list
}

void CInPlaceComboList::EndDropDown(BOOL bSelect) {
  ::ReleaseCapture();
  CWnd* pOwner = GetOwner();
  if (pOwner == nullptr) return;
  if (!bSelect) {
    pOwner->SendMessage(WM_DROPDOWN_CANCEL, 0, 0);
    return;
  }
  const int nIndex = GetCurSel();
  const LRESULT lData = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex), 0);
  pOwner->SendMessage(WM_DROPDOWN_SELECT, static_cast<WPARAM>(nIndex), lData);
}

// ---- The combo box ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CInPlaceComboBoxImp, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SETFOCUS()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(WM_DROPDOWN_SELECT, OnDropDownSelect)
ON_MESSAGE(WM_DROPDOWN_CANCEL, OnDropDownCancel)
ON_MESSAGE(WM_DROPDOWN_STEP, OnDropDownStep)
ON_MESSAGE(WM_DROPDOWN_OPEN, OnDropDownOpen)
ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

CInPlaceComboBoxImp::~CInPlaceComboBoxImp() {
  // Take the capture and the focus off the parts before they go, so that neither is left on
  // a destroyed window and no handler of a half-destroyed part runs.
  if (m_wndList.GetSafeHwnd() != nullptr && ::GetCapture() == m_wndList.GetSafeHwnd()) ::ReleaseCapture();
  HWND hFocus = ::GetFocus();
  if (hFocus != nullptr && GetSafeHwnd() != nullptr &&
      (hFocus == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), hFocus) || hFocus == m_wndList.GetSafeHwnd())) {
    CWnd* pParent = GetParent();
    if (pParent != nullptr) pParent->SetFocus();
  }
  // The member windows go in reverse order of declaration, then the combo box itself; the
  // list is a child of the dialog, so only this removes it.
  m_wndList.DestroyWindow();
  m_wndEdit.DestroyWindow();
  DestroyWindow();
}

CInPlaceComboBoxImp* CInPlaceComboBoxImp::CreateInstance(CWnd* pParent, CRect& rect) {
  auto* pCombo = new CInPlaceComboBoxImp;
  if (!pCombo->Create(nullptr, _T(""), WS_CHILD | WS_VISIBLE, rect, pParent, 1)) {
    delete pCombo;
    return nullptr;
  }
  return pCombo;
}

CRect CInPlaceComboBoxImp::GetButtonRect() {
  CRect rect;
  GetClientRect(&rect);
  rect.left = rect.right - g_cxScrollArrow;
  return rect;
}

// As the edit's OnEndEdit (in_place_edit.cpp): the start of the commit chain that ends in
// CDataManager::OnPropertyChanged.
void CInPlaceComboBoxImp::CommitToOwner() {
  CWnd* pOwner = GetOwner();
  if (pOwner != nullptr) pOwner->SendMessage(WM_INPLACE_COMMIT, 0, 0);
}

int CInPlaceComboBoxImp::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;

  CRect rect;
  GetClientRect(&rect);
  rect.InflateRect(0, -1);
  rect.right -= g_cxScrollArrow;

  CWnd* pParent = GetParent();
  CFont* pFont = pParent != nullptr ? pParent->GetFont() : nullptr;
  const WPARAM wFont = reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->GetSafeHandle() : nullptr);

  m_wndEdit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, this, 2);
  m_wndEdit.SetOwner(this);
  m_wndEdit.SendMessage(WM_SETFONT, wFont, TRUE);
  // As in the in-place edit: no font margins, so the choice stays where the row drew it.
  m_wndEdit.SetMargins(0, 0);

  // The drop-down starts one pixel below the combo box, W - 1 wide and 98 high.
  const int nOldBottom = rect.bottom;
  rect.right += g_cxScrollArrow - 1;
  rect.top = nOldBottom + 2;
  rect.bottom = nOldBottom + 100;
  ClientToScreen(&rect);
  CWnd* pDialog = pParent != nullptr ? pParent->GetParent() : nullptr;
  if (pDialog == nullptr) return -1;
  pDialog->ScreenToClient(&rect);

  m_wndList.Create(WS_CHILD | WS_BORDER | WS_VSCROLL, rect, pDialog, 3);
  m_wndList.SetOwner(this);
  m_wndList.SendMessage(WM_SETFONT, wFont, TRUE);
  return 0;
}

void CInPlaceComboBoxImp::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_wndEdit.GetSafeHwnd() != nullptr)
    m_wndEdit.SetWindowPos(nullptr, 0, 0, cx - g_cxScrollArrow, cy, SWP_NOZORDER | SWP_NOMOVE);
}

BOOL CInPlaceComboBoxImp::OnEraseBkgnd(CDC*) { return TRUE; }

void CInPlaceComboBoxImp::OnPaint() {
  CPaintDC dc(this);
  CRect rect = GetButtonRect();
  UINT nState = DFCS_SCROLLDOWN;
  if (m_wndList.IsWindowVisible()) nState |= DFCS_PUSHED;
  dc.DrawFrameControl(&rect, DFC_SCROLL, nState);
}

void CInPlaceComboBoxImp::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  m_wndEdit.SetFocus();
}

void CInPlaceComboBoxImp::OnLButtonDown(UINT nFlags, CPoint point) {
  CWnd::OnLButtonDown(nFlags, point);
  CRect rect = GetButtonRect();
  if (!rect.PtInRect(point)) return;
  if (!m_wndList.IsWindowVisible()) {
    OpenDropDown();
    return;
  }
  // Hiding the focused list would hand the focus to the dialog (see CloseDropDown); the
  // focus stays in the combo box instead.
  if (::GetFocus() == m_wndList.GetSafeHwnd()) m_wndEdit.SetFocus();
  m_wndList.ShowWindow(SW_HIDE);
  InvalidateRect(&rect, FALSE);
  ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void CInPlaceComboBoxImp::OpenDropDown() {
  // Below the combo box wherever the box's scrolling has taken it, and on top of the
  // dialog's other children, so that it is seen over the box.
  CRect rect;
  GetWindowRect(&rect);
  CWnd* pDialog = m_wndList.GetParent();
  if (pDialog != nullptr) pDialog->ScreenToClient(&rect);
  m_wndList.SetWindowPos(&CWnd::wndTop, rect.left, rect.bottom + 1, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
  CRect rectButton = GetButtonRect();
  InvalidateRect(&rectButton, FALSE);
  ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
  m_wndList.SetFocus();
  m_wndList.SetCapture();
}

void CInPlaceComboBoxImp::MoveControl(CRect& rect) {
  CWnd* pParent = GetParent();
  if (pParent == nullptr) return;
  CRect rectOld;
  GetClientRect(&rectOld);
  ClientToScreen(&rectOld);
  pParent->ScreenToClient(&rectOld);
  pParent->InvalidateRect(&rectOld, TRUE);

  MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);

  CRect rectList(rect);
  pParent->ClientToScreen(&rectList);
  CWnd* pDialog = pParent->GetParent();
  if (pDialog == nullptr) return;
  pDialog->ScreenToClient(&rectList);
  m_wndList.SetWindowPos(nullptr, rectList.left, rectList.bottom + 1, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
}

void CInPlaceComboBoxImp::ResetContent() {
  m_wndList.ResetContent();
  m_nCurSel = -1;
}

void CInPlaceComboBoxImp::AddString(LPCTSTR lpszText, DWORD_PTR dwItemData) {
  const int nIndex = m_wndList.AddString(lpszText);
  m_wndList.SetItemData(nIndex, dwItemData);
}

int CInPlaceComboBoxImp::SetCurSel(int nIndex, BOOL bCommit) {
  if (nIndex >= m_wndList.GetCount()) return -1;
  const int nResult = m_wndList.SetCurSel(nIndex);
  if (nResult == LB_ERR) return -1;
  UpdateEditText(nIndex);
  m_nCurSel = nIndex;
  if (bCommit) CommitToOwner();
  return nResult;
}

void CInPlaceComboBoxImp::ResizeDropDown() {
  CRect rect;
  GetClientRect(&rect);
  const int nCount = m_wndList.GetCount();
  int nHeight = nCount > 0 ? nCount * g_cxScrollArrow : kMaxDropDownHeight;
  if (nHeight > kMaxDropDownHeight) nHeight = kMaxDropDownHeight;
  m_wndList.SetWindowPos(nullptr, 0, 0, rect.Width() - 1, nHeight, SWP_NOZORDER | SWP_NOMOVE);
}

void CInPlaceComboBoxImp::CloseDropDown() {
  // The edit takes the focus before the list is hidden: hiding the focused list would hand
  // the focus to the dialog first, whose handling (restoring its own focused control) may
  // click a radio button and delete this combo box while it is still closing.
  m_wndEdit.SetFocus();
  m_wndList.ShowWindow(SW_HIDE);
  CRect rect = GetButtonRect();
  InvalidateRect(&rect, FALSE);
  ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void CInPlaceComboBoxImp::UpdateEditText(int nIndex) {
  CString strText;
  if (nIndex != -1) m_wndList.GetText(nIndex, strText);
  m_wndEdit.SetWindowText(strText);
  m_wndEdit.SetSel(0, -1);
  m_wndEdit.SendMessage(EM_SCROLLCARET, 0, 0);
  ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

LRESULT CInPlaceComboBoxImp::OnDropDownSelect(WPARAM wParam, LPARAM) {
  CloseDropDown();
  const int nIndex = static_cast<int>(static_cast<LONG_PTR>(wParam));
  // With no highlighted row there is nothing to take: the choice stays as it was (an
  // index of -1 would leave the item with no value at all), and the unchanged choice is
  // committed as every selection is.
  if (nIndex >= 0) {
    m_nCurSel = nIndex;
    UpdateEditText(nIndex);
  }
  CommitToOwner();
  return 1;
}

LRESULT CInPlaceComboBoxImp::OnDropDownCancel(WPARAM, LPARAM) {
  CloseDropDown();
  return 1;
}

LRESULT CInPlaceComboBoxImp::OnDropDownOpen(WPARAM, LPARAM) {
  if (!m_wndList.IsWindowVisible()) OpenDropDown();
  return 1;
}

LRESULT CInPlaceComboBoxImp::OnGetObject(WPARAM, LPARAM lParam) {
  if (static_cast<LONG>(lParam) != OBJID_CLIENT) return Default();
  return LresultFromObject(&m_accessible);
}

LRESULT CInPlaceComboBoxImp::OnDropDownStep(WPARAM wParam, LPARAM) {
  const int nCount = m_wndList.GetCount();
  if (nCount <= 0) return 1;
  if (wParam == VK_UP) {
    if (m_nCurSel > 0) SetCurSel(m_nCurSel - 1, TRUE);
  } else if (m_nCurSel < nCount - 1) {
    SetCurSel(m_nCurSel + 1, TRUE);
  }
  return 1;
}

// ---- The choice item's side (declared in model/property_item.h) ------------------------

void CPropertyItemList::CreateInPlaceControl(CWnd* pParent, CRect& rect, CWnd*& pWndInPlaceControl) {
  CInPlaceComboBoxImp* pCombo = nullptr;
  if (pWndInPlaceControl != nullptr && pWndInPlaceControl->IsKindOf(RUNTIME_CLASS(CInPlaceComboBoxImp))) {
    pCombo = static_cast<CInPlaceComboBoxImp*>(pWndInPlaceControl);
    pCombo->MoveControl(rect);
    pCombo->ResetContent();
  } else {
    DeleteInPlaceControl(pWndInPlaceControl);
    pCombo = CInPlaceComboBoxImp::CreateInstance(pParent, rect);
    pWndInPlaceControl = pCombo;
  }
  if (pCombo == nullptr) return;
  FillChoices(pCombo);
  pCombo->SetCurSel(m_nItem, FALSE);
  pCombo->ResizeDropDown();
}

void CPropertyItemList::SetDataFromControl(CWnd* pWndInPlaceControl) {
  if (pWndInPlaceControl == nullptr || !pWndInPlaceControl->IsKindOf(RUNTIME_CLASS(CInPlaceComboBoxImp))) return;
  const int nCurSel = static_cast<CInPlaceComboBoxImp*>(pWndInPlaceControl)->m_nCurSel;
  // A combo box that shows no choice (the stored index had no entry) has nothing to give:
  // the item keeps its value instead of losing it to -1.
  if (nCurSel >= 0) m_nItem = nCurSel;
}

void CPropertyItemList::FillChoices(CInPlaceComboBoxImp* pComboBox) {
  for (int n = 0;; ++n) {
    LPCTSTR lpszText = GetChoiceText(n);
    if (lpszText == nullptr) break;
    pComboBox->AddString(lpszText, 0);
  }
}
