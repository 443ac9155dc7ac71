// The rows of a list box: item data and text, in a gap buffer so that a run of inserts or
// deletes at neighbouring indexes costs O(1) each (expanding a category inserts its items
// one after the other).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace platform::user {

struct ListBoxRow {
  ULONG_PTR data = 0;  // the item data (LB_SETITEMDATA, or the pointer of a box without strings)
  std::string text;    // the row's string; empty in a box without strings
};

class ListBoxRows {
 public:
  std::size_t size() const { return m_cells.size() - gapSize(); }
  bool empty() const { return size() == 0; }

  ListBoxRow& operator[](std::size_t i) { return m_cells[physical(i)]; }
  const ListBoxRow& operator[](std::size_t i) const { return m_cells[physical(i)]; }

  // Inserts before row `index` (index == size() appends).
  void insert(std::size_t index, ListBoxRow row);
  void erase(std::size_t index);
  void clear();
  // Makes room for `extra` more rows without further allocation.
  void reserve(std::size_t extra);

 private:
  std::size_t gapSize() const { return m_gapEnd - m_gapStart; }
  std::size_t physical(std::size_t i) const { return i < m_gapStart ? i : i + gapSize(); }
  void moveGapTo(std::size_t index);
  void grow(std::size_t minGap);

  std::vector<ListBoxRow> m_cells;  // rows before the gap, the gap, rows after it
  std::size_t m_gapStart = 0;       // first cell of the gap
  std::size_t m_gapEnd = 0;         // first cell after the gap
};

}  // namespace platform::user
