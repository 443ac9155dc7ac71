/*
 * Checks the two data managers against a real box: the rows they fill in, the rows they add or
 * remove after an edit, and the copying between a data definition and the items. A test loads a
 * definition with SetData, hands the manager to the box, then changes an item's m_nItem and calls
 * OnPropertyChanged with that item's row, as no edit control does it here. The static manager
 * keeps its rows whatever is edited, while the adaptable one shows and hides whole categories.
 * RecordingBox keeps the deleted row numbers, so tests can also check the order of removal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/data_manager.h"
#include "tests/support/box_fixture.h"

namespace {

using Names = std::vector<std::string>;

// nCategory counts the manager's categories, not box rows. The cast is unchecked, so nPropId must
// name an existing list item: 3, 5, 6 or 7 in these tests.
CPropertyItemList* ListItem(CDataManager& manager, int nCategory, int nPropId) {
  return static_cast<CPropertyItemList*>(manager.GetCategory(nCategory)->FindItem(nPropId));
}

class ManagerTest : public BoxFixture {};

TEST_F(ManagerTest, FillsShowEveryVisibleCategoryExpanded) {
  CStaticDataManager staticManager;
  CDataDefinition def;
  staticManager.SetData(&def);
  m_box.SetDataManager(&staticManager);
  EXPECT_EQ(RowNames(), (Names{"General", "Name", "Description", "Data binding", "Data", "Db data node", "History"}));
  EXPECT_TRUE(staticManager.GetCategory(0)->m_bExpanded);
  EXPECT_TRUE(staticManager.GetCategory(1)->m_bExpanded);
  m_box.ResetContent();

  CAdaptableDataManager adaptable;
  adaptable.SetData(&def);
  m_box.SetDataManager(&adaptable);
  EXPECT_EQ(RowNames(), (Names{"General", "Name", "Description", "Data binding"}));
  // A category that is hidden during the fill gets no rows and is not marked expanded.
  EXPECT_FALSE(adaptable.GetCategory(1)->m_bExpanded);
}

// The adaptable manager's road: data binding on, data type Form, data binding off.
TEST_F(ManagerTest, AdaptableRebuildsTheRowsBelowTheEditedOne) {
  CAdaptableDataManager manager;
  CDataDefinition def;
  manager.SetData(&def);
  m_box.SetDataManager(&manager);

  CPropertyItemList* pBinding = ListItem(manager, 0, 3);
  pBinding->m_nItem = 1;
  manager.OnPropertyChanged(pBinding, &m_box, 3);
  EXPECT_EQ(RowNames(), (Names{"General", "Name", "Description", "Data binding", "Data", "Db data node", "History",
                               "Data typ", "Data format", "Type of data format"}));
  // Showing categories only inserts rows below the edited one; the four rows already there are not
  // deleted and filled in again.
  EXPECT_TRUE(m_box.m_deleted.empty());
  EXPECT_TRUE(manager.GetCategory(1)->m_bExpanded);
  EXPECT_TRUE(manager.GetCategory(2)->m_bExpanded);

  CPropertyItemList* pType = ListItem(manager, 1, 6);
  pType->m_nItem = 4;  // "Form"
  manager.OnPropertyChanged(pType, &m_box, 7);
  EXPECT_EQ(RowNames(), (Names{"General", "Name", "Description", "Data binding", "Data", "Db data node", "History",
                               "Data typ"}));
  // "Form" hides the third category, whose header is row 8 and whose item is row 9. Deleting from
  // the bottom keeps the remaining row numbers valid, unlike collapsing, which deletes the same
  // index repeatedly.
  EXPECT_EQ(m_box.m_deleted, (std::vector<UINT>{9, 8}));

  // Cleared so that the next comparison sees only the deletions caused by switching the binding
  // off.
  m_box.m_deleted.clear();
  pBinding->m_nItem = 0;
  manager.OnPropertyChanged(pBinding, &m_box, 3);
  EXPECT_EQ(RowNames(), (Names{"General", "Name", "Description", "Data binding"}));
  // The third category is already gone, so only the second one's header and three items, rows 4 to
  // 7, are removed.
  EXPECT_EQ(m_box.m_deleted, (std::vector<UINT>{7, 6, 5, 4}));
  EXPECT_FALSE(manager.GetCategory(1)->m_bVisible);
  EXPECT_FALSE(manager.GetCategory(2)->m_bVisible);
}

TEST_F(ManagerTest, CommitsThatChangeNoFlagLeaveTheRows) {
  CAdaptableDataManager adaptable;
  CStaticDataManager staticManager;
  CDataDefinition def;
  adaptable.SetData(&def);
  m_box.SetDataManager(&adaptable);
  // Same value again, and an item whose id does not steer visibility.
  adaptable.OnPropertyChanged(ListItem(adaptable, 0, 3), &m_box, 3);
  adaptable.OnPropertyChanged(adaptable.GetCategory(0)->FindItem(1), &m_box, 1);
  EXPECT_EQ(m_box.GetCount(), 4);
  m_box.ResetContent();
  m_box.m_deleted.clear();  // emptying the box deletes every row

  staticManager.SetData(&def);
  m_box.SetDataManager(&staticManager);
  CPropertyItemList* pBinding = ListItem(staticManager, 0, 3);
  pBinding->m_nItem = 1;
  // The value really changes here, from off to on, yet the static manager neither adds nor deletes
  // a row.
  staticManager.OnPropertyChanged(pBinding, &m_box, 3);
  EXPECT_EQ(m_box.GetCount(), 7);
  EXPECT_TRUE(m_box.m_deleted.empty());
}

TEST_F(ManagerTest, ShownAgainCategoryComesBackExpanded) {
  CAdaptableDataManager manager;
  CDataDefinition def;
  manager.SetData(&def);
  m_box.SetDataManager(&manager);
  CPropertyItemList* pBinding = ListItem(manager, 0, 3);
  // With the binding off the third category has no row, so it must be switched on before there is
  // anything to collapse.
  pBinding->m_nItem = 1;
  manager.OnPropertyChanged(pBinding, &m_box, 3);

  // The user collapses "Data format" (row 8), then hides it and shows it again.
  m_box.CollapseCategory(manager.GetCategory(2), 8);
  EXPECT_FALSE(manager.GetCategory(2)->m_bExpanded);
  CPropertyItemList* pType = ListItem(manager, 1, 6);
  pType->m_nItem = 5;
  manager.OnPropertyChanged(pType, &m_box, 7);
  pType->m_nItem = 0;
  manager.OnPropertyChanged(pType, &m_box, 7);
  // Being shown again sets the flag that the collapse had cleared. The last row proves the item
  // came back too: a collapsed category would end the list with its header, "Data format".
  EXPECT_TRUE(manager.GetCategory(2)->m_bExpanded);
  EXPECT_EQ(RowNames().back(), "Type of data format");
}

TEST(DataTransfer, CopiesBothWaysByIdIncludingHiddenItems) {
  CAdaptableDataManager adaptable;
  CStaticDataManager staticManager;
  CDataDefinition def;
  def.m_bDataBinding = true;
  def.m_nHistory = 1;
  def.m_nDataType = 5;
  def.m_nFormatType = 3;
  adaptable.SetData(&def);
  staticManager.SetData(&def);
  EXPECT_EQ(ListItem(adaptable, 0, 3)->m_nItem, 1);
  EXPECT_EQ(ListItem(adaptable, 1, 6)->m_nItem, 5);  // hidden category, filled all the same
  EXPECT_EQ(ListItem(adaptable, 2, 7)->m_nItem, 3);
  EXPECT_STREQ(static_cast<CPropertyItemString*>(adaptable.GetCategory(1)->FindItem(4))->m_strValue, "TABLE.COLUMN");
  // Loading leaves the visible flags alone.
  EXPECT_FALSE(adaptable.GetCategory(1)->m_bVisible);

  static_cast<CPropertyItemString*>(adaptable.GetCategory(0)->FindItem(1))->m_strValue = "renamed";
  ListItem(adaptable, 0, 3)->m_nItem = 0;
  ListItem(adaptable, 1, 5)->m_nItem = 1;
  ListItem(adaptable, 2, 7)->m_nItem = 2;
  CDataDefinition out;
  // Edits made straight on the items reach the definition without OnPropertyChanged, and the data
  // type, which was not edited, comes back as the 5 that was loaded.
  adaptable.GetData(&out);
  EXPECT_STREQ(out.m_strName, "renamed");
  EXPECT_FALSE(out.m_bDataBinding);
  EXPECT_EQ(out.m_nHistory, 1);
  EXPECT_EQ(out.m_nDataType, 5);
  EXPECT_EQ(out.m_nFormatType, 2);

  // The static manager has no items for ids 6 and 7 and leaves those fields alone.
  CDataDefinition staticOut;
  // A marker value: it survives only if GetData does not write a field that has no item.
  staticOut.m_nDataType = 42;
  ListItem(staticManager, 0, 3)->m_nItem = 1;
  staticManager.GetData(&staticOut);
  EXPECT_TRUE(staticOut.m_bDataBinding);
  EXPECT_EQ(staticOut.m_nHistory, 1);
  EXPECT_EQ(staticOut.m_nDataType, 42);
}

}  // namespace
