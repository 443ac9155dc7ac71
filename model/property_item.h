// The objects behind the property box's rows: categories, which group items and can be
// expanded, and items with a text value or one entry of a fixed list of choices.
#pragma once

#include "model/property_item_pool.h"
#include "platform/framework.h"

class CPropertyBox;

class CPropertyItem : public CObject {
  DECLARE_DYNAMIC(CPropertyItem)

 public:
  explicit CPropertyItem(LPCTSTR lpszName) : m_strName(lpszName), m_bVisible(true), m_nPropId(0) {}

  // Stores the flag; true when the stored value changed.
  bool SetVisible(bool bVisible) {
    if (m_bVisible == bVisible) return false;
    m_bVisible = bVisible;
    return true;
  }

  virtual void DrawValue(CDC* pDC, CRect& rect);
  virtual void CreateInPlaceControl(CWnd* pParent, CRect& rect, CWnd*& pWndInPlaceControl);
  virtual void SetDataFromControl(CWnd* pWndInPlaceControl);

  // Deletes the control, if any (its window goes with it), and nulls the pointer.
  void DeleteInPlaceControl(CWnd*& pWndInPlaceControl);

  // Items live in CPropertyItemPool; the size deleted is the item's own, as the destructor
  // is virtual.
  static void* operator new(size_t nSize) { return CPropertyItemPool::Alloc(nSize); }
  static void operator delete(void* p, size_t nSize) { CPropertyItemPool::Free(p, nSize); }

  CString m_strName;
  bool m_bVisible;
  BYTE m_nPropId;
};

// A CObList that owns its elements: the destructor deletes every non-null element.
class CPropertyItemOwnerList : public CObList {
 public:
  CPropertyItemOwnerList() : CObList(10) {}
  ~CPropertyItemOwnerList() override;

  CPropertyItemOwnerList(const CPropertyItemOwnerList&) = delete;
  CPropertyItemOwnerList& operator=(const CPropertyItemOwnerList&) = delete;
};

class CPropertyItemCategory : public CPropertyItem {
  DECLARE_DYNAMIC(CPropertyItemCategory)

 public:
  explicit CPropertyItemCategory(LPCTSTR lpszName);

  // Makes the item visible, gives it its property id and appends it; the category owns it.
  void AddItem(CPropertyItem* pItem, BYTE nPropId) {
    pItem->SetVisible(true);
    pItem->m_nPropId = nPropId;
    m_items.AddTail(pItem);
  }
  // The number of rows the category's items take while it is expanded.
  int GetVisibleItemCount();
  // The first item with that property id, hidden ones included; null when there is none.
  CPropertyItem* FindItem(int nPropId);

  CPropertyItemOwnerList m_items;
  bool m_bExpanded;
};

class CPropertyItemString : public CPropertyItem {
  DECLARE_DYNAMIC(CPropertyItemString)

 public:
  explicit CPropertyItemString(LPCTSTR lpszName) : CPropertyItem(lpszName) {}

  void DrawValue(CDC* pDC, CRect& rect) override;
  // These two are defined with the edit they create and read, in inplace/in_place_edit.cpp.
  void CreateInPlaceControl(CWnd* pParent, CRect& rect, CWnd*& pWndInPlaceControl) override;
  void SetDataFromControl(CWnd* pWndInPlaceControl) override;

  CString m_strValue;
};

class CInPlaceComboBoxImp;

class CPropertyItemList : public CPropertyItem {
  DECLARE_DYNAMIC(CPropertyItemList)

 public:
  explicit CPropertyItemList(LPCTSTR lpszName);

  void DrawValue(CDC* pDC, CRect& rect) override;
  // These two (and FillChoices) are defined with the combo box they create and read, in
  // inplace/in_place_combo_box.cpp.
  void CreateInPlaceControl(CWnd* pParent, CRect& rect, CWnd*& pWndInPlaceControl) override;
  void SetDataFromControl(CWnd* pWndInPlaceControl) override;
  // Text of entry nIndex of the item's choice table; null outside it (none here).
  virtual LPCTSTR GetChoiceText(int nIndex);

  // Appends the item's choice texts to the combo box, in table order.
  void FillChoices(CInPlaceComboBoxImp* pComboBox);

  int m_nItem;
};

// The three choice classes declare no run-time class of their own.
class CPropertyItemListYesNo : public CPropertyItemList {
 public:
  explicit CPropertyItemListYesNo(LPCTSTR lpszName) : CPropertyItemList(lpszName) {}
  LPCTSTR GetChoiceText(int nIndex) override;
};

class CPropertyItemListDataType : public CPropertyItemList {
 public:
  explicit CPropertyItemListDataType(LPCTSTR lpszName) : CPropertyItemList(lpszName) {}
  LPCTSTR GetChoiceText(int nIndex) override;
};

class CPropertyItemListFormatType : public CPropertyItemList {
 public:
  explicit CPropertyItemListFormatType(LPCTSTR lpszName) : CPropertyItemList(lpszName) {}
  LPCTSTR GetChoiceText(int nIndex) override;
};
