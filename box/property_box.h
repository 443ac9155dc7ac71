// The property control: an owner-draw list box whose rows show the categories and items of
// one data manager, with at most one in-place control laid over the selected row's value.
#pragma once

#include <memory>

#include "box/property_box_access.h"
#include "model/data_manager.h"
#include "model/property_item.h"
#include "platform/framework.h"

// Sent (never posted) by an in-place control to the box when its value is final.
#define WM_INPLACE_COMMIT (WM_USER + 3)

class CPropertyBox : public CListBox {
 public:
  // The row layout that drawing, clicks and the in-place control share: the margin column
  // at the left holds a category's +/- box; the rest is split in two halves, the name and
  // the value, by the divider.
  static constexpr int kMarginWidth = 16;
  static int GetDividerX(int nLeft, int nRight) { return nLeft + kMarginWidth + (nRight - (nLeft + kMarginWidth)) / 2; }

  CPropertyBox();
  ~CPropertyBox() override;

  // Content.
  void SetDataManager(CDataManager* pDataManager);
  void ResetContent();

  // Rows.
  CPropertyItem* GetPropertyItem(int nIndex);
  void ExpandCategory(CPropertyItemCategory* pCategory, int& nIndex);
  void CollapseCategory(CPropertyItemCategory* pCategory, int nIndex);
  void GetValueRect(CRect& rect);
  void ToggleCategory(int nIndex, CPropertyItem* pItem);

  // In-place control.
  void OnSelchange();
  bool CommitInPlaceControl();
  void DestroyInPlaceControl();

  // First-letter search.
  bool SelectByFirstChar(TCHAR ch);
  int FindByFirstChar(TCHAR ch, int nStart, int nCount);

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;

  int m_nInPlaceIndex;
  CWnd* m_pWndInPlaceControl;
  CDataManager* m_pDataManager;

 protected:
  // The top of the in-place control's row (box client) when the control last stood on it:
  // the control moves with its row as the rows scroll.
  int m_nInPlaceRowTop;
  // Set while the control is being moved, shown or hidden; what that sends back to the box
  // finds the control already on its way.
  bool m_bFollowingRow;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Moves the in-place control with its row, and hides it while the row is out of view.
  void FollowInPlaceRow();

 protected:
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg LRESULT OnInPlaceCommit(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnDeleteString(WPARAM wParam, LPARAM lParam);
  // Has row nIndex drawn again.
  void InvalidateRow(int nIndex);
  // Tells assistive technology that a category's row changed state and the rows after it.
  void NotifyRowsChanged(CPropertyItemCategory* pCategory, int nCategoryRow);
  // Assistive technology's question: the box answers for its rows.
  afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);

  CPropertyBoxAccessible m_accessible;

  DECLARE_MESSAGE_MAP()
};
