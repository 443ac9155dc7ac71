// A table of owned objects addressed by opaque handles. A handle packs a slot index and the
// slot's generation, so a handle to a freed object is recognised and refused instead of
// reaching freed memory, and a freed slot is reused only after every other free slot (FIFO),
// which keeps a stale handle from naming a new object soon.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/invariant.h"

namespace platform {

// How wide a table's handles are. Window and menu handles fit in 32 bits, as on the 64-bit
// platform (where 32-bit programs share them, and a menu handle serves as an item id).
enum class HandleWidth { kPointer, k32 };

// The kind of object a handle names. Its value is put in the top bits of every handle, so
// handles of different kinds never coincide (a window handle passed where a pen is expected,
// or a pen where a memory block is, is refused).
enum class HandleKind : std::uint8_t {
  DeviceContext = 0x44,
  WinEventHook = 0x45,
  GdiObject = 0x47,
  Hook = 0x48,
  Icon = 0x49,
  GlobalMemory = 0x4B,
  Menu = 0x4D,
  Resource = 0x52,
  Window = 0x57,
};

inline constexpr HandleKind kHandleKinds[] = {
    HandleKind::DeviceContext, HandleKind::WinEventHook, HandleKind::GdiObject, HandleKind::Hook,   HandleKind::Icon,
    HandleKind::GlobalMemory,  HandleKind::Menu,         HandleKind::Resource,  HandleKind::Window,
};

consteval bool HandleKindsAreDistinct() {
  for (std::size_t i = 0; i < std::size(kHandleKinds); ++i)
    for (std::size_t j = i + 1; j < std::size(kHandleKinds); ++j)
      if (kHandleKinds[i] == kHandleKinds[j]) return false;
  return true;
}
static_assert(HandleKindsAreDistinct(), "two handle kinds share a tag");
static_assert(std::all_of(std::begin(kHandleKinds), std::end(kHandleKinds),
                          [](HandleKind kind) { return static_cast<std::uint8_t>(kind) < 0x80; }),
              "a kind's tag keeps a 32-bit handle positive");

template <typename T>
class HandleTable {
 public:
  // A 32-bit table's kind is below 0x80 (as every kind is), so its handles stay positive as
  // 32-bit integers.
  explicit HandleTable(HandleKind kind, HandleWidth width = HandleWidth::kPointer)
      : m_tag(static_cast<std::uint8_t>(kind)), m_layout(width == HandleWidth::k32 ? kLayout32 : kLayoutPointer) {}

  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  // The new object's handle; 0 (and the object dropped) when every handle is in use.
  std::uintptr_t insert(std::unique_ptr<T> object) {
    std::uint32_t index;
    if (!m_free.empty() && (m_free.size() > kMinFree || m_slots.size() >= maxSlots())) {
      index = m_free.front();
      m_free.pop_front();
    } else if (m_slots.size() < maxSlots()) {
      index = static_cast<std::uint32_t>(m_slots.size());
      m_slots.emplace_back();
    } else {
      return 0;
    }
    Slot& slot = m_slots[index];
    PLATFORM_ASSERT(!slot.object, "a free slot holds no object");
    slot.object = std::move(object);
    return encode(index, slot.generation);
  }

  // The object for a handle, or null when the handle is not (or no longer) in this table.
  T* get(std::uintptr_t handle) const {
    const Slot* slot = find(handle);
    return slot ? slot->object.get() : nullptr;
  }

  // Takes the object out of the table; the handle is dead from then on.
  std::unique_ptr<T> remove(std::uintptr_t handle) {
    Slot* slot = const_cast<Slot*>(find(handle));
    if (!slot) return nullptr;
    std::unique_ptr<T> object = std::move(slot->object);
    slot->generation = (slot->generation + 1) & generationMask();
    if (slot->generation == 0) slot->generation = 1;
    m_free.push_back(static_cast<std::uint32_t>(slot - m_slots.data()));
    return object;
  }

  std::size_t size() const { return m_slots.size() - m_free.size(); }

  template <typename F>
  void forEach(F&& f) const {
    for (std::size_t i = 0; i < m_slots.size(); ++i)
      if (m_slots[i].object) f(encode(static_cast<std::uint32_t>(i), m_slots[i].generation), *m_slots[i].object);
  }

 private:
  struct Layout {
    std::uint32_t indexBits, generationBits, tagShift;
  };
  static constexpr Layout kLayoutPointer{24, 20, 48};
  static constexpr Layout kLayout32{13, 9, 24};
  static constexpr std::size_t kMinFree = 64;

  std::size_t maxSlots() const { return std::size_t{1} << m_layout.indexBits; }
  std::uint32_t generationMask() const { return (1u << m_layout.generationBits) - 1; }

  struct Slot {
    std::unique_ptr<T> object;
    std::uint32_t generation = 1;
  };

  std::uintptr_t encode(std::uint32_t index, std::uint32_t generation) const {
    // Bit 1 is always set so that no handle is null or looks like a small integer constant.
    return (static_cast<std::uintptr_t>(m_tag) << m_layout.tagShift) |
           (static_cast<std::uintptr_t>(generation) << (m_layout.indexBits + 2)) |
           (static_cast<std::uintptr_t>(index) << 2) | 2u;
  }

  const Slot* find(std::uintptr_t handle) const {
    if ((handle & 3u) != 2u || (handle >> m_layout.tagShift) != m_tag) return nullptr;
    std::uint32_t index = static_cast<std::uint32_t>((handle >> 2) & ((1u << m_layout.indexBits) - 1));
    std::uint32_t generation = static_cast<std::uint32_t>((handle >> (m_layout.indexBits + 2)) & generationMask());
    if (index >= m_slots.size()) return nullptr;
    const Slot& slot = m_slots[index];
    if (slot.generation != generation || !slot.object) return nullptr;
    return &slot;
  }

  std::uint8_t m_tag;
  Layout m_layout;
  std::vector<Slot> m_slots;
  std::deque<std::uint32_t> m_free;
};

}  // namespace platform
