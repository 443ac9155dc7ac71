// The main dialog: the property box with the static and the adaptable data manager and
// their records; two radio buttons switch the manager shown, "E&xit" copies both back.
#pragma once

#include "app/resource.h"
#include "box/property_box.h"
#include "model/data_manager.h"
#include "platform/framework.h"

class CDemoDlg : public CDialog {
 public:
  explicit CDemoDlg(CWnd* pParent = nullptr);
  ~CDemoDlg() override = default;

  enum { IDD = IDD_DEMO_DIALOG };

  // Public so that the scripting tool can report the dialog's state.
  HICON m_hIcon;
  CPropertyBox m_wndPropertyBox;
  CStaticDataManager m_staticManager;
  CDataDefinition m_staticData;
  CAdaptableDataManager m_adaptableManager;
  CDataDefinition m_adaptableData;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();
  afx_msg void OnExit();
  afx_msg void OnRadioAdaptable();
  afx_msg void OnRadioStatic();

  DECLARE_MESSAGE_MAP()
};

// The About box, opened from the system menu.
class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  enum { IDD = IDD_ABOUTBOX };

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  DECLARE_MESSAGE_MAP()
};
