/*
 * Checks the property items without a window: visibility flags, choice texts, run-time classes,
 * lookup and counting inside a category, and who deletes what. A category takes over the items
 * added to it and deletes them in its destructor, so tests create those with new and never delete
 * them. The last test holds items outside a category and therefore deletes them itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/property_item.h"

namespace {

// The return value tells whether the flag changed, not what it now is: hiding a visible item gives
// true, hiding it again gives false.
TEST(PropertyItem, SetVisibleReportsChanges) {
  CPropertyItemString item(_T("Name"));
  EXPECT_TRUE(item.m_bVisible);
  EXPECT_FALSE(item.SetVisible(true));
  EXPECT_TRUE(item.m_bVisible);
  EXPECT_TRUE(item.SetVisible(false));
  EXPECT_FALSE(item.SetVisible(false));
  EXPECT_FALSE(item.m_bVisible);
}

TEST(PropertyItem, ChoiceTables) {
  CPropertyItemListYesNo yesNo(_T("y"));
  CPropertyItemListDataType dataType(_T("d"));
  CPropertyItemListFormatType formatType(_T("f"));
  CPropertyItemList plain(_T("p"));
  struct Case {
    CPropertyItemList* item;
    int index;
    const char* text;  // null: no entry
  } cases[] = {
      {&yesNo, 0, "No"},         {&yesNo, 1, "Yes"},           {&yesNo, 2, nullptr},
      {&yesNo, -1, nullptr},     {&dataType, 1, "Input line"}, {&dataType, 5, "Macro"},
      {&dataType, 6, nullptr},   {&formatType, 0, "Number"},   {&formatType, 4, "Other type"},
      {&formatType, 5, nullptr}, {&plain, 0, nullptr},         {&dataType, INT_MIN, nullptr},
  };
  // An index outside the table, negative ones down to INT_MIN included, must give null. A plain
  // list has no table, so even index 0 gives null.
  for (const Case& c : cases) {
    LPCTSTR text = c.item->GetChoiceText(c.index);
    if (c.text == nullptr)
      EXPECT_EQ(text, nullptr) << c.index;
    else
      EXPECT_STREQ(text, c.text) << c.index;
  }
}

TEST(PropertyItem, RunTimeClasses) {
  CPropertyItemCategory category(_T("c"));
  CPropertyItemString text(_T("s"));
  CPropertyItemListYesNo yesNo(_T("y"));
  CPropertyItemListFormatType format(_T("f"));
  // The yes/no and format lists report the class of their base, so GetRuntimeClass cannot tell the
  // kinds of list apart.
  EXPECT_EQ(yesNo.GetRuntimeClass(), RUNTIME_CLASS(CPropertyItemList));
  EXPECT_EQ(format.GetRuntimeClass(), RUNTIME_CLASS(CPropertyItemList));
  EXPECT_STREQ(text.GetRuntimeClass()->m_lpszClassName, "CPropertyItemString");
  EXPECT_TRUE(yesNo.IsKindOf(RUNTIME_CLASS(CPropertyItem)));
  EXPECT_TRUE(yesNo.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_TRUE(category.IsKindOf(RUNTIME_CLASS(CPropertyItemCategory)));
  for (CPropertyItem* p : {static_cast<CPropertyItem*>(&text), static_cast<CPropertyItem*>(&yesNo)})
    EXPECT_FALSE(p->IsKindOf(RUNTIME_CLASS(CPropertyItemCategory)));
}

TEST(PropertyItem, CategoryFindsAndCountsItems) {
  CPropertyItemCategory category(_T("General"));
  EXPECT_EQ(category.GetVisibleItemCount(), 0);
  auto* first = new CPropertyItemString(_T("first"));
  auto* second = new CPropertyItemString(_T("second"));
  auto* hidden = new CPropertyItemListYesNo(_T("hidden"));
  hidden->SetVisible(false);
  category.AddItem(first, 4);
  category.AddItem(second, 4);
  category.AddItem(hidden, 9);
  // AddItem makes the item visible again.
  EXPECT_TRUE(hidden->m_bVisible);
  EXPECT_EQ(hidden->m_nPropId, 9);
  hidden->SetVisible(false);
  // Only the two strings count here, as the third item was hidden again after AddItem had shown
  // it.
  EXPECT_EQ(category.GetVisibleItemCount(), 2);
  // Two items share id 4, and the search returns the one added first. Hidden items are found too,
  // which id 9 shows.
  EXPECT_EQ(category.FindItem(4), first);
  EXPECT_EQ(category.FindItem(9), hidden);
  EXPECT_EQ(category.FindItem(1), nullptr);
  second->SetVisible(false);
  EXPECT_EQ(category.GetVisibleItemCount(), 1);
}

// Counts its destructions, to show what the owning lists delete.
class CountedItem : public CPropertyItem {
 public:
  // The counter belongs to the test and must outlive the item, whose destructor writes to it.
  explicit CountedItem(int* pCount) : CPropertyItem(_T("counted")), m_pCount(pCount) {}
  ~CountedItem() override { ++*m_pCount; }
  int* m_pCount;
};

TEST(PropertyItem, OwnerListsDeleteEveryElementAndSkipNulls) {
  int nDeleted = 0;
  {
    // The inner scope ends the category's life before the count is read.
    CPropertyItemCategory category(_T("c"));
    category.AddItem(new CountedItem(&nDeleted), 1);
    auto* hidden = new CountedItem(&nDeleted);
    category.AddItem(hidden, 2);
    hidden->SetVisible(false);
    // The cast selects the AddTail overload for a single element. The null entry must be passed
    // over on destruction, so the count ends at 2.
    category.m_items.AddTail(static_cast<CObject*>(nullptr));
  }
  EXPECT_EQ(nDeleted, 2);
}

}  // namespace

// Items of every kind made and deleted interleaved, by more than a block holds: each keeps
// its own texts (no two share room), and the room of deleted items serves new ones.
TEST(PropertyItem, ItemsOfEveryKindKeepTheirOwnRoom) {
  std::vector<CPropertyItem*> items;
  // The kind follows from the number: 0 is a category, 1 a string, 2 a yes/no list, 3 a category
  // again. The caller owns the result.
  auto make = [](int i) -> CPropertyItem* {
    CString name;
    name.Format(_T("item %d with a name longer than a short text"), i);
    switch (i % 3) {
      case 0:
        return new CPropertyItemCategory(name);
      case 1: {
        auto* pString = new CPropertyItemString(name);
        pString->m_strValue.Format(_T("value %d"), i);
        return pString;
      }
      default:
        return new CPropertyItemListYesNo(name);
    }
  };
  // An item's place in the vector is its number, so the expected texts can be built again from the
  // index alone. Null places are deleted items and are skipped.
  auto check = [&items] {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i] == nullptr) continue;
      CString name;
      name.Format(_T("item %d with a name longer than a short text"), static_cast<int>(i));
      ASSERT_STREQ(items[i]->m_strName, name) << i;
      if (auto* pString = dynamic_cast<CPropertyItemString*>(items[i])) {
        name.Format(_T("value %d"), static_cast<int>(i));
        ASSERT_STREQ(pString->m_strValue, name) << i;
      }
    }
  };
  for (int i = 0; i < 3000; ++i) items.push_back(make(i));
  check();
  // Every second item goes, 1500 in all. As the kinds repeat every three, that is 500 of each
  // kind, and the check that follows shows the neighbours left intact.
  for (std::size_t i = 0; i < items.size(); i += 2) {
    delete items[i];
    items[i] = nullptr;
  }
  check();
  // The same numbers bring back the same kinds, so each kind asks again for as many items as it
  // gave up.
  for (std::size_t i = 0; i < items.size(); i += 2) items[i] = make(static_cast<int>(i));
  check();
  for (CPropertyItem* pItem : items) delete pItem;
}
