/*
 * Loads the shape record into the property box's items when the dialog opens, rewrites the summary
 * line after each committed edit, and copies the items back to m_record only on OK.
 */
#include "shapes/shape_dlg.h"

CShapeDlg::CShapeDlg(CWnd* pParent) : CDialog(CShapeDlg::IDD, pParent) {}

void CShapeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SHAPE_BOX, m_wndBox);
}

BOOL CShapeDlg::OnInitDialog() {
  // Must come first: it runs DoDataExchange, which attaches m_wndBox to the list box that
  // SetDataManager then fills.
  CDialog::OnInitDialog();
  m_manager.Load(m_record);
  m_manager.SetChangeHandler([this] { SetDlgItemText(IDC_SHAPE_SUMMARY, Describe()); });
  m_wndBox.SetDataManager(&m_manager);
  // Load does not call the change handler, so the first summary is set here.
  SetDlgItemText(IDC_SHAPE_SUMMARY, Describe());
  return TRUE;
}

void CShapeDlg::OnOK() {
  // Return in the in-place edit has committed it by now: its focus went back to the box.
  m_manager.Store(m_record);
  CDialog::OnOK();
}

CString CShapeDlg::Describe() {
  static const LPCTSTR kKinds[] = {_T("circle"), _T("square"), _T("triangle")};
  ShapeRecord now;
  m_manager.Store(now);
  CString strText = _T("An empty ");
  if (now.bFilled) {
    now.strColour.MakeLower();
    strText = _T("A filled ") + now.strColour + _T(" ");
  }
  strText += now.nKind >= 0 && now.nKind < 3 ? kKinds[now.nKind] : _T("shape");
  return strText + _T(" named ") + now.strName;
}
