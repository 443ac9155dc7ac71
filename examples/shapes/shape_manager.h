// The example's data manager: two categories of the example's own items, copied from and to
// a ShapeRecord, with the fill colour shown only while the shape is filled.
#pragma once

#include <functional>

#include "box/property_box.h"
#include "model/data_manager.h"
#include "shapes/shape_record.h"

// A choice item with a table of its own.
class CShapeKindItem : public CPropertyItemList {
 public:
  explicit CShapeKindItem(LPCTSTR lpszName) : CPropertyItemList(lpszName) {}
  LPCTSTR GetChoiceText(int nIndex) override;
};

class CShapeManager : public CDataManager {
 public:
  enum { ID_NAME = 1, ID_KIND, ID_FILLED, ID_COLOUR };

  CShapeManager();

  void Load(const ShapeRecord& record);
  void Store(ShapeRecord& record);
  // Called after every committed edit, once the rows are up to date.
  void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

  void OnPropertyChanged(CPropertyItem* pItem, CPropertyBox* pBox, int nRow) override;
  // The manager keeps its own record type: the demo's seven-value record is not used.
  BOOL SetData(CDataDefinition*) override { return TRUE; }
  BOOL GetData(CDataDefinition*) override { return TRUE; }

 private:
  CPropertyItemString* m_pName;
  CShapeKindItem* m_pKind;
  CPropertyItemListYesNo* m_pFilled;
  CPropertyItemString* m_pColour;
  std::function<void()> m_onChange;
};
