/*
 * Handles the edits that the inline paths leave over: in place while the text fits the capacity,
 * otherwise in a new heap buffer. Growth keeps one order: Allocate, copy, then adopt, which frees
 * the old storage, so a failed allocation leaves the string unchanged. Nothing here returns a
 * large string to the small layout when its text shrinks.
 */
#include "platform/base/compact_string.h"

#include <algorithm>
#include <new>

namespace platform {

void CompactString::setSize(std::size_t length) noexcept {
  if (!isLarge()) {
    setSmallSize(length);
    return;
  }
  // Only the seven low bytes are copied; an eighth would overwrite the kLarge tag in byte 15.
  std::memcpy(m_bytes + 8, &length, kLengthBytes);
  largeData()[length] = 0;
}

char* CompactString::Allocate(std::size_t capacity) {
  // Lengths are kept in seven bytes; a text that long could not be allocated anyway.
  if (capacity >= (std::size_t{1} << (8 * kLengthBytes)) - sizeof capacity - 1) throw std::bad_alloc();
  char* block = new char[sizeof capacity + capacity + 1];
  std::memcpy(block, &capacity, sizeof capacity);
  return block + sizeof capacity;
}

void CompactString::Free(char* text) noexcept { delete[](text - sizeof(std::size_t)); }

void CompactString::adopt(char* buffer, std::size_t length) noexcept {
  // This must come first, as it frees through the old pointer that the next line overwrites.
  release();
  std::memcpy(m_bytes, &buffer, sizeof buffer);
  std::memcpy(m_bytes + 8, &length, kLengthBytes);
  m_bytes[kTag] = kLarge;
  buffer[length] = 0;
}

void CompactString::release() noexcept {
  if (isLarge()) Free(largeData());
  m_bytes[kTag] = 0;
  m_bytes[0] = 0;
}

void CompactString::assignSlow(const char* text, std::size_t length) {
  if (length <= capacity()) {
    // memmove: the text may be a part of this string.
    std::memmove(data(), text, length);
    setSize(length);
    return;
  }
  // The new buffer is filled before the old one goes, for the same reason.
  char* buffer = Allocate(length);
  std::memcpy(buffer, text, length);
  adopt(buffer, length);
}

void CompactString::assign(std::size_t count, char ch) {
  if (count > capacity()) adopt(Allocate(count), 0);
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
  // Doubling keeps repeated appends cheap: the 15th byte of a small string asks for max(15, 28) =
  // 28.
  const std::size_t grown = std::max(old + length, 2 * capacity());
  char* buffer = Allocate(grown);
  std::memcpy(buffer, data(), old);
  std::memcpy(buffer + old, text, length);
  adopt(buffer, old + length);
}

void CompactString::resize(std::size_t length) {
  const std::size_t old = size();
  if (length <= old) {
    setSize(length);
    return;
  }
  if (length > capacity()) {
    char* buffer = Allocate(length);
    std::memcpy(buffer, data(), old);
    adopt(buffer, old);
  }
  // Bytes past the old length may be left over from a longer text, so they are cleared.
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
