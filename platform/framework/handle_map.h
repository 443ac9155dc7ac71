// The framework's handle maps: for windows, device contexts and drawing objects, which
// object of the class library stands for a handle. Permanent entries are the objects that
// the program made and attached; temporary ones are made by FromHandle for handles nobody
// attached, live until the pump goes idle, and never own their handle.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::framework {

// How many framework window procedures are running, outermost first (0 outside any
// message). Temporary objects remember the lowest level that was handed them.
inline int g_messageDepth = 0;
inline int MessageDepth() { return g_messageDepth; }

class MessageDepthScope {
 public:
  MessageDepthScope() { ++g_messageDepth; }
  ~MessageDepthScope() { --g_messageDepth; }
  MessageDepthScope(const MessageDepthScope&) = delete;
  MessageDepthScope& operator=(const MessageDepthScope&) = delete;
};

class HandleMapBase {
 public:
  HandleMapBase();
  virtual ~HandleMapBase();
  HandleMapBase(const HandleMapBase&) = delete;
  HandleMapBase& operator=(const HandleMapBase&) = delete;

  // Deletes the temporaries that no running handler can hold: all of them at depth 0, else
  // those handed out only at deeper levels than `depth`.
  virtual void DeleteTemporaries(int depth) = 0;
  // Runs DeleteTemporaries on every map.
  static void DeleteAllTemporaries(int depth);
};

template <typename Object>
class HandleMap final : public HandleMapBase {
 public:
  // Stores a handle in an object (null clears it, so that the object's destructor leaves the
  // handle alone).
  using SetHandleFn = void (*)(Object& object, void* handle);

  explicit HandleMap(SetHandleFn setHandle) : m_setHandle(setHandle) {}
  ~HandleMap() override {
    for (auto& [key, temp] : m_temporary) m_setHandle(*temp.object, nullptr);
  }

  Object* LookupPermanent(const void* handle) const {
    Object* const* cached = FindCached(handle);
    return cached ? *cached : LookupUncached(handle);
  }
  // The answer of a recent lookup of the handle (a null object when it has none), or null
  // when the handle was not looked up recently. Every message looks its window up, usually
  // one of a few windows again and again.
  Object* const* FindCached(const void* handle) const {
    const Cached& cached = m_cache[CacheSlot(handle)];
    return cached.handle == handle ? &cached.object : nullptr;
  }
  // False when the handle has a permanent object already.
  bool SetPermanent(const void* handle, Object* object) {
    ForgetCached();
    return m_permanent.emplace(handle, object).second;
  }
  // Makes the object the handle's permanent one even if another object had it (drawing
  // objects such as stock brushes may be attached to several objects).
  void AssignPermanent(const void* handle, Object* object) {
    ForgetCached();
    m_permanent[handle] = object;
  }
  // Removes the entry when it names this object.
  void RemovePermanent(const void* handle, const Object* object) {
    ForgetCached();
    auto it = m_permanent.find(handle);
    if (it != m_permanent.end() && it->second == object) m_permanent.erase(it);
  }

  // The permanent object when it is a T, else the temporary T for the handle (made now if
  // needed); null for a null handle.
  template <typename T>
  T* FromHandle(void* handle) {
    if (!handle) return nullptr;
    if (T* object = dynamic_cast<T*>(LookupPermanent(handle))) return object;
    int depth = MessageDepth();
    auto key = std::make_pair(static_cast<const void*>(handle), std::type_index(typeid(T)));
    auto it = m_temporary.find(key);
    if (it == m_temporary.end()) {
      auto object = std::make_unique<T>();
      m_setHandle(*object, handle);
      it = m_temporary.emplace(key, Temporary{std::move(object), depth}).first;
    } else if (depth < it->second.depth) {
      it->second.depth = depth;
    }
    return static_cast<T*>(it->second.object.get());
  }

  void DeleteTemporaries(int depth) override {
    std::vector<std::unique_ptr<Object>> doomed;
    for (auto it = m_temporary.begin(); it != m_temporary.end();) {
      if (depth == 0 || it->second.depth > depth) {
        doomed.push_back(std::move(it->second.object));
        it = m_temporary.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& object : doomed) m_setHandle(*object, nullptr);
  }

  std::size_t TemporaryCount() const { return m_temporary.size(); }

 private:
  struct Temporary {
    std::unique_ptr<Object> object;
    int depth;  // the lowest message depth at which it was handed out
  };

  [[gnu::noinline]] Object* LookupUncached(const void* handle) const {
    auto it = m_permanent.find(handle);
    Object* object = it == m_permanent.end() ? nullptr : it->second;
    m_cache[CacheSlot(handle)] = Cached{handle, object};
    return object;
  }

  // Recent permanent lookups, found or not; cleared whenever the permanent entries change. An
  // empty slot answers the null handle, which never has an object.
  struct Cached {
    const void* handle = nullptr;
    Object* object = nullptr;
  };
  static constexpr std::size_t kCacheSlots = 8;
  static std::size_t CacheSlot(const void* handle) {
    auto bits = reinterpret_cast<std::uintptr_t>(handle);
    // A handle's bits above the lowest two are its table index: handles made one after
    // another fall in different slots.
    return (bits >> 2) % kCacheSlots;
  }
  void ForgetCached() { m_cache.fill(Cached{}); }

  SetHandleFn m_setHandle;
  std::unordered_map<const void*, Object*> m_permanent;
  mutable std::array<Cached, kCacheSlots> m_cache;
  std::map<std::pair<const void*, std::type_index>, Temporary> m_temporary;
};

}  // namespace platform::framework

class CWnd;
class CDC;
class CGdiObject;

namespace platform::framework {

// The window map is made on first use and never destroyed; reached inline with one load and
// a test, as every message looks its window up in it.
extern HandleMap<CWnd>* g_windowMap;
[[gnu::noinline]] HandleMap<CWnd>& CreateWindowMap();
inline HandleMap<CWnd>& WindowMap() { return g_windowMap ? *g_windowMap : CreateWindowMap(); }
HandleMap<CDC>& DCMap();
HandleMap<CGdiObject>& GdiObjectMap();

}  // namespace platform::framework
