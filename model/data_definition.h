// The record of seven values that a data manager copies into its items and back.
#pragma once

#include "platform/framework.h"

// The ids of the seven values, which the data managers give the items that show them.
enum : BYTE {
  PROPID_NAME = 1,
  PROPID_DESCRIPTION,
  PROPID_DATABINDING,
  PROPID_DBDATANODE,
  PROPID_HISTORY,
  PROPID_DATATYPE,
  PROPID_FORMATTYPE,
};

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

  CString m_strName;         // PROPID_NAME
  CString m_strDescription;  // PROPID_DESCRIPTION
  bool m_bDataBinding;       // PROPID_DATABINDING
  CString m_strDbDataNode;   // PROPID_DBDATANODE
  int m_nHistory;            // PROPID_HISTORY
  int m_nDataType;           // PROPID_DATATYPE
  int m_nFormatType;         // PROPID_FORMATTYPE
};
