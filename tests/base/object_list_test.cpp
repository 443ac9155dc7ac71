/*
 * Checks the runtime class records of CObject classes and CObList, the linked list of CObject
 * pointers. The first tests ask a small class hierarchy for its kind, its records and creation by
 * record. The list tests then put the fixture's numbered items into lists and read the numbers
 * back, often in both directions, so a wrong link either way shows up. The last test counts the
 * blocks that the list's nodes are taken from.
 */
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/base/afx_list.h"
#include "platform/base/afx_object.h"

namespace {

// A three-level hierarchy whose last class declares no record of its own.
class CAnimal : public CObject {
  DECLARE_DYNCREATE(CAnimal)
 protected:
  // Protected, so outside code cannot construct one directly, but CreateObject, which the macro
  // declares as a member of the class, can.
  CAnimal() = default;
};
IMPLEMENT_DYNCREATE(CAnimal, CObject)

class CDog : public CAnimal {
  // DYNAMIC gives the class a record for kind checks but no way to create an object from it.
  DECLARE_DYNAMIC(CDog)
 public:
  CDog() = default;
};
IMPLEMENT_DYNAMIC(CDog, CAnimal)

class CPuppy : public CDog {};

// The number identifies an item when a list is read back.
class CItem : public CObject {
 public:
  explicit CItem(int id) : m_id(id) {}
  int m_id;
};

TEST(RuntimeClass, IsKindOfAcrossTheHierarchy) {
  CDog dog;
  CPuppy puppy;
  CObList list;
  struct Case {
    const CObject* object;
    CRuntimeClass* pClass;
    bool kind;
  };
  const Case cases[] = {
      {&dog, RUNTIME_CLASS(CObject), true},
      {&dog, RUNTIME_CLASS(CAnimal), true},
      {&dog, RUNTIME_CLASS(CDog), true},
      {&dog, RUNTIME_CLASS(CObList), false},
      {&puppy, RUNTIME_CLASS(CDog), true},
      {&puppy, RUNTIME_CLASS(CAnimal), true},
      {&list, RUNTIME_CLASS(CObject), true},
      {&list, RUNTIME_CLASS(CAnimal), false},
      {&dog, nullptr, false},
  };
  // IsKindOf follows the base class links up from the object's own record. From CDog it passes
  // CAnimal and reaches CObject, but never meets CObList. A null class matches nothing.
  for (const Case& c : cases)
    EXPECT_EQ(c.object->IsKindOf(c.pClass) != FALSE, c.kind)
        << c.object->GetRuntimeClass()->m_lpszClassName << " of " << (c.pClass ? c.pClass->m_lpszClassName : "null");

  // A class without a record answers with its base's.
  EXPECT_EQ(puppy.GetRuntimeClass(), RUNTIME_CLASS(CDog));
  EXPECT_STREQ(puppy.GetRuntimeClass()->m_lpszClassName, "CDog");
  // The downcast uses the same records: it returns the same pointer when the kind fits and null
  // when it does not.
  EXPECT_EQ(DYNAMIC_DOWNCAST(CDog, static_cast<CObject*>(&puppy)), &puppy);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CAnimal, static_cast<CObject*>(&list)), nullptr);
}

TEST(RuntimeClass, RecordsAndCreation) {
  const CRuntimeClass* root = RUNTIME_CLASS(CObject);
  EXPECT_STREQ(root->m_lpszClassName, "CObject");
  EXPECT_EQ(root->m_pBaseClass, nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CDog)->m_pBaseClass, RUNTIME_CLASS(CAnimal));
  EXPECT_EQ(RUNTIME_CLASS(CDog)->m_nObjectSize, static_cast<int>(sizeof(CDog)));
  // 0xFFFF is the schema of a class that has no serialization support.
  EXPECT_EQ(RUNTIME_CLASS(CDog)->m_wSchema, 0xFFFFu);

  CObject* created = RUNTIME_CLASS(CAnimal)->CreateObject();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->GetRuntimeClass(), RUNTIME_CLASS(CAnimal));
  // The caller owns an object made by CreateObject. Deleting it through the base pointer relies on
  // CObject's virtual destructor.
  delete created;
  // Only DYNCREATE classes can be created from their record.
  EXPECT_EQ(RUNTIME_CLASS(CDog)->CreateObject(), nullptr);
  EXPECT_EQ(root->CreateObject(), nullptr);
}

// GetNext returns the element at pos and then moves pos on, to null after the tail, which ends the
// loop. The cast is unchecked, so the list must hold nothing but CItem objects.
std::vector<int> forward(const CObList& list) {
  std::vector<int> ids;
  for (POSITION pos = list.GetHeadPosition(); pos;) ids.push_back(static_cast<const CItem*>(list.GetNext(pos))->m_id);
  return ids;
}

// The same walk over the backward links, which forward never touches.
std::vector<int> backward(const CObList& list) {
  std::vector<int> ids;
  for (POSITION pos = list.GetTailPosition(); pos;) ids.push_back(static_cast<const CItem*>(list.GetPrev(pos))->m_id);
  return ids;
}

// Lists store bare pointers to these items. A deque does not move its elements when it grows at
// the end, and the items outlive the lists declared inside the test bodies.
class ObListTest : public testing::Test {
 protected:
  ObListTest() {
    for (int i = 0; i < 8; ++i) items.emplace_back(i);
  }
  std::deque<CItem> items;  // CObjects are not copied, so they cannot live in a vector
};

TEST_F(ObListTest, InsertionsWalkBothWays) {
  CObList list;
  list.AddTail(&items[2]);
  list.AddHead(&items[0]);
  POSITION last = list.AddTail(&items[4]);
  // The list is 0, 2, 4 at this point. 3 goes before the 4, 1 after the head and 5 after the 4,
  // which gives 0 to 5 in order.
  list.InsertBefore(last, &items[3]);
  list.InsertAfter(list.GetHeadPosition(), &items[1]);
  list.InsertAfter(last, &items[5]);
  // Null positions insert at the ends.
  list.InsertBefore(nullptr, &items[6]);
  list.InsertAfter(nullptr, &items[7]);

  // The null position put 6 before the head and 7 after the tail.
  EXPECT_EQ(forward(list), (std::vector<int>{6, 0, 1, 2, 3, 4, 5, 7}));
  EXPECT_EQ(backward(list), (std::vector<int>{7, 5, 4, 3, 2, 1, 0, 6}));
  EXPECT_EQ(list.GetCount(), 8);
  EXPECT_EQ(list.GetSize(), 8);
  EXPECT_EQ(list.GetHead(), &items[6]);
  EXPECT_EQ(list.GetTail(), &items[7]);
}

TEST_F(ObListTest, RemovalAtEveryPlace) {
  struct Case {
    const char* name;
    INT_PTR index;  // -1: RemoveHead, -2: RemoveTail, else RemoveAt(FindIndex(index))
    std::vector<int> rest;
  };
  const Case cases[] = {
      {"head", 0, {1, 2, 3, 4}},        {"middle", 2, {0, 1, 3, 4}},      {"tail", 4, {0, 1, 2, 3}},
      {"RemoveHead", -1, {1, 2, 3, 4}}, {"RemoveTail", -2, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    CObList list;
    // A fresh list of 0 to 4 for each case. The removal must repair the links on both sides, hence
    // the check in both directions.
    for (int i = 0; i < 5; ++i) list.AddTail(&items[i]);
    if (c.index == -1)
      EXPECT_EQ(list.RemoveHead(), &items[0]) << c.name;
    else if (c.index == -2)
      EXPECT_EQ(list.RemoveTail(), &items[4]) << c.name;
    else
      list.RemoveAt(list.FindIndex(c.index));
    EXPECT_EQ(forward(list), c.rest) << c.name;
    std::vector<int> reversed(c.rest.rbegin(), c.rest.rend());
    EXPECT_EQ(backward(list), reversed) << c.name;
    EXPECT_EQ(list.GetCount(), 4) << c.name;
  }
}

TEST_F(ObListTest, LookupsAndReplacement) {
  CObList list;
  list.AddTail(&items[1]);
  POSITION second = list.AddTail(&items[2]);
  // The same item is in the list twice, so that the searches below have a duplicate to tell apart.
  POSITION third = list.AddTail(&items[1]);

  EXPECT_EQ(list.FindIndex(1), second);
  EXPECT_EQ(list.FindIndex(3), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  EXPECT_EQ(list.Find(&items[1]), list.GetHeadPosition());
  // The search begins after the given position; otherwise it would find the head again.
  EXPECT_EQ(list.Find(&items[1], list.GetHeadPosition()), third);
  EXPECT_EQ(list.Find(&items[7]), nullptr);

  list.SetAt(second, &items[5]);
  EXPECT_EQ(list.GetAt(second), &items[5]);
  // On a list that is not const, GetAt returns a reference to the stored pointer, so assigning to
  // it replaces the element.
  list.GetAt(third) = &items[6];
  EXPECT_EQ(forward(list), (std::vector<int>{1, 5, 6}));

  // Adding a list to itself copies what it held when the call began.
  list.AddTail(&list);
  EXPECT_EQ(forward(list), (std::vector<int>{1, 5, 6, 1, 5, 6}));
  CObList front;
  front.AddTail(&items[0]);
  front.AddTail(&items[7]);
  // The added list keeps its own order in front: 0 and then 7, not reversed.
  list.AddHead(&front);
  EXPECT_EQ(forward(list), (std::vector<int>{0, 7, 1, 5, 6, 1, 5, 6}));
}

TEST_F(ObListTest, EmptyListAndNullPositionsAnswerNull) {
  CObList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHead(), nullptr);
  EXPECT_EQ(list.GetTail(), nullptr);
  EXPECT_EQ(list.RemoveHead(), nullptr);
  EXPECT_EQ(list.RemoveTail(), nullptr);
  EXPECT_EQ(list.FindIndex(0), nullptr);
  // GetNext and GetPrev change their argument, so they need a variable and not a plain nullptr.
  POSITION pos = nullptr;
  EXPECT_EQ(list.GetNext(pos), nullptr);
  EXPECT_EQ(list.GetPrev(pos), nullptr);
  EXPECT_EQ(list.GetAt(nullptr), nullptr);
  list.RemoveAt(nullptr);
  list.SetAt(nullptr, &items[0]);
  EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ObListTest, NodesComeFromReusedBlocks) {
  // Nodes are allocated four to a block, so the fifth element needs a second block.
  CObList list(4);
  for (int i = 0; i < 4; ++i) list.AddTail(&items[i]);
  EXPECT_EQ(list.GetBlockCount(), 1);
  list.AddTail(&items[4]);
  EXPECT_EQ(list.GetBlockCount(), 2);

  // Freed nodes are handed out again before a new block is taken.
  list.RemoveAt(list.FindIndex(1));
  list.RemoveHead();
  list.RemoveTail();
  // Two elements are left after the three removals. Three more make five, which fits the eight
  // nodes of the two blocks.
  for (int i = 5; i < 8; ++i) list.AddTail(&items[i]);
  EXPECT_EQ(list.GetBlockCount(), 2);
  EXPECT_EQ(forward(list), (std::vector<int>{2, 3, 5, 6, 7}));

  // An emptied list gives its blocks back, whether emptied by RemoveAll or node by node.
  list.RemoveAll();
  EXPECT_EQ(list.GetBlockCount(), 0);
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail(&items[0]);
  list.AddTail(&items[1]);
  EXPECT_EQ(list.GetBlockCount(), 1);
  list.RemoveHead();
  list.RemoveHead();
  EXPECT_EQ(list.GetBlockCount(), 0);
  EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
