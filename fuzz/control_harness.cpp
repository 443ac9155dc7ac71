#include "fuzz/control_harness.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "platform/display/headless/headless_display.h"
#include "platform/user/pending_messages.h"

namespace fuzz {
namespace {

constexpr std::size_t kMaxControls = 6;  // live controls at a time
constexpr int kMaxSteps = 300;           // steps of one input
constexpr int kMaxDepth = 3;             // nested steps run from the parent's callbacks
constexpr std::size_t kBigText = 1 << 20;
constexpr UINT kEmSetRectNp = 0x00B4;  // EM_SETRECTNP: a RECT like EM_SETRECT, without a redraw

// A control this input created; destroyed ones stay, as stale handles to feed.
struct Tracked {
  HWND hwnd = nullptr;
  DWORD style = 0;      // creation style: what the class decided its kind from
  bool checked = true;  // false once we sent it a lifecycle message by hand
};

// Memory that messages point into, alive until the input ends (a posted message may still
// point there). Each block is its own allocation of exactly the size asked, so an overrun
// lands in the sanitizer's red zone.
class Arena {
 public:
  void* bytes(std::size_t n) {
    m_blocks.push_back(std::make_unique<std::byte[]>(n ? n : 1));
    return m_blocks.back().get();
  }
  template <typename T>
  T* make(const T& value) {
    void* p = bytes(sizeof(T));
    std::memcpy(p, &value, sizeof(T));
    return static_cast<T*>(p);
  }
  char* text(const std::string& s) {
    char* p = static_cast<char*>(bytes(s.size() + 1));
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
  }
  void clear() { m_blocks.clear(); }

 private:
  std::deque<std::unique_ptr<std::byte[]>> m_blocks;
};

// Everything one input works with; the parent's window procedure reaches it through g_run.
struct Run {
  Run(const ClassUnderTest& c, FuzzedDataProvider& i) : cls(c), in(i) {}

  const ClassUnderTest& cls;
  FuzzedDataProvider& in;
  WNDPROC classProc = nullptr;                // the class's window procedure, for direct calls
  HWND parent = nullptr;                      // our window; the controls' owner
  std::vector<Tracked> windows;               // every control of this input, live or destroyed
  std::vector<HFONT> fonts;                   // fonts made by this input; some deleted again
  std::vector<HFONT> deadFonts;               // deleted fonts, as stale handles
  std::vector<std::pair<HWND, HDC>> heldDcs;  // DCs got and not yet released
  std::vector<HDC> deadDcs;                   // released DCs, as stale handles
  Arena arena;
  int depth = 0;
};

Run* g_run = nullptr;
platform::display::HeadlessDisplay* g_display = nullptr;
int g_baselineWindows = -1;

void Step(Run& r);

// ---- Numbers, handles and texts ----------------------------------------------------------

std::uint64_t Number(FuzzedDataProvider& in) {
  static constexpr std::uint64_t kEdges[] = {0x7F,
                                             0x80,
                                             0xFF,
                                             0x7FFF,
                                             0x8000,
                                             0xFFFF,
                                             0x10000,
                                             0x7FFFFFFF,
                                             0x80000000,
                                             0xFFFFFFFF,
                                             0x100000000,
                                             0x7FFFFFFFFFFFFFFF,
                                             0x8000000000000000};
  switch (in.ConsumeIntegralInRange<int>(0, 6)) {
    case 0:
      return in.ConsumeIntegralInRange<std::uint64_t>(0, 8);
    case 1:
      return static_cast<std::uint64_t>(-in.ConsumeIntegralInRange<std::int64_t>(1, 3));
    case 2:
      return in.ConsumeIntegralInRange<std::uint64_t>(0, 400);
    case 3:
      return kEdges[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kEdges) - 1)];
    case 4:  // a point, as mouse messages pack it
      return static_cast<DWORD>(MAKELONG(in.ConsumeIntegral<std::int16_t>(), in.ConsumeIntegral<std::int16_t>()));
    default:
      return in.ConsumeIntegral<std::uint64_t>();
  }
}

HWND PickWindow(Run& r) {
  switch (r.in.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
      return nullptr;
    case 1:
      return r.parent;
    case 2:
      return GetDesktopWindow();
    case 3:
      return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(Number(r.in)));
    default:
      if (r.windows.empty()) return r.parent;
      return r.windows[r.in.ConsumeIntegralInRange<std::size_t>(0, r.windows.size() - 1)].hwnd;
  }
}

// A window for a message or a window operation: one of the class's windows (live or
// destroyed), null or a made-up handle; never our parent or the desktop, whose procedures
// are not the ones under test.
HWND PickTarget(Run& r) {
  switch (r.in.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
      return nullptr;
    case 1:
      return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(Number(r.in)));
    default:
      if (r.windows.empty()) return nullptr;
      return r.windows[r.in.ConsumeIntegralInRange<std::size_t>(0, r.windows.size() - 1)].hwnd;
  }
}

HFONT PickFont(Run& r) {
  switch (r.in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
      return nullptr;
    case 1:
      return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    case 2:
      return static_cast<HFONT>(GetStockObject(r.in.ConsumeIntegralInRange<int>(0, 20)));
    case 3:
      return reinterpret_cast<HFONT>(static_cast<std::uintptr_t>(Number(r.in)));
    case 4:
      if (!r.deadFonts.empty()) return r.deadFonts[r.in.ConsumeIntegralInRange<std::size_t>(0, r.deadFonts.size() - 1)];
      return nullptr;
    default:
      if (!r.fonts.empty()) return r.fonts[r.in.ConsumeIntegralInRange<std::size_t>(0, r.fonts.size() - 1)];
      return nullptr;
  }
}

HDC PickDc(Run& r) {
  switch (r.in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
      return nullptr;
    case 1:
      return reinterpret_cast<HDC>(static_cast<std::uintptr_t>(Number(r.in)));
    case 2:
      if (!r.deadDcs.empty()) return r.deadDcs[r.in.ConsumeIntegralInRange<std::size_t>(0, r.deadDcs.size() - 1)];
      return nullptr;
    default:
      if (!r.heldDcs.empty())
        return r.heldDcs[r.in.ConsumeIntegralInRange<std::size_t>(0, r.heldDcs.size() - 1)].second;
      return nullptr;
  }
}

std::string Text(Run& r) {
  static const char* const kShapes[] = {
      "", "&", "&&x", "a\tb", "\xC3", "\xC3\xA9", "\xE2\x82", "\xF0\x9F\x98\x80", "\xFF\xFE", "line\r\nnext"};
  switch (r.in.ConsumeIntegralInRange<int>(0, 19)) {
    case 0:
      return kShapes[r.in.ConsumeIntegralInRange<std::size_t>(0, std::size(kShapes) - 1)];
    case 1: {  // a megabyte of text, multi-byte characters among it; built once, as that
               // costs more under the coverage counters than the steps that use it
      static const std::string big = [] {
        std::string text;
        text.reserve(kBigText);
        while (text.size() + 4 <= kBigText) text += (text.size() % 64 == 0) ? "\xE2\x82\xAC" : "x";
        return text;
      }();
      return big;
    }
    default:
      return r.in.ConsumeRandomLengthString(512);
  }
}

// ---- Message parameters ------------------------------------------------------------------

bool StringsAreData(const Run& r, HWND target) {
  if (!r.cls.stringsAreData) return false;
  for (const Tracked& t : r.windows)
    if (t.hwnd == target) return r.cls.stringsAreData(t.style);
  return false;
}

LPARAM Ptr(const void* p) { return reinterpret_cast<LPARAM>(p); }

// A string pointer, or null where the API gives null a meaning.
LPARAM TextParam(Run& r) { return r.in.ConsumeIntegralInRange<int>(0, 7) == 0 ? 0 : Ptr(r.arena.text(Text(r))); }

// An output buffer of exactly `size` bytes, or null.
LPARAM OutParam(Run& r, std::size_t size) {
  return r.in.ConsumeIntegralInRange<int>(0, 7) == 0 ? 0 : Ptr(r.arena.bytes(size));
}

RECT RandomRect(Run& r) {
  return RECT{r.in.ConsumeIntegral<std::int16_t>(), r.in.ConsumeIntegral<std::int16_t>(),
              r.in.ConsumeIntegral<std::int16_t>(), r.in.ConsumeIntegral<std::int16_t>()};
}

CREATESTRUCT RandomCreateStruct(Run& r, HWND target) {
  CREATESTRUCT cs{};
  // The style the window was created with: the class read its kind from it once, and a
  // different one here would make us pass integers where it now expects strings.
  for (const Tracked& t : r.windows)
    if (t.hwnd == target) cs.style = static_cast<LONG>(t.style);
  cs.hwndParent = PickWindow(r);
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(r.in.ConsumeIntegral<std::uint16_t>()));
  cs.cx = r.in.ConsumeIntegral<std::int16_t>();
  cs.cy = r.in.ConsumeIntegral<std::int16_t>();
  cs.lpszName = r.in.ConsumeBool() ? r.arena.text(Text(r)) : nullptr;
  cs.lpszClass = r.cls.className;
  return cs;
}

struct Params {
  WPARAM w = 0;
  LPARAM l = 0;
};

// The parameters of `msg` for `target`: buffers of ours for every message that carries a
// pointer, the right kind of handle where one is expected, numbers for the rest.
Params MakeParams(Run& r, UINT msg, HWND target) {
  FuzzedDataProvider& in = r.in;
  Params p{static_cast<WPARAM>(Number(in)), static_cast<LPARAM>(Number(in))};
  switch (msg) {
    case WM_CREATE:
    case WM_NCCREATE:
      p.l = Ptr(r.arena.make(RandomCreateStruct(r, target)));
      break;
    case WM_SETTEXT:
    case EM_REPLACESEL:
      p.l = TextParam(r);
      break;
    case WM_GETTEXT:
      p.w = in.ConsumeIntegralInRange<std::size_t>(0, 2048);
      p.l = OutParam(r, p.w);
      if (!p.l) p.w = in.ConsumeBool() ? 0 : p.w;
      break;
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_SELECTSTRING:
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
    case LB_DIR:
    case LB_ADDFILE:
      if (!StringsAreData(r, target)) p.l = TextParam(r);
      break;
    case LB_GETTEXT: {
      // As a caller does it: the length first, then a buffer of that many bytes and a null.
      LRESULT len = SendMessage(target, LB_GETTEXTLEN, p.w, 0);
      std::size_t size = len >= 0 ? static_cast<std::size_t>(len) + 1 : 1;
      if (StringsAreData(r, target)) size = sizeof(ULONG_PTR);
      p.l = OutParam(r, size);
      break;
    }
    case LB_GETSELITEMS:
    case LB_SETTABSTOPS: {
      p.w = in.ConsumeIntegralInRange<std::size_t>(0, 64);
      auto* ints = static_cast<int*>(r.arena.bytes(p.w * sizeof(int)));
      for (std::size_t i = 0; i < p.w; ++i) ints[i] = in.ConsumeIntegral<int>();
      p.l = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? 0 : Ptr(ints);
      break;
    }
    case LB_GETITEMRECT:
    case EM_GETRECT:
    case EM_SETRECT:
    case kEmSetRectNp:
      p.l = in.ConsumeBool() ? Ptr(r.arena.make(RandomRect(r))) : OutParam(r, sizeof(RECT));
      break;
    case WM_SIZING:
    case WM_MOVING:
      p.l = Ptr(r.arena.make(RandomRect(r)));
      break;
    case EM_GETSEL:
      p.w = static_cast<WPARAM>(OutParam(r, sizeof(DWORD)));
      p.l = OutParam(r, sizeof(DWORD));
      break;
    case EM_GETLINE: {
      // The buffer's first WORD is its size; it has room for at least that WORD.
      std::size_t size = in.ConsumeIntegralInRange<std::size_t>(sizeof(WORD), 2048);
      auto* buffer = static_cast<char*>(r.arena.bytes(size));
      WORD room = static_cast<WORD>(in.ConsumeIntegralInRange<std::size_t>(0, size));
      std::memcpy(buffer, &room, sizeof room);
      p.l = Ptr(buffer);
      break;
    }
    case WM_GETMINMAXINFO:
      p.l = Ptr(r.arena.make(MINMAXINFO{}));
      break;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: {
      RECT rc = RandomRect(r);
      p.l = Ptr(r.arena.make(
          WINDOWPOS{target, PickWindow(r), rc.left, rc.top, rc.right, rc.bottom, in.ConsumeIntegral<UINT>()}));
      break;
    }
    case WM_NCCALCSIZE:
      p.w = in.ConsumeBool();
      if (p.w) {
        NCCALCSIZE_PARAMS ncp{{RandomRect(r), RandomRect(r), RandomRect(r)}, nullptr};
        ncp.lppos = r.arena.make(WINDOWPOS{target, nullptr, 0, 0, 0, 0, 0});
        p.l = Ptr(r.arena.make(ncp));
      } else {
        p.l = Ptr(r.arena.make(RandomRect(r)));
      }
      break;
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
      p.w = in.ConsumeBool() ? static_cast<WPARAM>(GWL_STYLE) : static_cast<WPARAM>(GWL_EXSTYLE);
      p.l = Ptr(r.arena.make(STYLESTRUCT{in.ConsumeIntegral<DWORD>(), in.ConsumeIntegral<DWORD>()}));
      break;
    case WM_DRAWITEM: {
      RECT rc = RandomRect(r);
      p.l = Ptr(r.arena.make(DRAWITEMSTRUCT{in.ConsumeIntegralInRange<UINT>(0, 5), in.ConsumeIntegral<UINT>(),
                                            in.ConsumeIntegral<UINT>(), in.ConsumeIntegral<UINT>(),
                                            in.ConsumeIntegral<UINT>(), PickWindow(r), PickDc(r), rc,
                                            static_cast<ULONG_PTR>(Number(in))}));
      break;
    }
    case WM_MEASUREITEM:
      p.l = Ptr(r.arena.make(MEASUREITEMSTRUCT{in.ConsumeIntegralInRange<UINT>(0, 5), in.ConsumeIntegral<UINT>(),
                                               in.ConsumeIntegral<UINT>(), in.ConsumeIntegral<UINT>(),
                                               in.ConsumeIntegral<UINT>(), static_cast<ULONG_PTR>(Number(in))}));
      break;
    case WM_DELETEITEM:
      p.l = Ptr(r.arena.make(DELETEITEMSTRUCT{in.ConsumeIntegralInRange<UINT>(0, 5), in.ConsumeIntegral<UINT>(),
                                              in.ConsumeIntegral<UINT>(), PickWindow(r),
                                              static_cast<ULONG_PTR>(Number(in))}));
      break;
    case WM_COMPAREITEM:
      p.l = Ptr(r.arena.make(COMPAREITEMSTRUCT{
          in.ConsumeIntegralInRange<UINT>(0, 5), in.ConsumeIntegral<UINT>(), PickWindow(r), in.ConsumeIntegral<UINT>(),
          static_cast<ULONG_PTR>(Number(in)), in.ConsumeIntegral<UINT>(), static_cast<ULONG_PTR>(Number(in)), 0}));
      break;
    case WM_GETDLGCODE:
      p.l = in.ConsumeBool() ? 0 : Ptr(r.arena.make(MSG{target, in.ConsumeIntegral<UINT>(), 0, 0, 0, POINT{}}));
      break;
    case WM_SETFONT:
      p.w = reinterpret_cast<WPARAM>(PickFont(r));
      break;
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      p.w = reinterpret_cast<WPARAM>(PickDc(r));
      p.l = reinterpret_cast<LPARAM>(PickWindow(r));
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETCURSOR:
    case WM_MOUSEACTIVATE:
      p.w = reinterpret_cast<WPARAM>(PickWindow(r));
      break;
    case WM_CAPTURECHANGED:
    case WM_COMMAND:
    case WM_PARENTNOTIFY:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_ACTIVATE:
      p.l = reinterpret_cast<LPARAM>(PickWindow(r));
      break;
    case WM_NOTIFY: {
      struct Header {
        HWND hwndFrom;
        UINT_PTR idFrom;
        UINT code;
      };
      p.l = Ptr(r.arena.make(Header{PickWindow(r), static_cast<UINT_PTR>(Number(in)), in.ConsumeIntegral<UINT>()}));
      break;
    }
    case 0x004A:  // WM_COPYDATA: a pointer to a descriptor the class does not know
    case 0x0053:  // WM_HELP: a pointer to a help descriptor
      p.l = OutParam(r, 64);
      break;
    default:
      break;
  }
  return p;
}

// ---- Steps -------------------------------------------------------------------------------

// The messages a window of any class receives, picked between the class's own and numbers.
constexpr UINT kWindowMessages[] = {
    WM_CREATE,
    WM_DESTROY,
    WM_MOVE,
    WM_SIZE,
    WM_ACTIVATE,
    WM_SETFOCUS,
    WM_KILLFOCUS,
    WM_ENABLE,
    WM_SETREDRAW,
    WM_SETTEXT,
    WM_GETTEXT,
    WM_GETTEXTLENGTH,
    WM_PAINT,
    WM_CLOSE,
    WM_ERASEBKGND,
    WM_SYSCOLORCHANGE,
    WM_SHOWWINDOW,
    WM_CANCELMODE,
    WM_SETCURSOR,
    WM_MOUSEACTIVATE,
    WM_GETMINMAXINFO,
    WM_DRAWITEM,
    WM_MEASUREITEM,
    WM_DELETEITEM,
    WM_SETFONT,
    WM_GETFONT,
    WM_COMPAREITEM,
    WM_WINDOWPOSCHANGING,
    WM_WINDOWPOSCHANGED,
    WM_NOTIFY,
    WM_STYLECHANGING,
    WM_STYLECHANGED,
    WM_GETICON,
    WM_SETICON,
    WM_NCCREATE,
    WM_NCDESTROY,
    WM_NCCALCSIZE,
    WM_NCHITTEST,
    WM_NCPAINT,
    WM_NCACTIVATE,
    WM_GETDLGCODE,
    WM_NCMOUSEMOVE,
    WM_NCLBUTTONDOWN,
    WM_NCLBUTTONDBLCLK,
    WM_KEYDOWN,
    WM_KEYUP,
    WM_CHAR,
    WM_SYSKEYDOWN,
    WM_SYSKEYUP,
    WM_SYSCHAR,
    WM_COMMAND,
    WM_SYSCOMMAND,
    WM_TIMER,
    WM_HSCROLL,
    WM_VSCROLL,
    WM_CTLCOLOREDIT,
    WM_CTLCOLORLISTBOX,
    WM_CTLCOLORBTN,
    WM_MOUSEMOVE,
    WM_LBUTTONDOWN,
    WM_LBUTTONUP,
    WM_LBUTTONDBLCLK,
    WM_RBUTTONDOWN,
    WM_RBUTTONUP,
    WM_MBUTTONDOWN,
    WM_MOUSEWHEEL,
    WM_PARENTNOTIFY,
    WM_CAPTURECHANGED,
    WM_CUT,
    WM_COPY,
    WM_PASTE,
    WM_CLEAR,
    WM_UNDO,
    WM_USER,
};

UINT PickMessage(Run& r) {
  switch (r.in.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
      return r.in.ConsumeIntegral<UINT>();
    case 1:
      return r.in.ConsumeIntegral<std::uint16_t>();
    case 2:
    case 3:
    case 4:
      return kWindowMessages[r.in.ConsumeIntegralInRange<std::size_t>(0, std::size(kWindowMessages) - 1)];
    default:
      if (r.cls.messages.empty()) return WM_NULL;
      return r.cls.messages[r.in.ConsumeIntegralInRange<std::size_t>(0, r.cls.messages.size() - 1)];
  }
}

Tracked* Find(Run& r, HWND hwnd) {
  for (Tracked& t : r.windows)
    if (t.hwnd == hwnd) return &t;
  return nullptr;
}

void NoteLifecycle(Run& r, HWND target, UINT msg) {
  if (msg != WM_NCCREATE && msg != WM_CREATE && msg != WM_NCDESTROY) return;
  if (Tracked* t = Find(r, target)) t->checked = false;
}

void SendStep(Run& r, int how) {
  HWND target = PickTarget(r);
  UINT msg = PickMessage(r);
  Params p = MakeParams(r, msg, target);
  NoteLifecycle(r, target, msg);
  if (how == 0) {
    SendMessage(target, msg, p.w, p.l);
  } else if (how == 1) {
    // A posted LB_GETTEXT is read when it is dispatched, after the owner may have made the
    // row longer: its buffer must hold the longest row there can be, as a caller's would.
    if (msg == LB_GETTEXT && p.l) p.l = Ptr(r.arena.bytes(kBigText + 1));
    PostMessage(target, msg, p.w, p.l);
  } else if (r.classProc) {
    CallWindowProc(r.classProc, target, msg, p.w, p.l);  // stale handles reach the procedure itself
  }
}

HWND EnsureParent(Run& r);

void CreateStep(Run& r) {
  std::size_t live = 0;
  for (const Tracked& t : r.windows) live += IsWindow(t.hwnd) ? 1 : 0;
  if (live >= kMaxControls) return;
  FuzzedDataProvider& in = r.in;
  DWORD style =
      r.cls.styles.empty() ? 0 : r.cls.styles[in.ConsumeIntegralInRange<std::size_t>(0, r.cls.styles.size() - 1)];
  style |= in.ConsumeIntegral<DWORD>() & r.cls.styleBits;
  style |= in.ConsumeIntegral<DWORD>() & (WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_DISABLED | WS_TABSTOP | WS_GROUP);
  style |= WS_CHILD | (in.ConsumeIntegralInRange<int>(0, 5) ? WS_VISIBLE : 0);
  std::string name = in.ConsumeBool() ? Text(r) : std::string("Item");
  HWND parent = EnsureParent(r);
  HWND hwnd = CreateWindowEx(in.ConsumeBool() ? WS_EX_CLIENTEDGE : 0, r.cls.className, name.c_str(), style,
                             in.ConsumeIntegralInRange<int>(-20, 300), in.ConsumeIntegralInRange<int>(-20, 300),
                             in.ConsumeIntegralInRange<int>(0, 400), in.ConsumeIntegralInRange<int>(0, 300), parent,
                             reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(in.ConsumeIntegralInRange<int>(1, 9))),
                             nullptr, nullptr);
  if (!hwnd) return;
  r.windows.push_back(Tracked{hwnd, style, true});
  if (!r.classProc) {
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, r.cls.className, &wc)) r.classProc = wc.lpfnWndProc;
  }
}

void GeometryStep(Run& r) {
  HWND target = PickTarget(r);
  FuzzedDataProvider& in = r.in;
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      SetWindowPos(target, PickWindow(r), in.ConsumeIntegral<std::int16_t>(), in.ConsumeIntegral<std::int16_t>(),
                   in.ConsumeIntegralInRange<int>(-10, 2000), in.ConsumeIntegralInRange<int>(-10, 2000),
                   in.ConsumeIntegral<UINT>());
      break;
    case 1:
      MoveWindow(target, in.ConsumeIntegralInRange<int>(-50, 600), in.ConsumeIntegralInRange<int>(-50, 400),
                 in.ConsumeIntegralInRange<int>(0, 700), in.ConsumeIntegralInRange<int>(0, 500), in.ConsumeBool());
      break;
    case 2:
      ShowWindow(target, in.ConsumeIntegralInRange<int>(0, 11));
      break;
    default:
      EnableWindow(target, in.ConsumeBool());
      break;
  }
}

void StyleStep(Run& r, HWND target) {
  static constexpr int kIndexes[] = {GWL_STYLE, GWL_EXSTYLE, GWL_ID};
  int index = kIndexes[r.in.ConsumeIntegralInRange<std::size_t>(0, std::size(kIndexes) - 1)];
  LONG value = static_cast<LONG>(r.in.ConsumeIntegral<std::uint32_t>());
  if (index == GWL_STYLE && r.in.ConsumeBool()) {
    // Flip a few bits of the style it has, keeping it a child of ours.
    value =
        (GetWindowLong(target, GWL_STYLE) ^ (value & static_cast<LONG>(r.cls.styleBits | WS_VISIBLE | WS_DISABLED))) |
        static_cast<LONG>(WS_CHILD);
  }
  SetWindowLong(target, index, value);
}

void FocusStep(Run& r) {
  switch (r.in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
      SetFocus(PickWindow(r));
      break;
    case 1:
      SetCapture(PickWindow(r));
      break;
    case 2:
      ReleaseCapture();
      break;
    default:
      SetActiveWindow(PickWindow(r));
      break;
  }
}

void DropQuit() {
  MSG m;
  for (int i = 0; i < 8 && PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE); ++i) {
  }
}

// Runs what is queued; a modal loop that found no input left a quit request behind.
void Pump() {
  platform::user::PumpPendingMessages();
  DropQuit();
}

void PaintStep(Run& r) {
  HWND target = PickTarget(r);
  if (r.in.ConsumeBool()) {
    RECT rc = RandomRect(r);
    InvalidateRect(target, r.in.ConsumeBool() ? &rc : nullptr, r.in.ConsumeBool());
    UpdateWindow(target);
  } else {
    Pump();
  }
}

void GdiStep(Run& r) {
  FuzzedDataProvider& in = r.in;
  switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
      if (r.fonts.size() < 8)
        if (HFONT f = CreateFont(in.ConsumeIntegralInRange<int>(-200, 200), 0, 0, 0,
                                 in.ConsumeIntegralInRange<int>(0, 1000), in.ConsumeBool(), in.ConsumeBool(), 0, 0, 0,
                                 0, 0, 0, in.ConsumeBool() ? "MS Sans Serif" : "No Such Face"))
          r.fonts.push_back(f);
      break;
    case 1:
      // A font still selected into a control is deleted all the same, as programs do.
      if (!r.fonts.empty()) {
        std::size_t i = in.ConsumeIntegralInRange<std::size_t>(0, r.fonts.size() - 1);
        DeleteObject(r.fonts[i]);
        r.deadFonts.push_back(r.fonts[i]);
        r.fonts.erase(r.fonts.begin() + static_cast<std::ptrdiff_t>(i));
      }
      break;
    case 2:
      if (r.heldDcs.size() < 4) {
        HWND target = PickWindow(r);
        if (HDC dc = GetDC(target)) r.heldDcs.emplace_back(target, dc);
      }
      break;
    case 3:
      if (!r.heldDcs.empty()) {
        std::size_t i = in.ConsumeIntegralInRange<std::size_t>(0, r.heldDcs.size() - 1);
        ReleaseDC(r.heldDcs[i].first, r.heldDcs[i].second);
        r.deadDcs.push_back(r.heldDcs[i].second);
        r.heldDcs.erase(r.heldDcs.begin() + static_cast<std::ptrdiff_t>(i));
      }
      break;
    default:
      g_display->setClipboardText(Text(r));
      break;
  }
}

void CheckAll(Run& r) {
  if (!r.cls.check) return;
  for (const Tracked& t : r.windows)
    if (t.checked && IsWindow(t.hwnd)) r.cls.check(t.hwnd);
}

void Step(Run& r) {
  switch (r.in.ConsumeIntegralInRange<int>(0, 17)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      SendStep(r, 0);
      break;
    case 7:
      SendStep(r, 1);
      break;
    case 8:
      SendStep(r, 2);
      break;
    case 9:
    case 10:
      CreateStep(r);
      break;
    case 11:
      DestroyWindow(r.in.ConsumeIntegralInRange<int>(0, 15) == 0 ? r.parent : PickTarget(r));
      break;
    case 12:
      GeometryStep(r);
      break;
    case 13:
      StyleStep(r, PickTarget(r));
      break;
    case 14:
      FocusStep(r);
      break;
    case 15:
      PaintStep(r);
      break;
    default:
      GdiStep(r);
      break;
  }
}

// ---- The parent --------------------------------------------------------------------------

// One of the messages an owner sends its control from inside a notification (empty it,
// delete a row, add one, select, set the text).
void OwnerMessage(Run& r, HWND control) {
  if (r.cls.ownerMessages.empty()) return;
  UINT msg = r.cls.ownerMessages[r.in.ConsumeIntegralInRange<std::size_t>(0, r.cls.ownerMessages.size() - 1)];
  Params p = MakeParams(r, msg, control);
  if (msg == LB_DELETESTRING && r.in.ConsumeBool()) {
    // Mostly a row that exists, the last one or one before the sender's.
    LRESULT count = SendMessage(control, LB_GETCOUNT, 0, 0);
    if (count > 0) p.w = static_cast<WPARAM>(r.in.ConsumeIntegralInRange<LRESULT>(0, count - 1));
  }
  SendMessage(control, msg, p.w, p.l);
}

// From inside a call-out (a colour request, owner-draw, a notification, a focus change),
// now and then, what an owner may do: change the control through its own messages, restyle
// it, move the focus or the capture, destroy it or itself, or run any step. The control
// must survive whatever it finds when the answer comes back.
void Misbehave(Run& r, HWND sender) {
  if (r.depth >= kMaxDepth) return;
  FuzzedDataProvider& in = r.in;
  ++r.depth;
  switch (in.ConsumeIntegralInRange<int>(0, 15)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
      break;  // most answers only answer
    case 5:
    case 6:
    case 7:
      OwnerMessage(r, sender);
      break;
    case 8:
      DestroyWindow(sender);
      break;
    case 9:
      DestroyWindow(in.ConsumeIntegralInRange<int>(0, 3) == 0 ? r.parent : sender);
      break;
    case 10:
      StyleStep(r, sender);
      break;
    case 11:
      SetFocus(in.ConsumeBool() ? sender : PickWindow(r));
      break;
    case 12:
      if (in.ConsumeBool())
        SetCapture(in.ConsumeBool() ? sender : PickWindow(r));
      else
        ReleaseCapture();
      break;
    default:
      Step(r);
      break;
  }
  --r.depth;
}

// The control a call-out came from: the handle the message carries, else by id among our
// children, else any of ours.
HWND Sender(Run& r, HWND parent, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_DRAWITEM:
      return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    case WM_DELETEITEM:
      return reinterpret_cast<const DELETEITEMSTRUCT*>(lParam)->hwndItem;
    case WM_COMPAREITEM:
      return reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    case WM_MEASUREITEM:
      if (HWND h = GetDlgItem(parent, static_cast<int>(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->CtlID)))
        return h;
      break;
    case WM_PARENTNOTIFY:
      if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY) return reinterpret_cast<HWND>(lParam);
      break;
    case WM_COMMAND:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<HWND>(lParam);
    default:
      break;
  }
  return r.windows.empty() ? nullptr
                           : r.windows[r.in.ConsumeIntegralInRange<std::size_t>(0, r.windows.size() - 1)].hwnd;
}

// A colour request's answer: the default, a system brush, a deleted brush or a made-up handle.
LRESULT ColorAnswer(Run& r, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (r.in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(r.in.ConsumeIntegralInRange<int>(0, 30)));
    case 1: {
      HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
      DeleteObject(brush);
      return reinterpret_cast<LRESULT>(brush);
    }
    case 2:
      return static_cast<LRESULT>(Number(r.in));
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

void CheckOwnerItem(HWND control, UINT itemID, const char* what) {
  char cls[16] = {};
  GetClassName(control, cls, sizeof cls);
  if (std::strcmp(cls, "LISTBOX") != 0 || itemID == static_cast<UINT>(-1)) return;
  LRESULT count = SendMessage(control, LB_GETCOUNT, 0, 0);
  if (static_cast<LRESULT>(itemID) >= count) Fail(what, control);
}

// The owner-draw answer of a typical program: fill, then draw the row's text.
void DrawItem(Run& r, const DRAWITEMSTRUCT& dis) {
  FillRect(dis.hDC, &dis.rcItem, GetSysColorBrush((dis.itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (dis.CtlType != ODT_LISTBOX || dis.itemID == static_cast<UINT>(-1) || StringsAreData(r, dis.hwndItem)) return;
  LRESULT len = SendMessage(dis.hwndItem, LB_GETTEXTLEN, dis.itemID, 0);
  if (len < 0) return;
  auto* text = static_cast<char*>(r.arena.bytes(static_cast<std::size_t>(len) + 1));
  if (SendMessage(dis.hwndItem, LB_GETTEXT, dis.itemID, Ptr(text)) < 0) return;
  RECT rc = dis.rcItem;
  DrawText(dis.hDC, text, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Run* r = g_run;
  if (!r) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_MEASUREITEM: {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!mis) Fail("WM_MEASUREITEM without its structure", hwnd);
      mis->itemHeight = r->in.ConsumeBool() ? r->in.ConsumeIntegralInRange<UINT>(0, 40) : r->in.ConsumeIntegral<UINT>();
      Misbehave(*r, Sender(*r, hwnd, msg, wParam, lParam));
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      if (!dis) Fail("WM_DRAWITEM without its structure", hwnd);
      if (!IsWindow(dis->hwndItem)) Fail("WM_DRAWITEM from a window that is gone", hwnd);
      CheckOwnerItem(dis->hwndItem, dis->itemID, "WM_DRAWITEM for a row that does not exist");
      DrawItem(*r, *dis);
      Misbehave(*r, dis->hwndItem);
      return TRUE;
    }
    case WM_DELETEITEM: {
      auto* del = reinterpret_cast<DELETEITEMSTRUCT*>(lParam);
      if (!del) Fail("WM_DELETEITEM without its structure", hwnd);
      CheckOwnerItem(del->hwndItem, del->itemID, "WM_DELETEITEM for a row that does not exist");
      Misbehave(*r, del->hwndItem);
      return TRUE;
    }
    case WM_COMPAREITEM:
      if (!lParam) Fail("WM_COMPAREITEM without its structure", hwnd);
      Misbehave(*r, Sender(*r, hwnd, msg, wParam, lParam));
      return r->in.ConsumeIntegralInRange<int>(-2, 2);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      Misbehave(*r, reinterpret_cast<HWND>(lParam));
      return ColorAnswer(*r, hwnd, msg, wParam, lParam);
    case WM_COMMAND:
    case WM_PARENTNOTIFY:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      Misbehave(*r, Sender(*r, hwnd, msg, wParam, lParam));
      break;
    // The focus or the capture passing between the parent and a control.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CAPTURECHANGED:
      Misbehave(*r, Sender(*r, hwnd, msg, wParam, lParam));
      break;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND EnsureParent(Run& r) {
  if (IsWindow(r.parent)) return r.parent;
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "FuzzParent";
    RegisterClass(&wc);
    registered = true;
  }
  // The new parent only answers while it comes up (it takes the focus): a step run from
  // there would make a second one.
  const int depth = std::exchange(r.depth, kMaxDepth);
  r.parent = CreateWindowEx(0, "FuzzParent", "Fuzz", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 500, 400, nullptr,
                            nullptr, nullptr, nullptr);
  r.depth = depth;
  return r.parent;
}

// Every window on the screen, by the public walk.
int CountWindows(HWND parent) {
  int n = 0;
  for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) n += 1 + CountWindows(h);
  return n;
}

void Finish(Run& r) {
  r.depth = kMaxDepth;  // the callbacks of the teardown only answer
  for (auto& [hwnd, dc] : r.heldDcs) ReleaseDC(hwnd, dc);
  r.heldDcs.clear();
  if (IsWindow(r.parent)) DestroyWindow(r.parent);
  for (const Tracked& t : r.windows)
    if (IsWindow(t.hwnd)) DestroyWindow(t.hwnd);  // one made a top-level window by its style
  Pump();
  for (const Tracked& t : r.windows)
    if (IsWindow(t.hwnd)) Fail("a control outlived DestroyWindow", t.hwnd);
  if (HWND capture = GetCapture()) {
    // The desktop may hold it (SetCapture took it); a destroyed window may not.
    if (!IsWindow(capture)) Fail("the capture is held by a destroyed window", capture);
    ReleaseCapture();
  }
  if (CountWindows(GetDesktopWindow()) != g_baselineWindows) {
    for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
      char name[64] = {};
      GetClassName(h, name, sizeof name);
      std::fprintf(stderr, "left: %p of class %s\n", static_cast<void*>(h), name);
    }
    Fail("windows left behind after everything was destroyed");
  }
  for (HFONT f : r.fonts) DeleteObject(f);
  r.fonts.clear();
  r.arena.clear();
}

}  // namespace

void Fail(const char* what, HWND hwnd) {
  std::fprintf(stderr, "fault: %s (window %p)\n", what, static_cast<void*>(hwnd));
  std::abort();
}

int RunInput(const ClassUnderTest& cls, const std::uint8_t* data, std::size_t size) {
  if (!g_display) {
    g_display = &platform::display::InstallHeadlessDisplay(640, 480);
    g_baselineWindows = CountWindows(GetDesktopWindow());
  }
  g_display->setClipboardText("");
  FuzzedDataProvider in(data, size);
  Run r(cls, in);
  g_run = &r;
  EnsureParent(r);
  CreateStep(r);
  for (int i = 0; i < kMaxSteps && in.remaining_bytes() > 0; ++i) {
    Step(r);
    CheckAll(r);
  }
  Pump();
  CheckAll(r);
  Finish(r);
  g_run = nullptr;
  return 0;
}

}  // namespace fuzz
