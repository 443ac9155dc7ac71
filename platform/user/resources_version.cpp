// Version blocks: building the VS_VERSIONINFO layout (nodes of length, value length, type,
// a UTF-16 key and a value, each aligned to 32 bits) and reading values back.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "platform/base/unicode.h"
#include "platform/user/resources_internal.h"

namespace platform {
namespace {

// Writes a version resource as one binary block and looks values up in such a block by path. For
// writing, BuildVersionBlock assembles a tree of Node and Write serialises it depth first. For
// reading, VerQueryValue goes down one path step at a time, using Parse to check and locate each
// node it visits. Both directions count alignment from the start of the block, so their padding
// agrees. Text is UTF-8 in the program and UTF-16 in the block, and text handed to callers stays
// in a static map.
std::u16string Utf16(std::string_view s) {
  std::u16string out;
  for (char32_t cp : unicode::Decode(s)) {
    if (cp >= 0x10000) {
      // Code points beyond 16 bits become a surrogate pair: U+1F600 leaves 0xF600, which gives
      // 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// A lone surrogate reads as U+FFFD.
std::string Utf8(const char16_t* s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    unicode::AppendUtf8(out, cp);
  }
  return out;
}

struct Node {
  std::string key;
  // The defaults, text with length 0, suit nodes that exist just to hold children.
  WORD type = 1;  // 1 text, 0 binary
  std::vector<BYTE> value;
  WORD valueLength = 0;  // in characters for text values, in bytes for binary ones
  std::vector<Node> children;
};

void Align(std::vector<BYTE>& out) {
  while (out.size() % 4) out.push_back(0);
}

// Overwrites two bytes that must already exist, low byte first; it does not grow the buffer.
void PutWordAt(std::vector<BYTE>& out, std::size_t at, WORD w) {
  out[at] = static_cast<BYTE>(w & 0xff);
  out[at + 1] = static_cast<BYTE>(w >> 8);
}

void AppendUtf16(std::vector<BYTE>& out, const std::u16string& s) {
  for (char16_t c : s) {
    out.push_back(static_cast<BYTE>(c & 0xff));
    out.push_back(static_cast<BYTE>(c >> 8));
  }
  out.push_back(0);
  out.push_back(0);
}

// The padding before a node counts towards its parent's length, not its own. The length is patched
// in last because it covers the children, whose size is known once they are written.
void Write(const Node& node, std::vector<BYTE>& out) {
  Align(out);
  std::size_t start = out.size();
  out.resize(start + 6, 0);
  PutWordAt(out, start + 2, node.valueLength);
  PutWordAt(out, start + 4, node.type);
  AppendUtf16(out, Utf16(node.key));
  Align(out);
  out.insert(out.end(), node.value.begin(), node.value.end());
  for (const Node& child : node.children) Write(child, out);
  PutWordAt(out, start, static_cast<WORD>(out.size() - start));
}

Node Text(const std::string& key, const std::string& value) {
  Node n;
  n.key = key;
  std::u16string v = Utf16(value);
  // Counts UTF-16 units with the terminator: "1.0" gives 4, while the value holds 8 bytes.
  n.valueLength = static_cast<WORD>(v.size() + 1);
  AppendUtf16(n.value, v);
  return n;
}

DWORD Pack(WORD high, WORD low) { return (static_cast<DWORD>(high) << 16) | low; }

// A node read from a block: where its value and children are.
struct Parsed {
  // Borrowed from the caller; the offsets below count from here, not from the node.
  const BYTE* base = nullptr;
  std::size_t begin = 0, end = 0;  // the node
  WORD valueLength = 0;
  WORD type = 0;
  std::string key;
  std::size_t value = 0;     // offset of the value
  std::size_t children = 0;  // offset of the first child
};

WORD WordAt(const BYTE* p, std::size_t at) { return static_cast<WORD>(p[at] | (p[at + 1] << 8)); }

// Fills *out for the node at the given offset, or returns false if its header, key or value would
// run past its own end or the limit. On false, *out may be partly filled.
bool Parse(const BYTE* base, std::size_t at, std::size_t limit, Parsed* out) {
  if (at + 6 > limit) return false;
  WORD length = WordAt(base, at);
  // A node is at least its 6-byte header. This also guarantees that a walk over siblings moves
  // forward.
  if (length < 6 || at + length > limit) return false;
  out->base = base;
  out->begin = at;
  out->end = at + length;
  out->valueLength = WordAt(base, at + 2);
  out->type = WordAt(base, at + 4);
  std::size_t p = at + 6;
  std::u16string key;
  while (p + 2 <= out->end && WordAt(base, p) != 0) {
    key.push_back(static_cast<char16_t>(WordAt(base, p)));
    p += 2;
  }
  if (p + 2 > out->end) return false;
  p += 2;
  out->key = Utf8(key.data(), key.size());
  // The value starts on the next 32-bit boundary: a node at 0 with an 11-character key ends its
  // key at 6 + 22 + 2 = 30, so the value is at 32.
  p = (p + 3) & ~std::size_t{3};
  out->value = p;
  std::size_t valueBytes = out->type == 1 ? out->valueLength * 2u : out->valueLength;
  if (p + valueBytes > out->end) return false;
  // May lie past the end when there are no children; the loop in VerQueryValue then does not run.
  out->children = (p + valueBytes + 3) & ~std::size_t{3};
  return true;
}

// Ignores case for ASCII letters; other bytes must match exactly.
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::vector<BYTE> BuildVersionBlock(const VersionResource& v) {
  VS_FIXEDFILEINFO fixed{};
  fixed.dwSignature = VS_FFI_SIGNATURE;
  fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
  fixed.dwFileVersionMS = Pack(v.fileVersion[0], v.fileVersion[1]);
  fixed.dwFileVersionLS = Pack(v.fileVersion[2], v.fileVersion[3]);
  fixed.dwProductVersionMS = Pack(v.productVersion[0], v.productVersion[1]);
  fixed.dwProductVersionLS = Pack(v.productVersion[2], v.productVersion[3]);
  fixed.dwFileFlagsMask = VS_FFI_FILEFLAGSMASK;
  fixed.dwFileFlags = v.fileFlags;
  fixed.dwFileOS = v.fileOS;
  fixed.dwFileType = v.fileType;

  Node root;
  root.key = "VS_VERSION_INFO";
  root.type = 0;
  root.valueLength = sizeof(fixed);
  root.value.resize(sizeof(fixed));
  std::memcpy(root.value.data(), &fixed, sizeof(fixed));

  // Eight hex digits and the terminator: language 0x0409 with code page 0x04B0 gives "040904B0".
  char lang[9];
  std::snprintf(lang, sizeof lang, "%04X%04X", v.language, v.codePage);
  Node table;
  table.key = lang;
  for (const auto& [key, value] : v.strings) table.children.push_back(Text(key, value));
  Node stringInfo;
  stringInfo.key = "StringFileInfo";
  // Children are completed before they are moved into their parent, since the local is spent
  // afterwards.
  stringInfo.children.push_back(std::move(table));

  Node translation;
  translation.key = "Translation";
  translation.type = 0;
  translation.valueLength = 4;
  // The language is the low word, so on a little-endian machine it comes first in the block,
  // followed by the code page.
  DWORD t = Pack(v.codePage, v.language);
  translation.value.resize(4);
  std::memcpy(translation.value.data(), &t, 4);
  Node varInfo;
  varInfo.key = "VarFileInfo";
  varInfo.children.push_back(std::move(translation));

  root.children.push_back(std::move(stringInfo));
  root.children.push_back(std::move(varInfo));
  std::vector<BYTE> out;
  Write(root, out);
  return out;
}

}  // namespace platform

BOOL VerQueryValue(LPCVOID pBlock, LPCTSTR lpSubBlock, LPVOID* lplpBuffer, UINT* puLen) {
  using platform::Parsed;
  if (!pBlock || !lpSubBlock || !lplpBuffer || !puLen) return FALSE;
  const BYTE* base = static_cast<const BYTE*>(pBlock);
  // The caller passes no size, so the root's own length word sets the limit.
  std::size_t limit = platform::WordAt(base, 0);
  Parsed node;
  if (!platform::Parse(base, 0, limit, &node)) return FALSE;

  std::string_view path = lpSubBlock;
  while (!path.empty()) {
    // Leading and repeated separators are skipped, so "\" or an empty path stays on the root and
    // yields the fixed file information.
    if (path.front() == '\\') {
      path.remove_prefix(1);
      continue;
    }
    std::size_t cut = path.find('\\');
    std::string_view key = path.substr(0, cut);
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut);
    bool found = false;
    for (std::size_t at = node.children; at < node.end;) {
      Parsed child;
      // A malformed sibling ahead of the match fails the whole query.
      if (!platform::Parse(base, at, node.end, &child)) return FALSE;
      if (platform::SameKey(child.key, key)) {
        node = child;
        found = true;
        break;
      }
      at = (child.end + 3) & ~std::size_t{3};
    }
    if (!found) return FALSE;
  }
  // Pure container nodes are found but have no value to return.
  if (node.valueLength == 0) return FALSE;
  if (node.type == 1) {
    // Text values are UTF-16 in the block; callers get UTF-8, kept for the program's life.
    static std::map<std::pair<const void*, std::size_t>, std::string> converted;
    // Keyed by block address and value offset, so a repeated query returns the same pointer. Map
    // entries do not move when others are added, so earlier pointers stay valid.
    auto [it, added] = converted.try_emplace({pBlock, node.value});
    if (added) {
      std::u16string text;
      // Stops one unit short to leave out the stored terminator; the length reported below counts
      // UTF-8 bytes and adds one for its own.
      for (std::size_t i = 0; i + 1 < node.valueLength; ++i)
        text.push_back(static_cast<char16_t>(platform::WordAt(base, node.value + 2 * i)));
      it->second = platform::Utf8(text.data(), text.size());
    }
    *lplpBuffer = const_cast<char*>(it->second.c_str());
    *puLen = static_cast<UINT>(it->second.size() + 1);
    return TRUE;
  }
  *lplpBuffer = const_cast<BYTE*>(base + node.value);
  *puLen = node.valueLength;
  // A binary value points into the caller's block and lives only as long as that block.
  return TRUE;
}
