// The record of seven values that a data manager copies into its items and back.
#pragma once

#include "platform/framework.h"

class CDataDefinition : public CObject {
 public:
  CDataDefinition()
      : m_strName(_T("XXyy")),
        m_strDescription(_T("Only sample")),
        m_bDataBinding(false),
        m_strDbDataNode(_T("TABLE.COLUMN")),
        m_nHistory(0),
        m_nDataType(1),
        m_nFormatType(0) {}

  CString m_strName;         // property id 1
  CString m_strDescription;  // 2
  bool m_bDataBinding;       // 3
  CString m_strDbDataNode;   // 4
  int m_nHistory;            // 5
  int m_nDataType;           // 6
  int m_nFormatType;         // 7
};
