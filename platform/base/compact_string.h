// The text storage of CString: two words, holding up to 14 bytes inside the object and
// longer text in one heap buffer. The text is always null-terminated; lengths count bytes.
// It offers the few std::string operations CString is written with, and copes with sources
// that point into its own text.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace platform {

class CompactString {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  CompactString() noexcept { setSmallSize(0); }
  CompactString(const CompactString& other) : CompactString() { assign(other.data(), other.size()); }
  CompactString(CompactString&& other) noexcept {
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    other.setSmallSize(0);
  }
  CompactString& operator=(const CompactString& other) {
    if (this != &other) assign(other.data(), other.size());
    return *this;
  }
  CompactString& operator=(CompactString&& other) noexcept {
    if (this != &other) {
      release();
      std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
      other.setSmallSize(0);
    }
    return *this;
  }
  ~CompactString() { release(); }

  std::size_t size() const noexcept { return isLarge() ? largeSize() : m_bytes[kTag]; }
  bool empty() const noexcept { return size() == 0; }
  const char* data() const noexcept { return isLarge() ? largeData() : reinterpret_cast<const char*>(m_bytes); }
  char* data() noexcept { return isLarge() ? largeData() : reinterpret_cast<char*>(m_bytes); }
  const char* c_str() const noexcept { return data(); }
  char& operator[](std::size_t i) noexcept { return data()[i]; }
  char operator[](std::size_t i) const noexcept { return data()[i]; }
  char* begin() noexcept { return data(); }
  char* end() noexcept { return data() + size(); }
  std::reverse_iterator<char*> rbegin() noexcept { return std::reverse_iterator<char*>(end()); }
  std::reverse_iterator<char*> rend() noexcept { return std::reverse_iterator<char*>(begin()); }
  std::string_view view() const noexcept { return std::string_view(data(), size()); }

  // Empties the text; the buffer stays for reuse.
  void clear() noexcept { setSize(0); }
  void assign(const char* text, std::size_t length) {
    if (length <= kSmallCapacity && !isLarge()) {
      copySmall(m_bytes, text, length);
      setSmallSize(length);
      return;
    }
    assignSlow(text, length);
  }
  void assign(const char* text) { assign(text, std::strlen(text)); }
  void assign(std::size_t count, char ch);
  void append(const char* text, std::size_t length);
  void append(const char* text) { append(text, std::strlen(text)); }
  void push_back(char ch) { append(&ch, 1); }
  // Shortens, or lengthens with null bytes.
  void resize(std::size_t length);
  // Removes up to `count` bytes from `pos` (clamped to the text).
  void erase(std::size_t pos, std::size_t count = npos);

  std::size_t find(char ch, std::size_t pos = 0) const noexcept { return view().find(ch, pos); }
  std::size_t find(const char* text, std::size_t pos = 0) const noexcept { return view().find(text, pos); }
  std::size_t rfind(char ch) const noexcept { return view().rfind(ch); }
  std::size_t find_first_not_of(char ch) const noexcept { return view().find_first_not_of(ch); }
  std::size_t find_first_not_of(const char* set) const noexcept { return view().find_first_not_of(set); }
  std::size_t find_last_not_of(char ch) const noexcept { return view().find_last_not_of(ch); }
  std::size_t find_last_not_of(const char* set) const noexcept { return view().find_last_not_of(set); }

 private:
  static_assert(std::endian::native == std::endian::little,
                "the large layout keeps the tag in the capacity's top byte");

  // Small: the text and its null in bytes 0..14, the length in byte 15.
  // Large: bytes 0..7 the text in its buffer, 8..14 the length, byte 15 kLarge. The buffer
  // keeps its capacity in the word before the text, so that a string stays two words.
  static constexpr std::size_t kTag = 15;
  static constexpr std::size_t kSmallCapacity = 14;
  static constexpr std::size_t kLengthBytes = 7;
  static constexpr unsigned char kLarge = 0xFF;

  bool isLarge() const noexcept { return m_bytes[kTag] == kLarge; }
  char* largeData() const noexcept {
    char* p;
    std::memcpy(&p, m_bytes, sizeof p);
    return p;
  }
  std::size_t largeSize() const noexcept {
    std::size_t n = 0;
    std::memcpy(&n, m_bytes + 8, kLengthBytes);
    return n;
  }
  std::size_t capacity() const noexcept {
    if (!isLarge()) return kSmallCapacity;
    std::size_t c;
    std::memcpy(&c, largeData() - sizeof c, sizeof c);
    return c;
  }
  void setSmallSize(std::size_t length) noexcept {
    m_bytes[kTag] = static_cast<unsigned char>(length);
    m_bytes[length] = 0;
  }
  void setSize(std::size_t length) noexcept;
  // Copies `length` bytes, sizeof(Word) <= length <= 2 * sizeof(Word), as two words that may
  // overlap: the first and the last of the text, both read before either is written.
  template <typename Word>
  static void copyHeadAndTail(unsigned char* to, const char* text, std::size_t length) noexcept {
    Word head;
    Word tail;
    std::memcpy(&head, text, sizeof(Word));
    std::memcpy(&tail, text + length - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + length - sizeof(Word), &tail, sizeof(Word));
  }
  // Copies up to kSmallCapacity bytes; every byte is read before any is written, so the
  // text may lie in this string's own bytes.
  static void copySmall(unsigned char* to, const char* text, std::size_t length) noexcept {
    if (length >= 8) {
      copyHeadAndTail<std::uint64_t>(to, text, length);
    } else if (length >= 4) {
      copyHeadAndTail<std::uint32_t>(to, text, length);
    } else if (length > 0) {
      const char first = text[0];
      const char middle = text[length / 2];
      const char last = text[length - 1];
      to[0] = static_cast<unsigned char>(first);
      to[length / 2] = static_cast<unsigned char>(middle);
      to[length - 1] = static_cast<unsigned char>(last);
    }
  }
  void assignSlow(const char* text, std::size_t length);
  // A buffer for `capacity` bytes of text and its null, from Allocate; Free gives it back.
  static char* Allocate(std::size_t capacity);
  static void Free(char* text) noexcept;
  // Takes over `buffer` (from Allocate, `length` bytes of it text) as the new storage.
  void adopt(char* buffer, std::size_t length) noexcept;
  void release() noexcept;

  alignas(8) unsigned char m_bytes[16];
};

// Every property keeps two strings: two words each keep a property's item in a 64-byte block.
static_assert(sizeof(CompactString) == 16);

}  // namespace platform
