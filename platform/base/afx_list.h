// CObList: a doubly linked list of CObject pointers addressed by POSITION. Nodes come from
// blocks of a fixed number of nodes and go back to a free list when removed; the blocks are
// released when the list becomes empty. The list never deletes the objects it holds.
#pragma once

#include "platform/base/afx_object.h"
#include "platform/base/wintypes.h"

typedef struct __POSITION* POSITION;

class CObList : public CObject {
  DECLARE_DYNAMIC(CObList)

 public:
  explicit CObList(INT_PTR nBlockSize = 10);
  ~CObList() override;

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  // The ends of the list. On an empty list they answer a null element.
  CObject*& GetHead();
  const CObject* GetHead() const;
  CObject*& GetTail();
  const CObject* GetTail() const;
  CObject* RemoveHead();
  CObject* RemoveTail();

  POSITION AddHead(CObject* newElement);
  POSITION AddTail(CObject* newElement) {
    CNode* pNode = newNode(m_pNodeTail, nullptr);
    pNode->data = newElement;
    (m_pNodeTail ? m_pNodeTail->pNext : m_pNodeHead) = pNode;
    m_pNodeTail = pNode;
    return toPosition(pNode);
  }
  // Adds every element of pNewList, keeping its order.
  void AddHead(CObList* pNewList);
  void AddTail(CObList* pNewList);
  void RemoveAll();

  POSITION GetHeadPosition() const { return toPosition(m_pNodeHead); }
  POSITION GetTailPosition() const { return toPosition(m_pNodeTail); }
  // The element at rPosition; rPosition moves to the next (previous) node, null past the end.
  // A null rPosition answers a null element.
  CObject*& GetNext(POSITION& rPosition) {
    CNode* pNode = toNode(rPosition);
    if (!pNode) return noElement();
    rPosition = toPosition(pNode->pNext);
    return pNode->data;
  }
  const CObject* GetNext(POSITION& rPosition) const;
  CObject*& GetPrev(POSITION& rPosition);
  const CObject* GetPrev(POSITION& rPosition) const;

  CObject*& GetAt(POSITION position);
  const CObject* GetAt(POSITION position) const;
  void SetAt(POSITION pos, CObject* newElement);
  void RemoveAt(POSITION position);
  // Inserting before (after) a null position adds at the head (tail).
  POSITION InsertBefore(POSITION position, CObject* newElement);
  POSITION InsertAfter(POSITION position, CObject* newElement);

  // The position of the first node holding searchValue after startAfter (or from the head).
  POSITION Find(CObject* searchValue, POSITION startAfter = nullptr) const;
  // The position of the nIndex-th node, null when out of range.
  POSITION FindIndex(INT_PTR nIndex) const;

  // How many node blocks the list holds at the moment.
  INT_PTR GetBlockCount() const { return m_blocks.count(); }

 private:
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    CObject* data;
  };

  // The node blocks, newest first. A block is one allocation, a link to the next block
  // followed by its nodes, as the class library lays them out: a list of ten small objects
  // costs one 256-byte block and nothing besides.
  class CBlocks {
   public:
    CBlocks() = default;
    ~CBlocks() { clear(); }
    CBlocks(const CBlocks&) = delete;
    CBlocks& operator=(const CBlocks&) = delete;
    // A new block of nNodes nodes, not chained to anything.
    CNode* add(INT_PTR nNodes);
    void clear();
    INT_PTR count() const;

   private:
    struct CHeader {
      CHeader* pNext;
    };
    CHeader* m_pFirst = nullptr;  // owned, with every block after it
  };

  static POSITION toPosition(CNode* pNode) { return reinterpret_cast<POSITION>(pNode); }
  static CNode* toNode(POSITION position) { return reinterpret_cast<CNode*>(position); }

  CNode* newNode(CNode* pPrev, CNode* pNext) {
    if (!m_pNodeFree) addBlock();
    CNode* pNode = m_pNodeFree;
    m_pNodeFree = pNode->pNext;
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    pNode->data = nullptr;
    ++m_nCount;
    return pNode;
  }
  // A new block, its nodes chained onto the free list.
  void addBlock();
  void freeNode(CNode* pNode);
  // The slot answered for an element that does not exist; reset to null on every use.
  CObject*& noElement();

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  CNode* m_pNodeFree = nullptr;  // singly linked through pNext
  INT_PTR m_nCount = 0;
  INT_PTR m_nBlockSize;
  CBlocks m_blocks;
  CObject* m_pNoElement = nullptr;
};
