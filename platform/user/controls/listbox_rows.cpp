#include "platform/user/controls/listbox_rows.h"

#include <algorithm>
#include <utility>

namespace platform::user {

void ListBoxRows::insert(std::size_t index, ListBoxRow row) {
  if (index > size()) index = size();
  if (gapSize() == 0) grow(1);
  moveGapTo(index);
  m_cells[m_gapStart++] = std::move(row);
}

void ListBoxRows::erase(std::size_t index) {
  if (index >= size()) return;
  moveGapTo(index);
  // The cell joins the gap; drop its string now rather than when the cell is reused.
  m_cells[m_gapEnd] = ListBoxRow{};
  ++m_gapEnd;
}

void ListBoxRows::clear() {
  m_cells.clear();
  m_cells.shrink_to_fit();
  m_gapStart = m_gapEnd = 0;
}

void ListBoxRows::reserve(std::size_t extra) {
  if (gapSize() < extra) grow(extra);
}

void ListBoxRows::moveGapTo(std::size_t index) {
  if (index < m_gapStart) {
    // Rows [index, gapStart) move to the end of the gap.
    std::size_t n = m_gapStart - index;
    std::move_backward(m_cells.begin() + static_cast<std::ptrdiff_t>(index),
                       m_cells.begin() + static_cast<std::ptrdiff_t>(m_gapStart),
                       m_cells.begin() + static_cast<std::ptrdiff_t>(m_gapEnd));
    m_gapStart -= n;
    m_gapEnd -= n;
  } else if (index > m_gapStart) {
    // Rows after the gap, up to logical `index`, move to its start.
    std::size_t n = index - m_gapStart;
    std::move(m_cells.begin() + static_cast<std::ptrdiff_t>(m_gapEnd),
              m_cells.begin() + static_cast<std::ptrdiff_t>(m_gapEnd + n),
              m_cells.begin() + static_cast<std::ptrdiff_t>(m_gapStart));
    m_gapStart += n;
    m_gapEnd += n;
  }
}

void ListBoxRows::grow(std::size_t minGap) {
  std::size_t count = size();
  std::size_t capacity = std::max<std::size_t>({16, m_cells.size() * 2, count + minGap});
  std::vector<ListBoxRow> cells(capacity);
  std::size_t tail = m_cells.size() - m_gapEnd;
  std::move(m_cells.begin(), m_cells.begin() + static_cast<std::ptrdiff_t>(m_gapStart), cells.begin());
  std::move(m_cells.begin() + static_cast<std::ptrdiff_t>(m_gapEnd), m_cells.end(),
            cells.end() - static_cast<std::ptrdiff_t>(tail));
  m_gapEnd = capacity - tail;
  m_cells = std::move(cells);
}

}  // namespace platform::user
