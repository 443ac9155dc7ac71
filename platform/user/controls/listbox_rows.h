// The rows of a list box: item data and text, in a gap buffer so that a run of inserts or
// deletes at neighbouring indexes costs O(1) each (expanding a category inserts its items
// one after the other). The item data of a row takes one word; a row's text is kept apart,
// and only once some row has text, so a box without strings stores nothing but its data.
#pragma once

#include <cstddef>
#include <memory>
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
  // A stored row: its item data, writable, and its text.
  struct Ref {
    ULONG_PTR& data;
    const std::string& text;
  };
  struct ConstRef {
    const ULONG_PTR& data;
    const std::string& text;
  };

  ListBoxRows() = default;
  ListBoxRows(const ListBoxRows&) = delete;
  ListBoxRows& operator=(const ListBoxRows&) = delete;

  std::size_t size() const { return m_capacity - gapSize(); }
  bool empty() const { return size() == 0; }

  Ref operator[](std::size_t i) {
    std::size_t p = physical(i);
    return Ref{m_data[p], textAt(p)};
  }
  ConstRef operator[](std::size_t i) const {
    std::size_t p = physical(i);
    return ConstRef{m_data[p], textAt(p)};
  }
  ULONG_PTR data(std::size_t i) const { return m_data[physical(i)]; }

  // Inserts before row `index` (index == size() appends).
  void insert(std::size_t index, ListBoxRow row);
  // A row without text. A run of them at neighbouring indexes, in a box without text, finds
  // the gap where it is and room in it.
  void insert(std::size_t index, ULONG_PTR data) {
    if (index == m_gapStart && m_gapStart != m_gapEnd && m_text.empty())
      m_data[m_gapStart++] = data;
    else
      insertElsewhere(index, data);
  }
  void erase(std::size_t index) {
    if (index == m_gapStart && m_gapEnd != m_capacity && m_text.empty())
      ++m_gapEnd;
    else
      eraseElsewhere(index);
  }
  void clear();
  // Makes room for `extra` more rows without further allocation.
  void reserve(std::size_t extra);

 private:
  static const std::string& NoText() {
    static const std::string none;
    return none;
  }
  const std::string& textAt(std::size_t p) const { return m_text.empty() || !m_text[p] ? NoText() : *m_text[p]; }
  std::size_t gapSize() const { return m_gapEnd - m_gapStart; }
  std::size_t physical(std::size_t i) const { return i < m_gapStart ? i : i + gapSize(); }
  // A run of changes at neighbouring indexes finds the gap where it is.
  void moveGapTo(std::size_t index) {
    if (index != m_gapStart) shiftGapTo(index);
  }
  void shiftGapTo(std::size_t index);
  void insertElsewhere(std::size_t index, ULONG_PTR data);
  void eraseElsewhere(std::size_t index);
  std::size_t openCell(std::size_t index);  // the cell a row inserted before `index` takes
  void grow(std::size_t minGap);

  // Cells: rows before the gap, the gap, rows after it. The gap's cells are never read, so
  // new capacity is left unwritten (and, for a large box, untouched memory).
  std::unique_ptr<ULONG_PTR[]> m_data;
  // The texts in the same cells; empty until a row with text arrives, null for no text.
  std::vector<std::unique_ptr<std::string>> m_text;
  std::size_t m_capacity = 0;
  std::size_t m_gapStart = 0;  // first cell of the gap
  std::size_t m_gapEnd = 0;    // first cell after the gap
};

}  // namespace platform::user
