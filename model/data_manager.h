// Data managers own the categories and items that the property box shows, map items to the
// values of a data definition by property id, put their visible rows into the box, and hear
// of every committed edit.
#pragma once

#include "model/data_definition.h"
#include "model/property_item.h"

class CPropertyBox;

class CDataManager {
 public:
  CDataManager() = default;
  // Not virtual: managers are held by value and never deleted through this class.
  ~CDataManager() = default;

  CDataManager(const CDataManager&) = delete;
  CDataManager& operator=(const CDataManager&) = delete;

  // Appends a new visible, collapsed, empty category and returns it.
  CPropertyItemCategory* AddCategory(LPCTSTR lpszName);
  // The category at that position, counted from 0; null when there is none.
  CPropertyItemCategory* GetCategory(int nIndex);

  // Inserts the visible categories, each expanded, with their visible items, from row 0 on.
  void FillPropertyBox(CPropertyBox* pBox);
  // Replaces every row after nRow (the row of the item with id nPropId) by what the
  // categories and items now say is visible.
  void RebuildRowsAfter(CPropertyBox* pBox, int nRow, BYTE nPropId);

  virtual void OnPropertyChanged(CPropertyItem* pItem, CPropertyBox* pBox, int nRow);
  virtual BOOL SetData(CDataDefinition* pDef) = 0;
  virtual BOOL GetData(CDataDefinition* pDef) = 0;

  CPropertyItemOwnerList m_categories;

 protected:
  // Copies between the items and the definition for ids 1 to nLastId, in the direction
  // bToItems says; every category and item is visited, hidden ones included.
  void TransferData(CDataDefinition* pDef, bool bToItems, int nLastId);
};

// Always shows both of its categories and ignores edits.
class CStaticDataManager : public CDataManager {
 public:
  CStaticDataManager();
  BOOL SetData(CDataDefinition* pDef) override;
  BOOL GetData(CDataDefinition* pDef) override;
};

// Shows "Data" while data binding is on, and "Data format" while data binding is on and
// the data type is one of the first four.
class CAdaptableDataManager : public CDataManager {
 public:
  CAdaptableDataManager();
  void OnPropertyChanged(CPropertyItem* pItem, CPropertyBox* pBox, int nRow) override;
  BOOL SetData(CDataDefinition* pDef) override;
  BOOL GetData(CDataDefinition* pDef) override;
};
