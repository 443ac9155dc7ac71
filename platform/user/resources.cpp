// The resource registry of the program: icons, dialog templates and version blocks by type
// and id, FindResource/LoadResource/LockResource/SizeofResource over it, and LoadIcon.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/api.h"
#include "platform/base/handle_table.h"
#include "platform/user/resources_internal.h"

namespace platform {
namespace {

// One registered resource. Exactly one of the payloads is used, by type.
struct Resource {
  WORD type = 0;
  std::vector<BYTE> bytes;                 // RT_GROUP_ICON directory, RT_VERSION block
  std::unique_ptr<DialogTemplate> dialog;  // RT_DIALOG
  std::vector<gdi::IconImage> images;      // RT_GROUP_ICON images
  HICON icon = nullptr;                    // RT_GROUP_ICON: created by the first LoadIcon

  // The address that LoadResource hands out and byData is keyed by. It must not move once stored:
  // the template and the byte vector's buffer are on the heap, and nothing here changes them after
  // registration.
  const void* data() const { return dialog ? static_cast<const void*>(dialog.get()) : bytes.data(); }
  // For a dialog this is the size of the C++ object alone, without the storage its members own
  // elsewhere.
  DWORD size() const { return dialog ? sizeof(DialogTemplate) : static_cast<DWORD>(bytes.size()); }
};

struct Registry {
  HandleTable<Resource> table{HandleKind::Resource};                // every resource ever registered
  std::map<std::pair<WORD, WORD>, std::uintptr_t> byName;           // (type, id) -> the current one
  std::map<std::pair<WORD, std::string>, std::uintptr_t> byString;  // (type, upper-case name) -> the current one
  std::unordered_map<const void*, std::uintptr_t> byData;           // locked data -> its resource
  std::map<WORD, HICON> stockIcons;                                 // IDI_* by id, made on first use
};

// Built on the first call, so a registration made during static initialisation finds the maps
// ready whatever order the source files are initialised in.
Registry& Reg() {
  static Registry registry;
  return registry;
}

// Takes ownership and returns the table's handle. `raw` is needed because `resource` is empty
// after the move. An empty payload gets no byData entry, as its data pointer may be null and
// identifies nothing.
std::uintptr_t Store(WORD type, std::unique_ptr<Resource> resource) {
  Registry& reg = Reg();
  resource->type = type;
  Resource* raw = resource.get();
  std::uintptr_t handle = reg.table.insert(std::move(resource));
  if (raw->size() > 0) reg.byData[raw->data()] = handle;
  return handle;
}

// Registering an id again only redirects byName to the new handle. The old resource stays in the
// table and in byData, which is what keeps its handle, data and icon usable.
void Add(WORD type, WORD id, std::unique_ptr<Resource> resource) {
  Reg().byName[{type, id}] = Store(type, std::move(resource));
}

// Resource names match whatever their case.
std::string UpperName(LPCTSTR name) {
  std::string upper(name);
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  return upper;
}

// A numeric name joins the ids, so a dialog registered as "#123" is found by MAKEINTRESOURCE(123)
// too. A null or empty name registers nothing, and the resource is freed on return.
void AddNamed(WORD type, LPCTSTR name, std::unique_ptr<Resource> resource) {
  WORD id = 0;
  if (ResourceIdFromName(name, &id)) {
    Add(type, id, std::move(resource));
    return;
  }
  if (!name || !*name) return;
  Reg().byString[{type, UpperName(name)}] = Store(type, std::move(resource));
}

Resource* FromHandle(HRSRC h) { return Reg().table.get(reinterpret_cast<std::uintptr_t>(h)); }

// Low byte first, whatever the host's byte order: 0x1234 is stored as 0x34, 0x12.
void PutWord(std::vector<BYTE>& out, WORD w) {
  out.push_back(static_cast<BYTE>(w & 0xff));
  out.push_back(static_cast<BYTE>(w >> 8));
}
void PutDword(std::vector<BYTE>& out, DWORD d) {
  PutWord(out, static_cast<WORD>(d & 0xffff));
  PutWord(out, static_cast<WORD>(d >> 16));
}

// The GRPICONDIR of an icon resource: a header and one 14-byte entry per image, whose
// nId is the image's position + 1.
std::vector<BYTE> IconDirectory(const std::vector<gdi::IconImage>& images) {
  std::vector<BYTE> dir;
  PutWord(dir, 0);
  PutWord(dir, 1);
  PutWord(dir, static_cast<WORD>(images.size()));
  WORD n = 0;
  for (const gdi::IconImage& image : images) {
    // The entry has one byte for each dimension, so 256 and above is written as 0, which the icon
    // format reads as 256.
    dir.push_back(static_cast<BYTE>(image.width >= 256 ? 0 : image.width));
    dir.push_back(static_cast<BYTE>(image.height >= 256 ? 0 : image.height));
    dir.push_back(0);
    dir.push_back(0);
    PutWord(dir, 1);
    PutWord(dir, 32);
    // Four bytes for each argb element: an image of 1024 elements counts as 4096 bytes.
    PutDword(dir, static_cast<DWORD>(image.argb.size() * 4));
    PutWord(dir, ++n);
  }
  return dir;
}

}  // namespace

// Returns true when the name is really a number, and only then writes *id. The pointer test must
// come before any character is read, since a MAKEINTRESOURCE value is a small integer and not an
// address.
bool ResourceIdFromName(LPCTSTR name, WORD* id) {
  if (name == nullptr) return false;
  if (IS_INTRESOURCE(name)) {
    *id = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    return true;
  }
  if (name[0] != '#' || name[1] == '\0') return false;
  unsigned value = 0;
  for (const char* p = name + 1; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + static_cast<unsigned>(*p - '0');
    // Checked after each digit, so `value` never passes 655359 and cannot wrap. "#65535" is an id;
    // "#65536", like "#12a", is left to be treated as an ordinary name.
    if (value > 0xffff) return false;
  }
  *id = static_cast<WORD>(value);
  return true;
}

void RegisterIconResource(UINT id, std::vector<gdi::IconImage> images) {
  auto r = std::make_unique<Resource>();
  // The directory is made before the move, which leaves `images` empty.
  r->bytes = IconDirectory(images);
  r->images = std::move(images);
  Add(LOWORD(reinterpret_cast<ULONG_PTR>(RT_GROUP_ICON)), static_cast<WORD>(id), std::move(r));
}

void RegisterDialogResource(UINT id, DialogTemplate dialogTemplate) {
  auto r = std::make_unique<Resource>();
  r->dialog = std::make_unique<DialogTemplate>(std::move(dialogTemplate));
  Add(LOWORD(reinterpret_cast<ULONG_PTR>(RT_DIALOG)), static_cast<WORD>(id), std::move(r));
}

void RegisterDialogResource(LPCTSTR name, DialogTemplate dialogTemplate) {
  auto r = std::make_unique<Resource>();
  r->dialog = std::make_unique<DialogTemplate>(std::move(dialogTemplate));
  AddNamed(LOWORD(reinterpret_cast<ULONG_PTR>(RT_DIALOG)), name, std::move(r));
}

void RegisterVersionResource(UINT id, std::vector<BYTE> block) {
  auto r = std::make_unique<Resource>();
  r->bytes = std::move(block);
  Add(LOWORD(reinterpret_cast<ULONG_PTR>(RT_VERSION)), static_cast<WORD>(id), std::move(r));
}

void RegisterVersionResource(UINT id, const VersionResource& version) {
  RegisterVersionResource(id, BuildVersionBlock(version));
}

DialogItemTemplate ControlItem(const char* className, int id, const char* text, short x, short y, short cx, short cy,
                               DWORD style) {
  DialogItemTemplate item;
  item.className = className;
  item.id = id;
  item.text = text;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  item.style = WS_CHILD | WS_VISIBLE | style;
  return item;
}

}  // namespace platform

using platform::Reg;

// The module is ignored. A numeric name is looked up in byName, any other in byString under its
// upper-case form, mirroring how AddNamed files them.
HRSRC FindResource(HMODULE, LPCTSTR lpName, LPCTSTR lpType) {
  WORD id = 0;
  WORD type = 0;
  if (!lpName || !platform::ResourceIdFromName(lpType, &type)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const platform::Registry& reg = Reg();
  if (platform::ResourceIdFromName(lpName, &id)) {
    auto it = reg.byName.find({type, id});
    if (it != reg.byName.end()) return reinterpret_cast<HRSRC>(it->second);
  } else {
    auto it = reg.byString.find({type, platform::UpperName(lpName)});
    if (it != reg.byString.end()) return reinterpret_cast<HRSRC>(it->second);
  }
  // No resource of that type at all, or none of that name.
  auto ofType = reg.byName.lower_bound({type, 0});
  auto namedOfType = reg.byString.lower_bound({type, std::string()});
  bool typeKnown = (ofType != reg.byName.end() && ofType->first.first == type) ||
                   (namedOfType != reg.byString.end() && namedOfType->first.first == type);
  SetLastError(typeKnown ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

// The HGLOBAL is the payload's own address, not a copy, and remains the registry's property. An
// unknown handle or an empty payload gives null.
HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
  platform::Resource* r = platform::FromHandle(hResInfo);
  if (!r || r->size() == 0) return nullptr;
  return const_cast<void*>(r->data());
}

LPVOID LockResource(HGLOBAL hResData) {
  // Accepts only addresses that Store recorded, so a pointer from elsewhere gives null instead of
  // being passed back.
  if (!hResData || !Reg().byData.count(hResData)) return nullptr;
  return hResData;
}

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
  platform::Resource* r = platform::FromHandle(hResInfo);
  return r ? r->size() : 0;
}

// Resources live as long as the program; freeing is a no-op, as on the 32-bit platform.
BOOL FreeResource(HGLOBAL) { return FALSE; }

// Icons are registered by number only, so a plain name gives null at once. Both paths below create
// an icon on first use and return the same handle afterwards, which is why callers must not
// destroy it.
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName) {
  WORD id = 0;
  if (!platform::ResourceIdFromName(lpIconName, &id)) return nullptr;
  if (hInstance == nullptr) {
    auto& stock = Reg().stockIcons;
    auto it = stock.find(id);
    if (it != stock.end()) return it->second;
    std::vector<platform::gdi::IconImage> images = platform::StockIconImages(id);
    // An id without a stock image is not cached, so stockIcons gets no entry for it.
    if (images.empty()) return nullptr;
    HICON icon = platform::gdi::CreateIconFromImages(images);
    stock[id] = icon;
    return icon;
  }
  HRSRC h = FindResource(hInstance, lpIconName, RT_GROUP_ICON);
  platform::Resource* r = platform::FromHandle(h);
  if (!r) return nullptr;
  // The icon is kept in the resource, not under its id: after the id is registered again, the new
  // resource makes its own icon and the handle given out earlier stays with the old one.
  if (!r->icon) r->icon = platform::gdi::CreateIconFromImages(r->images);
  return r->icon;
}
