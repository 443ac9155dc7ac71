#include "shapes/shape_manager.h"

LPCTSTR CShapeKindItem::GetChoiceText(int nIndex) {
  static const LPCTSTR kKinds[] = {_T("Circle"), _T("Square"), _T("Triangle")};
  // The combo box asks for entries from 0 on until it is given null.
  return nIndex >= 0 && nIndex < 3 ? kKinds[nIndex] : nullptr;
}

CShapeManager::CShapeManager() {
  CPropertyItemCategory* pShape = AddCategory(_T("Shape"));
  pShape->AddItem(m_pName = new CPropertyItemString(_T("Name")), ID_NAME);
  pShape->AddItem(m_pKind = new CShapeKindItem(_T("Kind")), ID_KIND);
  CPropertyItemCategory* pFill = AddCategory(_T("Fill"));
  pFill->AddItem(m_pFilled = new CPropertyItemListYesNo(_T("Filled")), ID_FILLED);
  pFill->AddItem(m_pColour = new CPropertyItemString(_T("Colour")), ID_COLOUR);
}

void CShapeManager::Load(const ShapeRecord& record) {
  m_pName->m_strValue = record.strName;
  m_pKind->m_nItem = record.nKind;
  m_pFilled->m_nItem = record.bFilled ? 1 : 0;
  m_pColour->m_strValue = record.strColour;
  m_pColour->SetVisible(record.bFilled);
}

void CShapeManager::Store(ShapeRecord& record) {
  record.strName = m_pName->m_strValue;
  record.nKind = m_pKind->m_nItem;
  record.bFilled = m_pFilled->m_nItem != 0;
  record.strColour = m_pColour->m_strValue;
}

void CShapeManager::OnPropertyChanged(CPropertyItem* pItem, CPropertyBox* pBox, int nRow) {
  // Rows after the edited one may change; the edited row and those above it stay.
  if (pItem == m_pFilled && m_pColour->SetVisible(m_pFilled->m_nItem != 0)) {
    RebuildRowsAfter(pBox, nRow, ID_FILLED);
  }
  if (m_onChange) m_onChange();
}
