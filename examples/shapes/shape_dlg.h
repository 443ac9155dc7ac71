// The example's dialog: a property box over the shape's record, a line that describes the
// shape as it is edited, and OK and Cancel.
#pragma once

#include "box/property_box.h"
#include "platform/framework.h"
#include "shapes/shape_manager.h"
#include "shapes/shape_resources.h"

class CShapeDlg : public CDialog {
 public:
  explicit CShapeDlg(CWnd* pParent = nullptr);
  enum { IDD = IDD_SHAPE };

  // Read after DoModal returns IDOK; written before it to start from other values.
  ShapeRecord m_record;
  CPropertyBox m_wndBox;

  // "A filled yellow circle named Sun" for what the items hold now.
  CString Describe();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CShapeManager m_manager;
};
