#include "inplace/in_place_edit.h"

#include "box/property_box.h"
#include "model/property_item.h"

IMPLEMENT_DYNAMIC(CInPlaceEditPropItemString, CEdit)

namespace {

TCHAR CharOfKey(UINT nKey) {
  switch (nKey) {
    case VK_TAB:
      return '\t';
    case VK_RETURN:
      return '\r';
    default:
      return '\x1b';
  }
}

}  // namespace

bool InPlaceLeaveOnKey(MSG* pMsg, CWnd* pTarget) {
  if (pMsg->message != WM_KEYDOWN) return false;
  const UINT nKey = static_cast<UINT>(pMsg->wParam);
  if (nKey != VK_TAB && nKey != VK_RETURN && nKey != VK_ESCAPE) return false;
  // The focus moves first, so that whatever the user does next is addressed to the window
  // that now has it; then the next waiting message is taken off the queue only when it
  // belongs to this key (its key-up or its character): nothing else the user did is lost.
  if (pTarget != nullptr) pTarget->SetFocus();
  MSG next;
  if (::PeekMessage(&next, nullptr, 0, 0, PM_NOREMOVE)) {
    const bool bSameKey = ((next.message == WM_KEYUP && next.wParam == nKey) ||
                           (next.message == WM_CHAR && next.wParam == static_cast<WPARAM>(CharOfKey(nKey))));
    if (bSameKey) ::PeekMessage(pMsg, nullptr, 0, 0, PM_REMOVE);
  }
  return true;
}

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
ON_WM_CREATE()
ON_WM_KILLFOCUS()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CInPlaceEdit::CInPlaceEdit(const CString& strText) : m_strText(strText) {}

void CInPlaceEdit::SetText(const CString& strText) {
  m_strText = strText;
  SetWindowText(strText);
  SetSel(0, -1);
  SendMessage(EM_SCROLLCARET, 0, 0);
}

void CInPlaceEdit::MoveControl(CRect& rect) {
  rect.InflateRect(0, -1);
  MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
}

void CInPlaceEdit::OnEndEdit() {}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg) {
  if (InPlaceLeaveOnKey(pMsg, GetParent())) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

int CInPlaceEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
  CWnd* pParent = GetParent();
  CFont* pFont = pParent != nullptr ? pParent->GetFont() : nullptr;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont != nullptr ? pFont->GetSafeHandle() : nullptr), TRUE);
  // The font brings margins of its own; the row draws its value at the rectangle's left
  // edge, so the text must not move when the edit takes the row's place.
  SetMargins(0, 0);
  SetWindowText(m_strText);
  return 0;
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd) {
  CEdit::OnKillFocus(pNewWnd);
  OnEndEdit();
}

BOOL CInPlaceEdit::OnEraseBkgnd(CDC*) { return TRUE; }

CInPlaceEditPropItemString* CInPlaceEditPropItemString::CreateInstance(const CString& strText, CWnd* pParent,
                                                                       CRect& rect, DWORD dwStyle) {
  auto* pEdit = new CInPlaceEditPropItemString(strText);
  rect.InflateRect(0, -1);
  if (!pEdit->Create(dwStyle | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, pParent, 1)) {
    // No window, no control: the row then simply has nothing in place.
    delete pEdit;
    return nullptr;
  }
  return pEdit;
}

// The commit chain starts here: the box answers WM_INPLACE_COMMIT with
// CPropertyBox::CommitInPlaceControl (box/property_box.cpp), which reads the value back with
// SetDataFromControl below and ends in CDataManager::OnPropertyChanged (model/data_manager.cpp).
void CInPlaceEditPropItemString::OnEndEdit() {
  CWnd* pOwner = GetOwner();
  if (pOwner != nullptr) pOwner->SendMessage(WM_INPLACE_COMMIT, 0, 0);
}

// The string item's side, declared in model/property_item.h.
void CPropertyItemString::CreateInPlaceControl(CWnd* pParent, CRect& rect, CWnd*& pWndInPlaceControl) {
  if (pWndInPlaceControl != nullptr && pWndInPlaceControl->IsKindOf(RUNTIME_CLASS(CInPlaceEditPropItemString))) {
    static_cast<CInPlaceEditPropItemString*>(pWndInPlaceControl)->MoveControl(rect);
  } else {
    DeleteInPlaceControl(pWndInPlaceControl);
    pWndInPlaceControl = CInPlaceEditPropItemString::CreateInstance(m_strValue, pParent, rect, 0);
  }
  if (pWndInPlaceControl != nullptr) static_cast<CInPlaceEditPropItemString*>(pWndInPlaceControl)->SetText(m_strValue);
}

void CPropertyItemString::SetDataFromControl(CWnd* pWndInPlaceControl) {
  if (pWndInPlaceControl != nullptr) pWndInPlaceControl->GetWindowText(m_strValue);
}
