/*
 * Fills a property box from a tree of categories and items, and carries values between that tree
 * and a data definition. The managers' constructors build the tree; SetData and GetData walk all
 * of it and let each item's id pick the field. The rows mirror the visibility flags:
 * FillPropertyBox lays them out from the top, and when a committed edit flips a flag,
 * OnPropertyChanged has RebuildRowsAfter redo the rows below the edited one. Rows are inserted as
 * pointers into the tree, so the manager must outlive them.
 */
#include "model/data_manager.h"

#include "box/property_box.h"

namespace {

void InsertRow(CPropertyBox* pBox, int nIndex, CPropertyItem* pItem) {
  pBox->SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(pItem));
}

CPropertyItemString* AsString(CPropertyItem* pItem) {
  return pItem->IsKindOf(RUNTIME_CLASS(CPropertyItemString)) ? static_cast<CPropertyItemString*>(pItem) : nullptr;
}

// The yes/no, data type and format items declare no run-time class of their own, so they report
// CPropertyItemList and pass this test. pItem must not be null.
CPropertyItemList* AsList(CPropertyItem* pItem) {
  return pItem->IsKindOf(RUNTIME_CLASS(CPropertyItemList)) ? static_cast<CPropertyItemList*>(pItem) : nullptr;
}

// Copies one value of the definition to or from the item, chosen by the item's id. Text
// ids belong to text items and choice ids to choice items; an item of the other kind is
// left alone rather than misread.
void TransferValue(CPropertyItem* pItem, CDataDefinition* pDef, bool bToItems) {
  auto text = [&](CString& field) {
    if (CPropertyItemString* pString = AsString(pItem)) {
      if (bToItems)
        pString->m_strValue = field;
      else
        field = pString->m_strValue;
    }
  };
  // The index is copied without a range check; DrawValue shows nothing for one outside the item's
  // choice table.
  auto index = [&](int& field) {
    if (CPropertyItemList* pList = AsList(pItem)) {
      if (bToItems)
        pList->m_nItem = field;
      else
        field = pList->m_nItem;
    }
  };
  switch (pItem->m_nPropId) {
    case PROPID_NAME:
      text(pDef->m_strName);
      break;
    case PROPID_DESCRIPTION:
      text(pDef->m_strDescription);
      break;
    case PROPID_DATABINDING:
      if (CPropertyItemList* pList = AsList(pItem)) {
        if (bToItems)
          pList->m_nItem = pDef->m_bDataBinding ? 1 : 0;
        else
          pDef->m_bDataBinding = pList->m_nItem != 0;
      }
      break;
    case PROPID_DBDATANODE:
      text(pDef->m_strDbDataNode);
      break;
    case PROPID_HISTORY:
      index(pDef->m_nHistory);
      break;
    case PROPID_DATATYPE:
      index(pDef->m_nDataType);
      break;
    case PROPID_FORMATTYPE:
      index(pDef->m_nFormatType);
      break;
    default:
      break;
  }
}

// "General" with its three items, as both managers have it.
void AddGeneralCategory(CDataManager& manager) {
  // The order of the AddCategory calls matters: this category gets position 0, "Data" 1 and "Data
  // format" 2, and CAdaptableDataManager::OnPropertyChanged looks the last two up by these
  // numbers.
  CPropertyItemCategory* pGeneral = manager.AddCategory(_T("General"));
  pGeneral->SetVisible(true);
  pGeneral->AddItem(new CPropertyItemString(_T("Name")), PROPID_NAME);
  pGeneral->AddItem(new CPropertyItemString(_T("Description")), PROPID_DESCRIPTION);
  pGeneral->AddItem(new CPropertyItemListYesNo(_T("Data binding")), PROPID_DATABINDING);
}

// "Data" with the two items both managers have.
CPropertyItemCategory* AddDataCategory(CDataManager& manager, bool bVisible) {
  CPropertyItemCategory* pData = manager.AddCategory(_T("Data"));
  pData->SetVisible(bVisible);
  pData->AddItem(new CPropertyItemString(_T("Db data node")), PROPID_DBDATANODE);
  pData->AddItem(new CPropertyItemListYesNo(_T("History")), PROPID_HISTORY);
  return pData;
}

}  // namespace

CPropertyItemCategory* CDataManager::AddCategory(LPCTSTR lpszName) {
  auto* pCategory = new CPropertyItemCategory(lpszName);
  m_categories.AddTail(pCategory);
  return pCategory;
}

CPropertyItemCategory* CDataManager::GetCategory(int nIndex) {
  POSITION pos = m_categories.FindIndex(nIndex);
  return pos != nullptr ? static_cast<CPropertyItemCategory*>(m_categories.GetAt(pos)) : nullptr;
}

void CDataManager::FillPropertyBox(CPropertyBox* pBox) {
  int nIndex = 0;
  POSITION pos = m_categories.GetHeadPosition();
  while (pos != nullptr) {
    auto* pCategory = static_cast<CPropertyItemCategory*>(m_categories.GetNext(pos));
    if (pCategory == nullptr || !pCategory->m_bVisible) continue;
    InsertRow(pBox, nIndex, pCategory);
    pBox->ExpandCategory(pCategory, nIndex);
    ++nIndex;
  }
}

// Walks the tree in row order. Until the item with nPropId turns up nothing is touched; then the
// rows below nRow go, and the same walk puts back the rest of that category and the visible
// categories after it. With nRow 3 and rows 0 to 7, rows 7 down to 4 are deleted and the first new
// row is 4. If no item has the id, the box stays as it was.
void CDataManager::RebuildRowsAfter(CPropertyBox* pBox, int nRow, BYTE nPropId) {
  bool bFound = false;
  POSITION posCategory = m_categories.GetHeadPosition();
  while (posCategory != nullptr) {
    auto* pCategory = static_cast<CPropertyItemCategory*>(m_categories.GetNext(posCategory));
    if (pCategory == nullptr) continue;
    if (bFound) {
      if (!pCategory->m_bVisible) continue;
      InsertRow(pBox, ++nRow, pCategory);
      // The category's visible items are inserted below whatever its earlier state, so the flag
      // must say expanded even if it was collapsed before.
      pCategory->m_bExpanded = true;
    }
    POSITION posItem = pCategory->m_items.GetHeadPosition();
    while (posItem != nullptr) {
      auto* pItem = static_cast<CPropertyItem*>(pCategory->m_items.GetNext(posItem));
      if (pItem == nullptr) continue;
      if (bFound) {
        if (pItem->m_bVisible) InsertRow(pBox, ++nRow, pItem);
      } else if (pItem->m_nPropId == nPropId) {
        // Delete from the last row upward, down to the row after the edited one.
        for (int nLast = pBox->GetCount() - 1; nLast > nRow; --nLast) pBox->DeleteString(nLast);
        bFound = true;
      }
    }
  }
}

// The end of the commit chain that an in-place control starts when its value is final
// (OnEndEdit in inplace/in_place_edit.cpp, CommitToOwner in inplace/in_place_combo_box.cpp),
// through CPropertyBox::CommitInPlaceControl.
void CDataManager::OnPropertyChanged(CPropertyItem*, CPropertyBox*, int) {}

void CDataManager::TransferData(CDataDefinition* pDef, bool bToItems, int nLastId) {
  POSITION posCategory = m_categories.GetHeadPosition();
  while (posCategory != nullptr) {
    auto* pCategory = static_cast<CPropertyItemCategory*>(m_categories.GetNext(posCategory));
    if (pCategory == nullptr) continue;
    POSITION posItem = pCategory->m_items.GetHeadPosition();
    while (posItem != nullptr) {
      auto* pItem = static_cast<CPropertyItem*>(pCategory->m_items.GetNext(posItem));
      if (pItem != nullptr && pItem->m_nPropId <= nLastId) TransferValue(pItem, pDef, bToItems);
    }
  }
}

CStaticDataManager::CStaticDataManager() {
  AddGeneralCategory(*this);
  AddDataCategory(*this, true);
}

BOOL CStaticDataManager::SetData(CDataDefinition* pDef) {
  TransferData(pDef, true, PROPID_HISTORY);
  return TRUE;
}

BOOL CStaticDataManager::GetData(CDataDefinition* pDef) {
  // Stops at id 5, as this manager has no items for the data type and the format; those two fields
  // of the definition keep the values they came with.
  TransferData(pDef, false, PROPID_HISTORY);
  return TRUE;
}

CAdaptableDataManager::CAdaptableDataManager() {
  AddGeneralCategory(*this);
  // Both conditional categories start hidden, which matches the data binding item's initial choice
  // 0, "No".
  CPropertyItemCategory* pData = AddDataCategory(*this, false);
  pData->AddItem(new CPropertyItemListDataType(_T("Data typ")), PROPID_DATATYPE);

  CPropertyItemCategory* pFormat = AddCategory(_T("Data format"));
  pFormat->SetVisible(false);
  pFormat->AddItem(new CPropertyItemListFormatType(_T("Type of data format")), PROPID_FORMATTYPE);
}

// Reads the new choice from the item itself, so the edit must be stored there before this is
// called. Switching data binding to "Yes" with data type 4, "Form", shows "Data" but keeps "Data
// format" hidden; with type 1, "Input line", both appear.
void CAdaptableDataManager::OnPropertyChanged(CPropertyItem* pItem, CPropertyBox* pBox, int nRow) {
  CPropertyItemCategory* pData = GetCategory(1);
  CPropertyItemCategory* pFormat = GetCategory(2);
  CPropertyItemList* pList = AsList(pItem);
  if (pData == nullptr || pFormat == nullptr || pList == nullptr) return;

  bool bChanged = false;
  if (pItem->m_nPropId == PROPID_DATABINDING) {
    bool bOn = pList->m_nItem != 0;
    bChanged = pData->SetVisible(bOn);
    // FindItem looks inside a hidden category too, so the type last chosen counts even while
    // "Data" is not shown.
    CPropertyItem* pTypeItem = pData->FindItem(PROPID_DATATYPE);
    CPropertyItemList* pType = pTypeItem != nullptr ? AsList(pTypeItem) : nullptr;
    int nType = pType != nullptr ? pType->m_nItem : 0;
    // Both flags are set in every case; either change asks for a rebuild.
    bChanged = pFormat->SetVisible(bOn && nType < 4) || bChanged;
  } else if (pItem->m_nPropId == PROPID_DATATYPE) {
    bChanged = pFormat->SetVisible(pList->m_nItem < 4);
  }
  // The categories that can change come after the edited item, so the rows up to nRow stay valid.
  // Going from type 0 to type 3 flips no flag and leaves the box alone.
  if (bChanged) RebuildRowsAfter(pBox, nRow, pItem->m_nPropId);
}

BOOL CAdaptableDataManager::SetData(CDataDefinition* pDef) {
  TransferData(pDef, true, PROPID_FORMATTYPE);
  return TRUE;
}

BOOL CAdaptableDataManager::GetData(CDataDefinition* pDef) {
  TransferData(pDef, false, PROPID_FORMATTYPE);
  return TRUE;
}
