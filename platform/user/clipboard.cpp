// The clipboard, text only, kept by the display (the host's clipboard on a real display),
// and the global memory blocks that carry data to it.
#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/base/handle_table.h"
#include "platform/display/display.h"
#include "platform/user/window.h"

namespace {

constexpr std::size_t kMaxBlock = std::size_t{1} << 30;  // larger requests fail as out of memory

struct GlobalBlock {
  std::vector<char> bytes;  // the memory; never empty, so a lock always has an address
  std::size_t size = 0;     // the size asked for
  int locks = 0;            // GlobalLock calls not yet balanced by GlobalUnlock
};

platform::HandleTable<GlobalBlock>& Blocks() {
  static auto* table = new platform::HandleTable<GlobalBlock>(platform::HandleKind::GlobalMemory);
  return *table;
}

GlobalBlock* BlockOf(HGLOBAL h) { return Blocks().get(reinterpret_cast<std::uintptr_t>(h)); }

platform::user::ClipboardState& TheClipboard() { return platform::user::S().clipboard; }

bool IsTextFormat(UINT format) { return format == CF_TEXT || format == CF_UNICODETEXT; }

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, std::size_t dwBytes) {
  (void)uFlags;  // blocks are always zero-filled, moveable or not
  if (dwBytes > kMaxBlock) return nullptr;
  auto block = std::make_unique<GlobalBlock>();
  try {
    block->bytes.assign(std::max<std::size_t>(dwBytes, 1), 0);
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const std::length_error&) {
    return nullptr;
  }
  block->size = dwBytes;
  return reinterpret_cast<HGLOBAL>(Blocks().insert(std::move(block)));
}

LPVOID GlobalLock(HGLOBAL hMem) {
  platform::user::ClipboardState& cb = TheClipboard();
  // What GetClipboardData returned is a string already; locking it gives it back.
  for (std::string& text : cb.handedOut)
    if (hMem == static_cast<HGLOBAL>(text.data())) return hMem;
  GlobalBlock* block = BlockOf(hMem);
  if (!block) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  GlobalBlock* block = BlockOf(hMem);
  if (!block || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  // Success is a null result; a handle that names no block comes back.
  if (!Blocks().remove(reinterpret_cast<std::uintptr_t>(hMem))) return hMem;
  return nullptr;
}

BOOL OpenClipboard(HWND hWndNewOwner) {
  platform::user::ClipboardState& cb = TheClipboard();
  if (hWndNewOwner && !IsWindow(hWndNewOwner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (cb.open) return cb.opener == hWndNewOwner;
  cb.open = true;
  cb.opener = hWndNewOwner;
  return TRUE;
}

BOOL CloseClipboard() {
  platform::user::ClipboardState& cb = TheClipboard();
  if (!cb.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  cb.open = false;
  cb.opener = nullptr;
  cb.handedOut.clear();
  return TRUE;
}

BOOL EmptyClipboard() {
  platform::user::ClipboardState& cb = TheClipboard();
  if (!cb.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return FALSE;
  }
  platform::display::Current().setClipboardText({});
  return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  return IsTextFormat(format) && !platform::display::Current().clipboardText().empty();
}

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
  platform::user::ClipboardState& cb = TheClipboard();
  if (!cb.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (!IsTextFormat(uFormat)) return nullptr;
  GlobalBlock* block = BlockOf(hMem);
  if (!block) return nullptr;
  // The text ends at the first null byte or at the end of the block.
  const char* data = block->bytes.data();
  const std::size_t length = strnlen(data, block->size);
  platform::display::Current().setClipboardText(std::string_view(data, length));
  // The block now belongs to the clipboard, which has taken a copy of its text.
  GlobalFree(hMem);
  return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
  platform::user::ClipboardState& cb = TheClipboard();
  if (!cb.open) {
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return nullptr;
  }
  if (!IsTextFormat(uFormat)) return nullptr;
  std::string text = platform::display::Current().clipboardText();
  if (text.empty()) return nullptr;
  cb.handedOut.push_back(std::move(text));
  return static_cast<HANDLE>(cb.handedOut.back().data());
}
