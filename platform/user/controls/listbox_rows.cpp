/*
 * Keeps the rows in one buffer with a movable hole, so that a change shifts only the cells between
 * the hole and the place of the change. An insert goes through openCell, which makes room, brings
 * the gap to the index and hands out its first cell; an erase widens the gap over the row. Item
 * data and texts use the same cell numbers in two parallel arrays, so shiftGapTo and grow must
 * move both alike.
 */
#include "platform/user/controls/listbox_rows.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/base/invariant.h"

namespace platform::user {

// The returned cell already counts as a row but its data is not yet written: the caller fills it,
// and its text slot too once m_text is in use.
std::size_t ListBoxRows::openCell(std::size_t index) {
  if (index > size()) index = size();
  if (gapSize() == 0) grow(1);
  moveGapTo(index);
  return m_gapStart++;
}

void ListBoxRows::insert(std::size_t index, ListBoxRow row) {
  const std::size_t cell = openCell(index);
  // Comes after openCell, because a grow there changes m_capacity and the texts need one slot per
  // data cell.
  if (!row.text.empty() && m_text.empty()) m_text.resize(m_capacity);
  m_data[cell] = row.data;
  if (!m_text.empty()) m_text[cell] = row.text.empty() ? nullptr : std::make_unique<std::string>(std::move(row.text));
}

void ListBoxRows::insertElsewhere(std::size_t index, ULONG_PTR data) {
  const std::size_t cell = openCell(index);
  m_data[cell] = data;
  if (!m_text.empty()) m_text[cell] = nullptr;
}

void ListBoxRows::eraseElsewhere(std::size_t index) {
  if (index >= size()) return;
  // The cell joins the gap, from whichever side it stands on (a box emptied from its last
  // row erases the row before the gap each time); its string goes now rather than when the
  // cell is reused.
  std::size_t cell;
  if (index + 1 == m_gapStart) {
    cell = --m_gapStart;
  } else {
    moveGapTo(index);
    cell = m_gapEnd++;
  }
  if (!m_text.empty()) m_text[cell].reset();
}

void ListBoxRows::clear() {
  m_data.reset();
  m_text.clear();
  m_text.shrink_to_fit();
  m_capacity = m_gapStart = m_gapEnd = 0;
}

void ListBoxRows::reserve(std::size_t extra) {
  if (gapSize() < extra) grow(extra);
}

void ListBoxRows::shiftGapTo(std::size_t index) {
  if (index < m_gapStart) {
    // Rows [index, gapStart) move to the end of the gap.
    std::size_t n = m_gapStart - index;
    // The ranges overlap when n exceeds the gap, hence memmove. With the gap at cells [5, 8) and
    // index 2, n is 3: cells 2 to 4 go to 5 to 7 and the gap becomes [2, 5).
    std::memmove(&m_data[m_gapEnd - n], &m_data[index], n * sizeof(ULONG_PTR));
    if (!m_text.empty())
      std::move_backward(m_text.begin() + static_cast<std::ptrdiff_t>(index),
                         m_text.begin() + static_cast<std::ptrdiff_t>(m_gapStart),
                         m_text.begin() + static_cast<std::ptrdiff_t>(m_gapEnd));
    m_gapStart -= n;
    m_gapEnd -= n;
  } else if (index > m_gapStart) {
    // Rows after the gap, up to logical `index`, move to its start.
    std::size_t n = index - m_gapStart;
    std::memmove(&m_data[m_gapStart], &m_data[m_gapEnd], n * sizeof(ULONG_PTR));
    if (!m_text.empty())
      std::move(m_text.begin() + static_cast<std::ptrdiff_t>(m_gapEnd),
                m_text.begin() + static_cast<std::ptrdiff_t>(m_gapEnd + n),
                m_text.begin() + static_cast<std::ptrdiff_t>(m_gapStart));
    m_gapStart += n;
    m_gapEnd += n;
  }
  PLATFORM_ASSERT(m_gapStart == index && m_gapEnd <= m_capacity, "the gap stands at the index, inside the buffer");
}

void ListBoxRows::grow(std::size_t minGap) {
  std::size_t count = size();
  // A full buffer of 16 asked for one more cell becomes 32. If its empty gap stood at 5, the 11
  // rows behind it go to the end and m_gapEnd becomes 21.
  std::size_t capacity = std::max<std::size_t>({16, m_capacity * 2, count + minGap});
  std::size_t tail = m_capacity - m_gapEnd;
  std::unique_ptr<ULONG_PTR[]> data(new ULONG_PTR[capacity]);
  if (m_gapStart > 0) std::memcpy(&data[0], &m_data[0], m_gapStart * sizeof(ULONG_PTR));
  if (tail > 0) std::memcpy(&data[capacity - tail], &m_data[m_gapEnd], tail * sizeof(ULONG_PTR));
  if (!m_text.empty()) {
    std::vector<std::unique_ptr<std::string>> text(capacity);
    std::move(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(m_gapStart), text.begin());
    std::move(m_text.begin() + static_cast<std::ptrdiff_t>(m_gapEnd), m_text.end(),
              text.end() - static_cast<std::ptrdiff_t>(tail));
    m_text = std::move(text);
  }
  m_data = std::move(data);
  m_capacity = capacity;
  m_gapEnd = capacity - tail;
}

}  // namespace platform::user
