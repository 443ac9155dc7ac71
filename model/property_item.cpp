/*
 * Gives the items behind the rows their drawing, lookups and clean-up. A list item keeps only an
 * index; DrawValue turns it into text through the virtual GetChoiceText, which each choice class
 * answers from its own constant table. Destroying a manager's category list deletes the
 * categories, and with each of them its own item list.
 */
#include "model/property_item.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CPropertyItem, CObject)
IMPLEMENT_DYNAMIC(CPropertyItemCategory, CPropertyItem)
IMPLEMENT_DYNAMIC(CPropertyItemString, CPropertyItem)
IMPLEMENT_DYNAMIC(CPropertyItemList, CPropertyItem)

namespace {

// The choice tables: constant texts, shared by every item of a choice class.
const LPCTSTR kYesNoChoices[] = {_T("No"), _T("Yes")};
// A text's position is the value kept in the data definition, so reordering changes what existing
// values mean. CAdaptableDataManager also relies on entries 0 to 3 being the types that have a
// data format.
const LPCTSTR kDataTypeChoices[] = {_T("Only data"), _T("Input line"), _T("Data item"),
                                    _T("List"),      _T("Form"),       _T("Macro")};
const LPCTSTR kFormatTypeChoices[] = {_T("Number"), _T("Currency"), _T("Time"), _T("Date"), _T("Other type")};

// N is taken from the array, so a table can grow without a change here. Index -1 becomes
// 4294967295 and gives null.
template <std::size_t N>
LPCTSTR ChoiceAt(const LPCTSTR (&table)[N], int nIndex) {
  // Compared as unsigned, so negative indexes fall outside too.
  return static_cast<UINT>(nIndex) < N ? table[nIndex] : nullptr;
}

}  // namespace

void CPropertyItem::DrawValue(CDC*, CRect&) {}

// An item with no editor of its own still removes the control that the caller's pointer holds.
void CPropertyItem::CreateInPlaceControl(CWnd*, CRect&, CWnd*& pWndInPlaceControl) {
  DeleteInPlaceControl(pWndInPlaceControl);
}

void CPropertyItem::SetDataFromControl(CWnd*) {}

void CPropertyItem::DeleteInPlaceControl(CWnd*& pWndInPlaceControl) {
  if (pWndInPlaceControl != nullptr) {
    CWnd* pControl = pWndInPlaceControl;
    // Null first: destroying the window may send messages that look at the pointer.
    pWndInPlaceControl = nullptr;
    delete pControl;
  }
}

CPropertyItemOwnerList::~CPropertyItemOwnerList() {
  // GetNext moves pos on before the element is deleted, and the virtual destructor lets a category
  // take its items along.
  POSITION pos = GetHeadPosition();
  while (pos != nullptr) delete GetNext(pos);
  RemoveAll();
}

CPropertyItemCategory::CPropertyItemCategory(LPCTSTR lpszName) : CPropertyItem(lpszName), m_bExpanded(false) {}

// Counts by the items' own flags alone; m_bExpanded and the category's visibility play no part.
int CPropertyItemCategory::GetVisibleItemCount() {
  int nCount = 0;
  POSITION pos = m_items.GetHeadPosition();
  while (pos != nullptr) {
    auto* pItem = static_cast<CPropertyItem*>(m_items.GetNext(pos));
    if (pItem != nullptr && pItem->m_bVisible) ++nCount;
  }
  return nCount;
}

CPropertyItem* CPropertyItemCategory::FindItem(int nPropId) {
  POSITION pos = m_items.GetHeadPosition();
  while (pos != nullptr) {
    auto* pItem = static_cast<CPropertyItem*>(m_items.GetNext(pos));
    if (pItem != nullptr && pItem->m_nPropId == nPropId) return pItem;
  }
  return nullptr;
}

void CPropertyItemString::DrawValue(CDC* pDC, CRect& rect) {
  pDC->DrawText(m_strValue, m_strValue.GetLength(), &rect, DT_SINGLELINE | DT_VCENTER);
}

CPropertyItemList::CPropertyItemList(LPCTSTR lpszName) : CPropertyItem(lpszName), m_nItem(0) {}

// An index outside the choice table draws nothing and leaves the value blank.
void CPropertyItemList::DrawValue(CDC* pDC, CRect& rect) {
  LPCTSTR lpszText = GetChoiceText(m_nItem);
  if (lpszText != nullptr) pDC->DrawText(lpszText, -1, &rect, DT_SINGLELINE | DT_VCENTER);
}

LPCTSTR CPropertyItemList::GetChoiceText(int) { return nullptr; }

LPCTSTR CPropertyItemListYesNo::GetChoiceText(int nIndex) { return ChoiceAt(kYesNoChoices, nIndex); }

LPCTSTR CPropertyItemListDataType::GetChoiceText(int nIndex) { return ChoiceAt(kDataTypeChoices, nIndex); }

LPCTSTR CPropertyItemListFormatType::GetChoiceText(int nIndex) { return ChoiceAt(kFormatTypeChoices, nIndex); }
