// The program's resources: icons, dialog templates and the version block, compiled into the
// program and registered at start-up, with the API that finds and loads them. (The string
// table is in platform/base/string_resources.h.)
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/gdi/surface_dc.h"
#include "platform/user/dialog_api.h"
#include "platform/user/user_api.h"

// Stock icons (LoadIcon with a null instance).
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDI_WINLOGO MAKEINTRESOURCE(32517)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// The version block's fixed part.
struct VS_FIXEDFILEINFO {
  DWORD dwSignature;  // 0xFEEF04BD
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};
#define VS_FFI_SIGNATURE 0xFEEF04BDL
#define VS_FFI_STRUCVERSION 0x00010000L
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VS_FF_DEBUG 0x00000001L
#define VOS_NT_WINDOWS32 0x00040004L
#define VOS__WINDOWS32 0x00000004L
#define VFT_UNKNOWN 0x00000000L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L
#define VFT2_UNKNOWN 0x00000000L

// Finding and loading. The module handle may be null or any module of the process: there
// is one resource set. Names are MAKEINTRESOURCE ids, "#123" strings or names, which match
// in any case. For RT_DIALOG the
// locked data is the registered DialogTemplate (use it as LPCDLGTEMPLATE); for RT_GROUP_ICON
// an icon directory (GRPICONDIR); for RT_VERSION the VS_VERSIONINFO block.
HRSRC FindResource(HMODULE hModule, LPCTSTR lpName, LPCTSTR lpType);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);

// The icon resource's 32x32 image (the icon's images are all kept; DrawIconEx picks by size).
// With a null instance, the stock icons IDI_*. The icon is shared: it lives as long as the
// program and must not be destroyed.
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);

namespace platform {

// A version block, built into the platform's VS_VERSIONINFO layout.
struct VersionResource {
  WORD fileVersion[4] = {0, 0, 0, 0};
  WORD productVersion[4] = {0, 0, 0, 0};
  DWORD fileFlags = 0;
  DWORD fileOS = VOS__WINDOWS32;
  DWORD fileType = VFT_APP;
  WORD language = 0x0409;  // the string table's language and code page ("040904B0")
  WORD codePage = 1200;
  std::vector<std::pair<std::string, std::string>> strings;  // "FileVersion", "1, 0, 0, 1", ...
};

// Registering an id again replaces the resource; what was handed out for the old one stays
// valid.
void RegisterIconResource(UINT id, std::vector<gdi::IconImage> images);
void RegisterDialogResource(UINT id, DialogTemplate dialogTemplate);
// A template found by its name (in any case), or by number for a MAKEINTRESOURCE or "#123".
void RegisterDialogResource(LPCTSTR name, DialogTemplate dialogTemplate);
// A visible child control of a dialog template, as a resource script's control line gives
// it: the class, the id, the text, the rectangle in dialog units and the style besides
// WS_CHILD | WS_VISIBLE.
DialogItemTemplate ControlItem(const char* className, int id, const char* text, short x, short y, short cx, short cy,
                               DWORD style);
void RegisterVersionResource(UINT id, std::vector<BYTE> block);
void RegisterVersionResource(UINT id, const VersionResource& version);

}  // namespace platform

// Reads a value of a VS_VERSIONINFO block: "\\" gives the VS_FIXEDFILEINFO,
// "\\VarFileInfo\\Translation" the language and code page words, and
// "\\StringFileInfo\\040904B0\\FileVersion" a string (as UTF-8; the length counts its
// bytes with the null). FALSE when the block has no such value.
BOOL VerQueryValue(LPCVOID pBlock, LPCTSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen);
