#include "platform/base/compact_string.h"

#include <algorithm>

namespace platform {

void CompactString::setSize(std::size_t length) noexcept {
  if (!isLarge()) {
    setSmallSize(length);
    return;
  }
  std::memcpy(m_bytes + 8, &length, sizeof length);
  largeData()[length] = 0;
}

void CompactString::adopt(char* buffer, std::size_t length, std::size_t capacity) noexcept {
  release();
  std::memcpy(m_bytes, &buffer, sizeof buffer);
  std::memcpy(m_bytes + 8, &length, sizeof length);
  std::memcpy(m_bytes + 16, &capacity, 7);
  m_bytes[kTag] = kLarge;
  buffer[length] = 0;
}

void CompactString::release() noexcept {
  if (isLarge()) delete[] largeData();
  m_bytes[kTag] = 0;
  m_bytes[0] = 0;
}

void CompactString::assign(const char* text, std::size_t length) {
  if (length <= capacity()) {
    // memmove: the text may be a part of this string.
    std::memmove(data(), text, length);
    setSize(length);
    return;
  }
  // The new buffer is filled before the old one goes, for the same reason.
  char* buffer = new char[length + 1];
  std::memcpy(buffer, text, length);
  adopt(buffer, length, length);
}

void CompactString::assign(std::size_t count, char ch) {
  if (count > capacity()) adopt(new char[count + 1], 0, count);
  std::memset(data(), ch, count);
  setSize(count);
}

void CompactString::append(const char* text, std::size_t length) {
  const std::size_t old = size();
  if (old + length <= capacity()) {
    std::memmove(data() + old, text, length);
    setSize(old + length);
    return;
  }
  const std::size_t grown = std::max(old + length, 2 * capacity());
  char* buffer = new char[grown + 1];
  std::memcpy(buffer, data(), old);
  std::memcpy(buffer + old, text, length);
  adopt(buffer, old + length, grown);
}

void CompactString::resize(std::size_t length) {
  const std::size_t old = size();
  if (length <= old) {
    setSize(length);
    return;
  }
  if (length > capacity()) {
    char* buffer = new char[length + 1];
    std::memcpy(buffer, data(), old);
    adopt(buffer, old, length);
  }
  std::memset(data() + old, 0, length - old);
  setSize(length);
}

void CompactString::erase(std::size_t pos, std::size_t count) {
  const std::size_t length = size();
  if (pos >= length) return;
  count = std::min(count, length - pos);
  char* p = data();
  std::memmove(p + pos, p + pos + count, length - pos - count);
  setSize(length - count);
}

}  // namespace platform
