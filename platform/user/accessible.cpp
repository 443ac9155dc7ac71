// The system's accessible objects: what the built-in controls, dialogs and popup menus tell
// assistive technology without any code of the program's, and the entry points that find a
// window's object. Every object reads the window's state when asked and keeps none, so an
// object never goes stale; a call on an object whose window is gone fails with E_FAIL.
#include <cctype>
#include <string>

#include "platform/api.h"

namespace {

// Upper-cased because window class names ignore case, so callers can compare with "BUTTON" or
// "EDIT" directly. If the name cannot be read the result is empty and matches none of the classes.
std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  std::string cls(name);
  for (char& c : cls) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return cls;
}

std::string TextOf(HWND hwnd) {
  // The extra byte is room for the terminator that GetWindowText writes; the resize then cuts the
  // string to the characters really copied. "OK" gets a buffer of 3 and ends with size 2.
  std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A label as the person reads it: "&&" is one '&', a single '&' marks the mnemonic and is
// dropped. `mnemonic` receives the marked character, 0 for none.
std::string WithoutPrefix(const std::string& text, char* mnemonic = nullptr) {
  std::string out;
  if (mnemonic) *mnemonic = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "Save && E&xit" becomes "Save & Exit" with the mnemonic 'x'. An '&' at the very end has
    // nothing to mark and is kept.
    if (text[i] == '&' && i + 1 < text.size()) {
      ++i;
      // Only the first marked character counts; later marks are dropped from the text but do not
      // replace it.
      if (text[i] != '&' && mnemonic && !*mnemonic) *mnemonic = text[i];
    }
    out += text[i];
  }
  return out;
}

// Gives "Alt+S" for 's', and an empty string for 0, which stands for no shortcut.
std::string AltShortcut(char mnemonic) {
  if (!mnemonic) return {};
  return std::string("Alt+") + static_cast<char>(std::toupper(static_cast<unsigned char>(mnemonic)));
}

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// Turns edges into origin and size: left 10, top 20, right 110, bottom 45 gives 10, 20, 100, 25.
// All four pointers are checked first, so a refused call writes nothing.
HRESULT Location(const RECT& r, LONG* x, LONG* y, LONG* cx, LONG* cy) {
  if (!x || !y || !cx || !cy) return E_INVALIDARG;
  *x = r.left;
  *y = r.top;
  *cx = r.right - r.left;
  *cy = r.bottom - r.top;
  return S_OK;
}

// A window as one object with no simple children: the base of the system's objects. A
// subclass says what differs for its class; a child id other than CHILDID_SELF is refused
// unless the subclass has children.
class WindowObject : public IAccessible {
 public:
  // The handle is only borrowed. The window may be destroyed while this object lives, which is why
  // the queries test IsWindow again each time.
  explicit WindowObject(HWND hwnd) : m_hwnd(hwnd) {}

  HRESULT get_accChildCount(LONG* count) override {
    if (!count) return E_INVALIDARG;
    if (!IsWindow(m_hwnd)) return E_FAIL;
    *count = ChildCount();
    return S_OK;
  }
  // The lambda runs only after Answer has accepted the arguments, so ChildName sees an id that is
  // in range.
  HRESULT get_accName(LONG child, std::string* out) override {
    return Answer(child, out, [&] { return child ? ChildName(child) : Name(); });
  }
  // Having no value is an error of its own, distinct from an empty value: a child, or an object
  // whose HasValue is false, gives DISP_E_MEMBERNOTFOUND and leaves *out alone.
  HRESULT get_accValue(LONG child, std::string* out) override {
    if (!out) return E_INVALIDARG;
    if (HRESULT hr = Check(child); hr != S_OK) return hr;
    if (child || !HasValue()) return DISP_E_MEMBERNOTFOUND;
    *out = Value();
    return S_OK;
  }
  // Every valid id gets an empty description with S_OK.
  HRESULT get_accDescription(LONG child, std::string* out) override {
    return Answer(child, out, [] { return std::string(); });
  }
  HRESULT get_accRole(LONG child, DWORD* role) override {
    if (!role) return E_INVALIDARG;
    if (HRESULT hr = Check(child); hr != S_OK) return hr;
    *role = child ? ChildRole(child) : Role();
    return S_OK;
  }
  // WindowState is merged in for the object itself only. ChildState must supply the whole state of
  // a child, including invisibility it takes over from the window.
  HRESULT get_accState(LONG child, DWORD* state) override {
    if (!state) return E_INVALIDARG;
    if (HRESULT hr = Check(child); hr != S_OK) return hr;
    *state = child ? ChildState(child) : WindowState() | ExtraState();
    return S_OK;
  }
  HRESULT get_accKeyboardShortcut(LONG child, std::string* out) override {
    return Answer(child, out, [&] { return child ? ChildShortcut(child) : Shortcut(); });
  }
  HRESULT get_accDefaultAction(LONG child, std::string* out) override {
    return Answer(child, out, [&] { return child ? ChildDefaultAction(child) : DefaultAction(); });
  }
  HRESULT get_accFocus(LONG* child) override {
    if (!child) return E_INVALIDARG;
    if (!IsWindow(m_hwnd)) return E_FAIL;
    // S_FALSE passes a SUCCEEDED test although *child has not been written, so callers must
    // compare with S_OK before reading it.
    if (GetFocus() != m_hwnd) return S_FALSE;
    *child = FocusedChild();
    return S_OK;
  }
  HRESULT get_accSelection(LONG* child) override {
    if (!child) return E_INVALIDARG;
    if (!IsWindow(m_hwnd)) return E_FAIL;
    const LONG selected = SelectedChild();
    // SelectedChild uses 0 for no selection, so unlike focus, a selection can never be reported as
    // the object itself.
    if (selected <= 0) return S_FALSE;
    *child = selected;
    return S_OK;
  }
  // Results are in screen coordinates: GetWindowRect gives them directly, and a ChildRect override
  // has to convert its own.
  HRESULT accLocation(LONG* x, LONG* y, LONG* cx, LONG* cy, LONG child) override {
    if (HRESULT hr = Check(child); hr != S_OK) return hr;
    RECT r{};
    if (child) {
      r = ChildRect(child);
    } else {
      GetWindowRect(m_hwnd, &r);
    }
    return Location(r, x, y, cx, cy);
  }
  HRESULT accDoDefaultAction(LONG child) override {
    if (HRESULT hr = Check(child); hr != S_OK) return hr;
    // The name of the action decides whether there is one: an empty name means nothing to do. An
    // override of DoDefaultAction or DoChildDefaultAction therefore has no effect unless the
    // matching name is overridden too.
    if (child ? ChildDefaultAction(child).empty() : DefaultAction().empty()) return DISP_E_MEMBERNOTFOUND;
    if (child)
      DoChildDefaultAction(child);
    else
      DoDefaultAction();
    return S_OK;
  }
  HRESULT put_accValue(LONG child, const std::string& value) override {
    if (HRESULT hr = Check(child); hr != S_OK) return hr;
    // Only the object itself can take a value; no child can, whatever the subclass.
    if (child || !ValueSettable()) return DISP_E_MEMBERNOTFOUND;
    SetWindowText(m_hwnd, value.c_str());
    return S_OK;
  }
  HWND accChildWindow(LONG) override { return nullptr; }

 protected:
  // From here to SelectedChild are the hooks a subclass overrides. The public methods check the
  // window and the child id before calling one that takes an id, so an override may count on
  // 1..ChildCount(). The defaults describe a window with no children, value, shortcut or action.
  virtual DWORD Role() { return GetParent(m_hwnd) ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_WINDOW; }
  virtual std::string Name() { return WithoutPrefix(TextOf(m_hwnd)); }
  virtual std::string Shortcut() { return {}; }
  // Kept apart from Value so that an empty text can still be reported as a value.
  virtual bool HasValue() { return false; }
  virtual std::string Value() { return {}; }
  virtual bool ValueSettable() { return false; }
  virtual bool Focusable() { return false; }
  virtual DWORD ExtraState() { return 0; }
  virtual std::string DefaultAction() { return {}; }
  virtual void DoDefaultAction() {}
  virtual LONG ChildCount() { return 0; }
  virtual std::string ChildName(LONG) { return {}; }
  virtual std::string ChildShortcut(LONG) { return {}; }
  virtual DWORD ChildRole(LONG) { return 0; }
  virtual DWORD ChildState(LONG) { return 0; }
  virtual std::string ChildDefaultAction(LONG) { return {}; }
  virtual void DoChildDefaultAction(LONG) {}
  virtual RECT ChildRect(LONG) { return {}; }
  // Here 0 means that the object itself has the focus, while the 0 of SelectedChild below means
  // nothing is selected.
  virtual LONG FocusedChild() { return CHILDID_SELF; }
  virtual LONG SelectedChild() { return 0; }

  // The state any window has regardless of class; ExtraState adds the rest. A control that could
  // take the focus is reported as focusable only while it is both visible and enabled.
  DWORD WindowState() {
    DWORD state = 0;
    if (!IsWindowVisible(m_hwnd)) state |= STATE_SYSTEM_INVISIBLE;
    if (!IsWindowEnabled(m_hwnd)) state |= STATE_SYSTEM_UNAVAILABLE;
    if (GetFocus() == m_hwnd) state |= STATE_SYSTEM_FOCUSED;
    if (Focusable() && IsWindowVisible(m_hwnd) && IsWindowEnabled(m_hwnd)) state |= STATE_SYSTEM_FOCUSABLE;
    return state;
  }

  // The text of the label a control without text of its own goes by: the static text or
  // group box just before it in creation order (the dialog's tab order), which is below it
  // in the z-order: new windows go on top of their siblings.
  std::string LabelBefore() {
    // GW_HWNDNEXT walks down the z-order, towards siblings created earlier. Hidden ones are passed
    // over, but the first visible one settles the matter: if it is no label the name stays empty,
    // so that an edit following another edit does not borrow the label of the first.
    for (HWND h = GetWindow(m_hwnd, GW_HWNDNEXT); h; h = GetWindow(h, GW_HWNDNEXT)) {
      if (!IsWindowVisible(h)) continue;
      const std::string cls = ClassOf(h);
      // The low style bits mean different things in each class, so the mask has to follow the
      // class name.
      const DWORD type = Style(h) & (cls == "STATIC" ? SS_TYPEMASK : BS_TYPEMASK);
      if ((cls == "STATIC" && type != SS_ICON) || (cls == "BUTTON" && type == BS_GROUPBOX))
        return WithoutPrefix(TextOf(h));
      return {};
    }
    return {};
  }

  // Not owned; never destroyed from here.
  HWND m_hwnd;

 private:
  // A dead window is reported before a bad id. The count is asked for anew each time, since rows
  // come and go: with 3 rows the ids 0 to 3 pass, while 4 and -1 give E_INVALIDARG.
  HRESULT Check(LONG child) {
    if (!IsWindow(m_hwnd)) return E_FAIL;
    return child == CHILDID_SELF || (child > 0 && child <= ChildCount()) ? S_OK : E_INVALIDARG;
  }
  // The common path of the string queries. The text is produced only once the pointer, window and
  // id have passed, and *out keeps its old content on failure.
  template <typename F>
  HRESULT Answer(LONG child, std::string* out, F&& text) {
    if (!out) return E_INVALIDARG;
    if (HRESULT hr = Check(child); hr != S_OK) return hr;
    *out = text();
    return S_OK;
  }
};

// One window class covers push buttons, check boxes, radio buttons and group boxes, told apart by
// the type bits of the style. A group box acts as a mere label: it has no focus, shortcut, action
// or extra state.
class ButtonObject : public WindowObject {
 public:
  using WindowObject::WindowObject;

 protected:
  // The type is a number within the mask and not a set of flags, so it is compared for equality
  // and never tested bit by bit.
  DWORD Type() { return Style(m_hwnd) & BS_TYPEMASK; }
  bool IsCheck() {
    const DWORD t = Type();
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
  }
  bool IsRadio() { return Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON; }
  bool IsGroup() { return Type() == BS_GROUPBOX; }

  DWORD Role() override {
    if (IsGroup()) return ROLE_SYSTEM_GROUPING;
    if (IsRadio()) return ROLE_SYSTEM_RADIOBUTTON;
    return IsCheck() ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_PUSHBUTTON;
  }
  std::string Shortcut() override {
    char mnemonic = 0;
    // Called for the mnemonic alone; the text it returns is what Name gives. "&Save" is named
    // "Save" and has the shortcut "Alt+S".
    WithoutPrefix(TextOf(m_hwnd), &mnemonic);
    return IsGroup() ? std::string() : AltShortcut(mnemonic);
  }
  bool Focusable() override { return !IsGroup(); }
  DWORD ExtraState() override {
    if (IsGroup()) return 0;
    DWORD state = 0;
    const LRESULT check = SendMessage(m_hwnd, BM_GETCHECK, 0, 0);
    // BM_GETCHECK answers with one value, compared whole, whereas BM_GETSTATE below answers with
    // flags, of which the pushed bit is picked out.
    if ((IsCheck() || IsRadio()) && check == BST_CHECKED) state |= STATE_SYSTEM_CHECKED;
    if (IsCheck() && check == BST_INDETERMINATE) state |= STATE_SYSTEM_MIXED;
    if (SendMessage(m_hwnd, BM_GETSTATE, 0, 0) & BST_PUSHED) state |= STATE_SYSTEM_PRESSED;
    if (!IsCheck() && !IsRadio() && IsDefault()) state |= STATE_SYSTEM_DEFAULT;
    return state;
  }
  std::string DefaultAction() override {
    if (IsGroup()) return {};
    if (IsRadio()) return "Check";
    // An indeterminate box also offers "Check", as only BST_CHECKED leads to "Uncheck".
    if (IsCheck()) return SendMessage(m_hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED ? "Uncheck" : "Check";
    return "Press";
  }
  // Posted, as a click is, so that what the press starts (a modal dialog) runs from the
  // program's own loop and not from inside the caller.
  void DoDefaultAction() override { PostMessage(m_hwnd, BM_CLICK, 0, 0); }

 private:
  // The dialog manager gives the default push button its style.
  bool IsDefault() { return Type() == BS_DEFPUSHBUTTON; }
};

class StaticObject : public WindowObject {
 public:
  using WindowObject::WindowObject;

 protected:
  DWORD Role() override {
    return (Style(m_hwnd) & SS_TYPEMASK) == SS_ICON ? ROLE_SYSTEM_GRAPHIC : ROLE_SYSTEM_STATICTEXT;
  }
  std::string Name() override {
    // The text of an icon control is not a label to read out, so a graphic goes without a name.
    if ((Style(m_hwnd) & SS_TYPEMASK) == SS_ICON) return {};
    // With SS_NOPREFIX an '&' is an ordinary character: "R&D" stays whole, where without the style
    // it would become "RD".
    return Style(m_hwnd) & SS_NOPREFIX ? TextOf(m_hwnd) : WithoutPrefix(TextOf(m_hwnd));
  }
  DWORD ExtraState() override { return STATE_SYSTEM_READONLY; }
};

// What the window text holds here is the value, so the name has to come from the label beside the
// control. Setting the value goes through the base class's put_accValue, which writes the window
// text unless the edit is read-only.
class EditObject : public WindowObject {
 public:
  using WindowObject::WindowObject;

 protected:
  DWORD Role() override { return ROLE_SYSTEM_TEXT; }
  std::string Name() override { return LabelBefore(); }
  bool HasValue() override { return true; }
  // A password's characters are never told.
  std::string Value() override { return Style(m_hwnd) & ES_PASSWORD ? std::string() : TextOf(m_hwnd); }
  bool ValueSettable() override { return !(Style(m_hwnd) & ES_READONLY); }
  bool Focusable() override { return true; }
  DWORD ExtraState() override {
    DWORD state = 0;
    if (Style(m_hwnd) & ES_READONLY) state |= STATE_SYSTEM_READONLY;
    // Tells the caller why the value of a password field reads as empty.
    if (Style(m_hwnd) & ES_PASSWORD) state |= STATE_SYSTEM_PROTECTED;
    return state;
  }
};

// Rows are child ids counted from 1, while the list box messages count from 0. Hence child - 1 on
// the way in and + 1 on the way out.
class ListBoxObject : public WindowObject {
 public:
  using WindowObject::WindowObject;

 protected:
  DWORD Role() override { return ROLE_SYSTEM_LIST; }
  std::string Name() override { return LabelBefore(); }
  bool Focusable() override { return true; }
  LONG ChildCount() override {
    const LRESULT n = SendMessage(m_hwnd, LB_GETCOUNT, 0, 0);
    // An error result is negative and counts as an empty list, so every row id is then refused.
    return n > 0 ? static_cast<LONG>(n) : 0;
  }
  std::string ChildName(LONG child) override {
    const DWORD style = Style(m_hwnd);
    // An owner-drawn list without strings knows nothing to tell of its rows: its owner
    // describes them by answering WM_GETOBJECT.
    if ((style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS)) return {};
    const LRESULT length = SendMessage(m_hwnd, LB_GETTEXTLEN, child - 1, 0);
    // Covers both an empty row and a failed query, which gives a negative length.
    if (length <= 0) return {};
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence the extra byte.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got = SendMessage(m_hwnd, LB_GETTEXT, child - 1, reinterpret_cast<LPARAM>(text.data()));
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
  }
  DWORD ChildRole(LONG) override { return ROLE_SYSTEM_LISTITEM; }
  DWORD ChildState(LONG child) override {
    DWORD state = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    // With no selection the message returns -1, which cannot equal child - 1 because child is at
    // least 1.
    if (SendMessage(m_hwnd, LB_GETCURSEL, 0, 0) == child - 1) state |= STATE_SYSTEM_SELECTED;
    if (GetFocus() == m_hwnd && SendMessage(m_hwnd, LB_GETCARETINDEX, 0, 0) == child - 1) state |= STATE_SYSTEM_FOCUSED;
    RECT r{};
    if (SendMessage(m_hwnd, LB_GETITEMRECT, child - 1, reinterpret_cast<LPARAM>(&r)) == 0)
      state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    // The rows of a hidden list are hidden too; the base class does not add this for children.
    if (!IsWindowVisible(m_hwnd)) state |= STATE_SYSTEM_INVISIBLE;
    return state;
  }
  RECT ChildRect(LONG child) override {
    RECT r{};
    SendMessage(m_hwnd, LB_GETITEMRECT, child - 1, reinterpret_cast<LPARAM>(&r));
    // The RECT is handed over as its two corner points, which moves it from client to screen
    // coordinates as accLocation needs.
    MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  LONG FocusedChild() override {
    const LRESULT caret = SendMessage(m_hwnd, LB_GETCARETINDEX, 0, 0);
    // A caret index outside the rows, such as 0 in an empty list, falls back to the list itself.
    // Index 2 of 5 rows gives child 3.
    return caret >= 0 && caret < ChildCount() ? static_cast<LONG>(caret) + 1 : CHILDID_SELF;
  }
  LONG SelectedChild() override {
    const LRESULT sel = SendMessage(m_hwnd, LB_GETCURSEL, 0, 0);
    return sel >= 0 ? static_cast<LONG>(sel) + 1 : 0;
  }
};

class DialogObject : public WindowObject {
 public:
  using WindowObject::WindowObject;

 protected:
  DWORD Role() override { return ROLE_SYSTEM_DIALOG; }
  // A caption has no mnemonics, so an '&' in it is kept.
  std::string Name() override { return TextOf(m_hwnd); }
  DWORD ExtraState() override {
    DWORD state = 0;
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared; a
    // plain bit test would also accept a window with just a border.
    if ((Style(m_hwnd) & WS_CAPTION) == WS_CAPTION) state |= STATE_SYSTEM_MOVEABLE;
    if (Style(m_hwnd) & WS_THICKFRAME) state |= STATE_SYSTEM_SIZEABLE;
    return state;
  }
};

// A popup menu's window: its items as children, with the accelerator that follows a tab in
// an item's text as the item's shortcut.
class MenuObject : public WindowObject {
 public:
  using WindowObject::WindowObject;

 protected:
  // The popup window is asked for its menu at each use, so no menu handle is kept that could
  // outlive the menu.
  HMENU Menu() { return reinterpret_cast<HMENU>(SendMessage(m_hwnd, MN_GETHMENU, 0, 0)); }
  // The raw text, with its '&' marks and tab, cut to what fits in the buffer. ChildName and
  // ChildShortcut each take their part of it.
  std::string ItemText(LONG child) {
    char text[256] = {};
    GetMenuString(Menu(), static_cast<UINT>(child - 1), text, sizeof text, MF_BYPOSITION);
    return text;
  }
  DWORD Role() override { return ROLE_SYSTEM_MENUPOPUP; }
  std::string Name() override { return {}; }
  LONG ChildCount() override {
    const int n = GetMenuItemCount(Menu());
    // GetMenuItemCount returns -1 on failure, which becomes no items.
    return n > 0 ? n : 0;
  }
  std::string ChildName(LONG child) override {
    const std::string text = ItemText(child);
    // "&Open\tCtrl+O" gives the name "Open", and ChildShortcut gives "Ctrl+O". Without a tab, find
    // returns npos and the whole text is the name.
    return WithoutPrefix(text.substr(0, text.find('\t')));
  }
  std::string ChildShortcut(LONG child) override {
    const std::string text = ItemText(child);
    const std::size_t tab = text.find('\t');
    return tab == std::string::npos ? std::string() : text.substr(tab + 1);
  }
  DWORD ChildRole(LONG child) override {
    return GetMenuState(Menu(), static_cast<UINT>(child - 1), MF_BYPOSITION) & MF_SEPARATOR ? ROLE_SYSTEM_SEPARATOR
                                                                                            : ROLE_SYSTEM_MENUITEM;
  }
  DWORD ChildState(LONG child) override {
    const UINT flags = GetMenuState(Menu(), static_cast<UINT>(child - 1), MF_BYPOSITION);
    DWORD state = 0;
    if (flags & (MF_GRAYED | MF_DISABLED)) state |= STATE_SYSTEM_UNAVAILABLE;
    if (flags & MF_CHECKED) state |= STATE_SYSTEM_CHECKED;
    // The highlight is what the menu has for a focus; FocusedChild and SelectedChild go by the
    // same flag.
    if (flags & MF_HILITE) state |= STATE_SYSTEM_FOCUSED | STATE_SYSTEM_HOTTRACKED;
    if (flags & MF_POPUP) state |= STATE_SYSTEM_HASPOPUP;
    if (!(flags & MF_SEPARATOR)) state |= STATE_SYSTEM_FOCUSABLE;
    return state;
  }
  RECT ChildRect(LONG child) override {
    RECT r{};
    // If the item has no rectangle to give, the whole menu window stands in for it.
    if (!GetMenuItemRect(nullptr, Menu(), static_cast<UINT>(child - 1), &r)) GetWindowRect(m_hwnd, &r);
    return r;
  }
  std::string ChildDefaultAction(LONG child) override {
    const UINT flags = GetMenuState(Menu(), static_cast<UINT>(child - 1), MF_BYPOSITION);
    // The empty name makes accDoDefaultAction refuse separators and disabled items before any
    // click is posted.
    if (flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) return {};
    return flags & MF_POPUP ? "Open" : "Execute";
  }
  // A click on the item, posted to the menu loop, which takes it as a person's click.
  void DoChildDefaultAction(LONG child) override {
    RECT r{};
    // No fallback to the menu window here as in ChildRect: a click at the middle of the whole menu
    // could land on another item.
    if (!GetMenuItemRect(nullptr, Menu(), static_cast<UINT>(child - 1), &r)) return;
    // Aims at the middle of the item: one from (100, 40) to (200, 60) is clicked at (150, 50). The
    // point is then converted, because mouse button messages carry client coordinates.
    POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ScreenToClient(m_hwnd, &at);
    PostMessage(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessage(m_hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  LONG FocusedChild() override { return SelectedChild() > 0 ? SelectedChild() : CHILDID_SELF; }
  LONG SelectedChild() override {
    // Finds the first highlighted item by asking each in turn; 0 when none is.
    for (LONG i = 1; i <= ChildCount(); ++i)
      if (GetMenuState(Menu(), static_cast<UINT>(i - 1), MF_BYPOSITION) & MF_HILITE) return i;
    return 0;
  }
};

// A window's own object, found again through WM_GETOBJECT at every call: the window may
// replace it or go away between two calls.
class OwnObjectRef : public IAccessible {
 public:
  // Holds only the handle, never the object's address. Each method forwards through Call and
  // returns the status of the window's object as it is; checking child ids and pointers is left to
  // that object.
  explicit OwnObjectRef(HWND hwnd) : m_hwnd(hwnd) {}

  HRESULT get_accChildCount(LONG* a) override {
    return Call([&](IAccessible& o) { return o.get_accChildCount(a); });
  }
  HRESULT get_accName(LONG c, std::string* a) override {
    return Call([&](IAccessible& o) { return o.get_accName(c, a); });
  }
  HRESULT get_accValue(LONG c, std::string* a) override {
    return Call([&](IAccessible& o) { return o.get_accValue(c, a); });
  }
  HRESULT get_accDescription(LONG c, std::string* a) override {
    return Call([&](IAccessible& o) { return o.get_accDescription(c, a); });
  }
  HRESULT get_accRole(LONG c, DWORD* a) override {
    return Call([&](IAccessible& o) { return o.get_accRole(c, a); });
  }
  HRESULT get_accState(LONG c, DWORD* a) override {
    return Call([&](IAccessible& o) { return o.get_accState(c, a); });
  }
  HRESULT get_accKeyboardShortcut(LONG c, std::string* a) override {
    return Call([&](IAccessible& o) { return o.get_accKeyboardShortcut(c, a); });
  }
  HRESULT get_accDefaultAction(LONG c, std::string* a) override {
    return Call([&](IAccessible& o) { return o.get_accDefaultAction(c, a); });
  }
  HRESULT get_accFocus(LONG* a) override {
    return Call([&](IAccessible& o) { return o.get_accFocus(a); });
  }
  HRESULT get_accSelection(LONG* a) override {
    return Call([&](IAccessible& o) { return o.get_accSelection(a); });
  }
  HRESULT accLocation(LONG* x, LONG* y, LONG* cx, LONG* cy, LONG c) override {
    return Call([&](IAccessible& o) { return o.accLocation(x, y, cx, cy, c); });
  }
  HRESULT accDoDefaultAction(LONG c) override {
    return Call([&](IAccessible& o) { return o.accDoDefaultAction(c); });
  }
  HRESULT put_accValue(LONG c, const std::string& v) override {
    return Call([&](IAccessible& o) { return o.put_accValue(c, v); });
  }
  HWND accChildWindow(LONG c) override {
    HWND h = nullptr;
    // This method returns a handle and not a status, so the answer is carried out through h, which
    // stays null if Call cannot reach the object.
    Call([&](IAccessible& o) {
      h = o.accChildWindow(c);
      return S_OK;
    });
    return h;
  }

 private:
  // Fetches the pointer and uses it within the same call, without storing or deleting it, since
  // the window owns it. A window that is gone or now answers 0 gives E_FAIL.
  template <typename F>
  HRESULT Call(F&& f) {
    if (!IsWindow(m_hwnd)) return E_FAIL;
    auto* object = reinterpret_cast<IAccessible*>(SendMessage(m_hwnd, WM_GETOBJECT, 0, OBJID_CLIENT));
    return object ? f(*object) : E_FAIL;
  }
  HWND m_hwnd;
};

}  // namespace

// Call above casts the number back to IAccessible*, so the pointer must go in as that very type.
// Ownership stays with the window, and a null pointer becomes 0, which reads as no answer.
LRESULT LresultFromObject(IAccessible* pAcc) { return reinterpret_cast<LRESULT>(pAcc); }

HRESULT CreateStdAccessibleObject(HWND hwnd, LONG idObject, std::unique_ptr<IAccessible>* ppvObject) {
  if (!ppvObject) return E_INVALIDARG;
  // Emptied before any check that can fail, so on an error the caller holds null and not an
  // earlier object.
  ppvObject->reset();
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return E_INVALIDARG;
  }
  if (idObject != OBJID_CLIENT && idObject != OBJID_WINDOW) return E_INVALIDARG;
  const std::string cls = ClassOf(hwnd);
  // OBJID_WINDOW gets the plain object whatever the class; only the client area is described by
  // class. A class name not listed below also ends with the plain WindowObject.
  if (idObject == OBJID_WINDOW) {
    *ppvObject = std::make_unique<WindowObject>(hwnd);
  } else if (cls == "BUTTON") {
    *ppvObject = std::make_unique<ButtonObject>(hwnd);
  } else if (cls == "STATIC") {
    *ppvObject = std::make_unique<StaticObject>(hwnd);
  } else if (cls == "EDIT") {
    *ppvObject = std::make_unique<EditObject>(hwnd);
  } else if (cls == "LISTBOX") {
    *ppvObject = std::make_unique<ListBoxObject>(hwnd);
  } else if (cls == "#32770") {
    *ppvObject = std::make_unique<DialogObject>(hwnd);
  } else if (cls == "#32768") {
    *ppvObject = std::make_unique<MenuObject>(hwnd);
  } else {
    *ppvObject = std::make_unique<WindowObject>(hwnd);
  }
  return S_OK;
}

HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwId, std::unique_ptr<IAccessible>* ppvObject) {
  if (!ppvObject) return E_INVALIDARG;
  ppvObject->reset();
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return E_INVALIDARG;
  }
  // Object ids are negative LONGs passed as a DWORD: 0xFFFFFFFC turns back into OBJID_CLIENT.
  const auto id = static_cast<LONG>(dwId);
  // The answer is only tested here, not kept; OwnObjectRef asks for it again at each call. Any
  // other id, or an answer of 0, goes to the system's objects.
  if (id == OBJID_CLIENT && SendMessage(hwnd, WM_GETOBJECT, 0, OBJID_CLIENT) != 0) {
    *ppvObject = std::make_unique<OwnObjectRef>(hwnd);
    return S_OK;
  }
  return CreateStdAccessibleObject(hwnd, id, ppvObject);
}
