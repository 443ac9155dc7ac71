/*
 * A doubly linked list of object pointers whose nodes are carved from blocks, not allocated
 * singly. A POSITION stands for a node. Removed nodes go to a free list for reuse, and the blocks
 * are released together once the list is empty. The list does not own the objects: removing an
 * element or destroying the list leaves them alone.
 */
#include "platform/base/afx_list.h"

#include <cstddef>
#include <new>

IMPLEMENT_DYNAMIC(CObList, CObject)

CObList::CObList(INT_PTR nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 1) {}

CObList::~CObList() { RemoveAll(); }

// One allocation holds the header and, right behind it, the nodes. The header links to the block
// that was first until now, so clear() can reach them all.
CObList::CNode* CObList::CBlocks::add(INT_PTR nNodes) {
  const std::size_t nCount = static_cast<std::size_t>(nNodes);
  void* memory = ::operator new(sizeof(CHeader) + nCount * sizeof(CNode));
  m_pFirst = new (memory) CHeader{m_pFirst};
  // The nodes are chained by the caller and written as they are handed out.
  return reinterpret_cast<CNode*>(m_pFirst + 1);
}

void CObList::CBlocks::clear() {
  while (m_pFirst) {
    // The link lies inside the block, so it must be read before the block is freed.
    CHeader* pNext = m_pFirst->pNext;
    ::operator delete(m_pFirst);
    m_pFirst = pNext;
  }
}

INT_PTR CObList::CBlocks::count() const {
  INT_PTR nCount = 0;
  for (const CHeader* p = m_pFirst; p; p = p->pNext) ++nCount;
  return nCount;
}

// Gives the accessors that return a reference something to refer to when there is no element. It
// is reset on each call, so a value written through an earlier reference does not show up as an
// element later.
CObject*& CObList::noElement() {
  m_pNoElement = nullptr;
  return m_pNoElement;
}

void CObList::addBlock() {
  CNode* block = m_blocks.add(m_nBlockSize);
  // Chain the new nodes so that the first of the block is handed out first.
  for (INT_PTR i = m_nBlockSize - 1; i >= 0; --i) {
    // Filled from the back: a block of 3 leaves the free list as 0, 1, 2, then whatever was free
    // before.
    block[i].pNext = m_pNodeFree;
    m_pNodeFree = &block[i];
  }
}

void CObList::freeNode(CNode* pNode) {
  pNode->data = nullptr;
  pNode->pPrev = nullptr;
  pNode->pNext = m_pNodeFree;
  m_pNodeFree = pNode;
  // Removing the last element frees every block, this node's included, so callers must not touch
  // the node afterwards.
  if (--m_nCount == 0) RemoveAll();
}

void CObList::RemoveAll() {
  // The free list has to be dropped with the rest, because its nodes live in the blocks about to
  // be released.
  m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
  m_nCount = 0;
  m_blocks.clear();
}

CObject*& CObList::GetHead() { return m_pNodeHead ? m_pNodeHead->data : noElement(); }
const CObject* CObList::GetHead() const { return m_pNodeHead ? m_pNodeHead->data : nullptr; }
CObject*& CObList::GetTail() { return m_pNodeTail ? m_pNodeTail->data : noElement(); }
const CObject* CObList::GetTail() const { return m_pNodeTail ? m_pNodeTail->data : nullptr; }

CObject* CObList::RemoveHead() {
  if (!m_pNodeHead) return nullptr;
  // The pointer is copied out first, since RemoveAt clears the node and may free its memory.
  CObject* pElement = m_pNodeHead->data;
  RemoveAt(toPosition(m_pNodeHead));
  return pElement;
}

CObject* CObList::RemoveTail() {
  if (!m_pNodeTail) return nullptr;
  CObject* pElement = m_pNodeTail->data;
  RemoveAt(toPosition(m_pNodeTail));
  return pElement;
}

POSITION CObList::AddHead(CObject* newElement) { return InsertBefore(GetHeadPosition(), newElement); }

void CObList::AddHead(CObList* pNewList) {
  if (!pNewList) return;
  // Count first, so that adding a list to itself ends.
  INT_PTR nCount = pNewList->GetCount();
  // Going from the tail keeps the order: adding [a, b] before [c, d] puts in b, then a, and gives
  // [a, b, c, d].
  POSITION pos = pNewList->GetTailPosition();
  while (pos && nCount-- > 0) AddHead(pNewList->GetPrev(pos));
}

void CObList::AddTail(CObList* pNewList) {
  if (!pNewList) return;
  // The count is taken before anything is added. With a list added to itself the end moves away as
  // it grows; the count stops [a, b] at [a, b, a, b].
  INT_PTR nCount = pNewList->GetCount();
  POSITION pos = pNewList->GetHeadPosition();
  while (pos && nCount-- > 0) AddTail(pNewList->GetNext(pos));
}

const CObject* CObList::GetNext(POSITION& rPosition) const { return const_cast<CObList*>(this)->GetNext(rPosition); }

CObject*& CObList::GetPrev(POSITION& rPosition) {
  CNode* pNode = toNode(rPosition);
  if (!pNode) return noElement();
  // The position moves on before the element is returned, so the caller may then remove that
  // element and continue.
  rPosition = toPosition(pNode->pPrev);
  return pNode->data;
}

const CObject* CObList::GetPrev(POSITION& rPosition) const { return const_cast<CObList*>(this)->GetPrev(rPosition); }

CObject*& CObList::GetAt(POSITION position) {
  CNode* pNode = toNode(position);
  return pNode ? pNode->data : noElement();
}

const CObject* CObList::GetAt(POSITION position) const {
  const CNode* pNode = toNode(position);
  return pNode ? pNode->data : nullptr;
}

void CObList::SetAt(POSITION pos, CObject* newElement) {
  if (CNode* pNode = toNode(pos)) pNode->data = newElement;
}

// A missing neighbour means the node was at that end, so the head or tail pointer is changed
// instead. Unlinking comes before freeNode, which overwrites both links.
void CObList::RemoveAt(POSITION position) {
  CNode* pNode = toNode(position);
  if (!pNode) return;
  (pNode->pPrev ? pNode->pPrev->pNext : m_pNodeHead) = pNode->pNext;
  (pNode->pNext ? pNode->pNext->pPrev : m_pNodeTail) = pNode->pPrev;
  freeNode(pNode);
}

POSITION CObList::InsertBefore(POSITION position, CObject* newElement) {
  CNode* pNext = toNode(position);
  // Without a position the element goes to the front. In an empty list there is no neighbour on
  // either side, and the node becomes both head and tail.
  if (!pNext) pNext = m_pNodeHead;
  CNode* pNode = newNode(pNext ? pNext->pPrev : nullptr, pNext);
  pNode->data = newElement;
  (pNode->pPrev ? pNode->pPrev->pNext : m_pNodeHead) = pNode;
  (pNext ? pNext->pPrev : m_pNodeTail) = pNode;
  return toPosition(pNode);
}

POSITION CObList::InsertAfter(POSITION position, CObject* newElement) {
  CNode* pPrev = toNode(position);
  // Without a position the element goes to the end, the mirror image of InsertBefore.
  if (!pPrev) pPrev = m_pNodeTail;
  CNode* pNode = newNode(pPrev, pPrev ? pPrev->pNext : nullptr);
  pNode->data = newElement;
  (pNode->pNext ? pNode->pNext->pPrev : m_pNodeTail) = pNode;
  (pPrev ? pPrev->pNext : m_pNodeHead) = pNode;
  return toPosition(pNode);
}

// Compares pointers, not contents. The search begins behind startAfter, so passing the last hit
// finds the next duplicate.
POSITION CObList::Find(CObject* searchValue, POSITION startAfter) const {
  const CNode* pNode = startAfter ? toNode(startAfter)->pNext : m_pNodeHead;
  for (; pNode; pNode = pNode->pNext)
    if (pNode->data == searchValue) return toPosition(const_cast<CNode*>(pNode));
  return nullptr;
}

POSITION CObList::FindIndex(INT_PTR nIndex) const {
  // The range check keeps the walk below from running off the end; its cost grows with the index.
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  CNode* pNode = m_pNodeHead;
  while (nIndex-- > 0) pNode = pNode->pNext;
  return toPosition(pNode);
}
