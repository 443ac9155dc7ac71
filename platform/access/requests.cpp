// The requests the bridge answers: the AT-SPI interfaces of each node (Accessible,
// Application, Component, Action, Text, EditableText, Selection), their properties, and
// the registry's question for a cache (we keep none: every answer is read when asked).
#include <cctype>
#include <cstring>
#include <functional>
#include <map>

#include "platform/access/bridge.h"
#include "platform/access/edit_text.h"
#include "platform/access/paths.h"
#include "platform/display/display.h"

namespace platform::access {
namespace {

using namespace atspi;

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
constexpr const char* kApplication = "org.a11y.atspi.Application";
constexpr const char* kComponent = "org.a11y.atspi.Component";
constexpr const char* kAction = "org.a11y.atspi.Action";
constexpr const char* kText = "org.a11y.atspi.Text";
constexpr const char* kEditableText = "org.a11y.atspi.EditableText";
constexpr const char* kSelection = "org.a11y.atspi.Selection";
// The next two interfaces are absent from InterfacesOf, so Handle has to test for them before it
// asks Implements; otherwise calls to them would be refused as unknown.
constexpr const char* kProperties = "org.freedesktop.DBus.Properties";
constexpr const char* kIntrospectable = "org.freedesktop.DBus.Introspectable";

// One request in hand: the node it is for, the call, and the reply being written.
struct Request {
  Bridge& bridge;
  Node node;
  DBusMessage* call;
  Message reply;
  // The writer is made on first use, so a call that writes nothing, such as a property Set, sends
  // its reply with no arguments. Repeated calls return the same writer, which lets Properties and
  // WriteProperty append to one reply.
  Writer& out() {
    if (!writer) writer = std::make_unique<Writer>(reply.get());
    return *writer;
  }
  // Declared after `reply` so that it is destroyed first: it is built on the message that `reply`
  // holds.
  std::unique_ptr<Writer> writer;
};

// Only `a` may be null. A D-Bus call may leave out its interface, and such a call then matches
// none of the names.
bool Has(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

std::string Lower(std::string s) {
  // The cast matters: std::tolower is undefined for negative values other than EOF, which a signed
  // char above 127 would give.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "Alt+F4" as AT-SPI writes a key: "<Alt>F4".
std::string KeyOf(const std::string& shortcut) {
  std::string key, rest = shortcut;
  for (;;) {
    const std::size_t plus = rest.find('+');
    // A plus sign at the very end is the key itself, not a separator. "Ctrl+Shift+S" becomes
    // "<Control><Shift>S", and "Ctrl++" leaves "+" as the rest and becomes "<Control>+".
    if (plus == std::string::npos || plus + 1 >= rest.size()) break;
    std::string modifier = rest.substr(0, plus);
    if (modifier == "Ctrl") modifier = "Control";
    key += "<" + modifier + ">";
    rest = rest.substr(plus + 1);
  }
  return key + rest;
}

// The node's interfaces, in the order they are listed.
std::vector<const char*> InterfacesOf(const Node& node) {
  // The list is worked out afresh from the node's present state, so it can change between calls,
  // for example when an edit control becomes read-only. Handle refuses a call to an interface that
  // is not in it, so what GetInterfaces lists and what is answered stay in step.
  std::vector<const char*> ifaces{kAccessible};
  if (node.app()) {
    ifaces.push_back(kApplication);
    return ifaces;
  }
  ifaces.push_back(kComponent);
  if (!DefaultAction(node).empty()) ifaces.push_back(kAction);
  if (HWND edit = TextWindow(node)) {
    ifaces.push_back(kText);
    if (!(GetWindowLong(edit, GWL_STYLE) & ES_READONLY)) ifaces.push_back(kEditableText);
  }
  const Role role = RoleOf(node);
  if (role == kRoleList || role == kRoleTree || role == kRoleMenu || role == kRoleComboBox)
    ifaces.push_back(kSelection);
  return ifaces;
}

bool Implements(const Node& node, const char* iface) {
  for (const char* i : InterfacesOf(node))
    if (std::strcmp(i, iface) == 0) return true;
  return false;
}

// -- Properties, written as a variant.

bool WriteProperty(Request& r, const char* iface, const std::string& name) {
  // Returns false with nothing written when the interface or name is unknown, which a Get turns
  // into an error reply. Each name handled here should also stand in PropertyNames, or GetAll will
  // not report it.
  Writer& w = r.out();
  const Node& n = r.node;
  if (Has(iface, kAccessible)) {
    if (name == "Name") return w.variantString(Name(n)), true;
    if (name == "Description") return w.variantString(Description(n)), true;
    if (name == "Parent") {
      std::optional<Node> parent = Parent(n);
      // A node without a parent answers with the bridge's desktop reference, which links the
      // application into the tree above it.
      return w.variantRef(parent ? r.bridge.Ref(*parent) : r.bridge.desktop), true;
    }
    // Counted through ToldChildren, the same list GetChildAtIndex and GetChildren use, so counts
    // and indexes agree as long as the tree does not change in between.
    if (name == "ChildCount") return w.variantInt(static_cast<int>(r.bridge.ToldChildren(n).size())), true;
    if (name == "Locale") return w.variantString("en_US.UTF-8"), true;
    if (name == "AccessibleId" || name == "HelpText") return w.variantString(""), true;
  } else if (Has(iface, kApplication) && n.app()) {
    if (name == "ToolkitName") return w.variantString("platform"), true;
    if (name == "Version") return w.variantString("1.0"), true;
    if (name == "AtspiVersion") return w.variantString("2.1"), true;
    if (name == "Id") return w.variantInt(r.bridge.appId), true;
  } else if (Has(iface, kAction)) {
    if (name == "NActions") return w.variantInt(DefaultAction(n).empty() ? 0 : 1), true;
  } else if (Has(iface, kText)) {
    const EditText t = ReadEdit(TextWindow(n));
    if (name == "CharacterCount") return w.variantInt(CharCount(t.text)), true;
    if (name == "CaretOffset") return w.variantInt(t.caret), true;
  } else if (Has(iface, kSelection)) {
    if (name == "NSelectedChildren") {
      int count = 0;
      for (const Node& c : r.bridge.ToldChildren(n))
        if (States(c) & Bit(kStateSelected)) ++count;
      return w.variantInt(count), true;
    }
  }
  return false;
}

const std::map<std::string, std::vector<std::string>>& PropertyNames() {
  // The names GetAll reports. A name added here needs a branch in WriteProperty too: GetAll
  // ignores that function's result, so an unhandled name would leave a dictionary entry with a key
  // and no value.
  static const std::map<std::string, std::vector<std::string>> names = {
      {kAccessible, {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId", "HelpText"}},
      {kApplication, {"ToolkitName", "Version", "AtspiVersion", "Id"}},
      {kAction, {"NActions"}},
      {kText, {"CharacterCount", "CaretOffset"}},
      {kSelection, {"NSelectedChildren"}},
  };
  return names;
}

bool Properties(Request& r, const char* member) {
  Reader in(r.call);
  const std::string iface = in.str();
  if (Has(member, "Get")) {
    const std::string name = in.str();
    return in.ok() && WriteProperty(r, iface.c_str(), name);
  }
  if (Has(member, "GetAll")) {
    if (!in.ok()) return false;
    Writer& w = r.out();
    w.openArray("{sv}");
    auto it = PropertyNames().find(iface);
    // An interface that has no properties, or that the node lacks, gives an empty dictionary and
    // not an error.
    if (it != PropertyNames().end() && Implements(r.node, iface.c_str())) {
      for (const std::string& name : it->second) {
        w.openDictEntry().str(name);
        WriteProperty(r, iface.c_str(), name);
        w.close();
      }
    }
    w.close();
    return true;
  }
  if (Has(member, "Set")) {
    const std::string name = in.str();
    std::optional<std::int32_t> value = in.variantInt();
    // The application's Id is the one property that can be written. Any other target, or a value
    // that is not an integer variant, makes the call fail before anything is changed.
    if (!in.ok() || !value || iface != kApplication || name != "Id" || !r.node.app()) return false;
    r.bridge.appId = *value;
    return true;
  }
  return false;
}

// -- org.a11y.atspi.Accessible

bool AccessibleCall(Request& r, const char* m) {
  // Every branch may write before it knows the call is good, because Handle drops this reply and
  // builds a separate error message when false is returned.
  Writer& w = r.out();
  const Node& n = r.node;
  if (Has(m, "GetChildAtIndex")) {
    Reader in(r.call);
    const int index = in.i32();
    const std::vector<Node> children = r.bridge.ToldChildren(n);
    if (!in.ok()) return false;
    // An index outside the list, negative ones included, is answered with the null reference. Only
    // an argument that cannot be read is an error.
    w.ref(index >= 0 && index < static_cast<int>(children.size()) ? r.bridge.Ref(children[index]) : r.bridge.NullRef());
    return true;
  }
  if (Has(m, "GetChildren")) {
    w.openArray("(so)");
    for (const Node& c : r.bridge.ToldChildren(n)) w.ref(r.bridge.Ref(c));
    w.close();
    return true;
  }
  if (Has(m, "GetIndexInParent")) return w.i32(IndexInParent(n)), true;
  if (Has(m, "GetRelationSet")) {
    w.openArray("(ua(so))");
    // A radio button is a member of its group, which a screen reader counts ("2 of 2").
    if (const std::vector<Node> group = RadioGroupOf(n); !group.empty()) {
      // One relation is a struct of its type and its targets. The two closes below end the target
      // array and then the struct; the outer array is closed after the block, so a node without a
      // group yields an empty array.
      w.openStruct().u32(kRelationMemberOf).openArray("(so)");
      for (const Node& member : group) w.ref(r.bridge.Ref(member));
      w.close().close();
    }
    w.close();
    return true;
  }
  if (Has(m, "GetRole")) return w.u32(RoleOf(n)), true;
  if (Has(m, "GetRoleName") || Has(m, "GetLocalizedRoleName")) return w.str(""), true;
  if (Has(m, "GetState")) {
    const StateSet s = States(n);
    // The 64 state bits travel as two 32-bit words, low word first. State 33, for instance, is bit
    // 1 of the second word, which then holds 2.
    w.openArray("u").u32(static_cast<std::uint32_t>(s)).u32(static_cast<std::uint32_t>(s >> 32)).close();
    return true;
  }
  if (Has(m, "GetAttributes")) return w.stringMap({}), true;
  if (Has(m, "GetApplication")) return w.ref(r.bridge.Ref(Node{})), true;
  if (Has(m, "GetInterfaces")) {
    w.openArray("s");
    for (const char* i : InterfacesOf(n)) w.str(i);
    w.close();
    return true;
  }
  return false;
}

// -- org.a11y.atspi.Application

bool ApplicationCall(Request& r, const char* m) {
  if (Has(m, "GetLocale")) return r.out().str("en_US.UTF-8"), true;
  // No connection of its own: clients talk to the application through the bus.
  if (Has(m, "GetApplicationBusAddress")) return r.out().str(""), true;
  return false;
}

// -- org.a11y.atspi.Component

// Screen rectangles and points as the host desktop shows them, which is what clients see.
RECT ToDesktop(const RECT& screen) { return display::HasCurrent() ? display::Current().toDesktop(screen) : screen; }
// The inverse of ToDesktop, for points that come from clients. Without a current display both
// leave coordinates as they are.
POINT FromDesktop(POINT desktop) { return display::HasCurrent() ? display::Current().fromDesktop(desktop) : desktop; }

// The desktop point where a coordinate type's origin is for a node.
POINT Origin(const Node& node, std::uint32_t coords) {
  // The origin is returned in desktop coordinates, since the callers add or subtract it there. Any
  // type other than window or parent counts from the desktop's own origin, and so does a parent
  // type when the parent is missing or is the application, which has no window to measure from.
  RECT base{};
  if (coords == kCoordWindow) {
    GetWindowRect(TopLevelOf(node), &base);
  } else if (coords == kCoordParent) {
    std::optional<Node> parent = Parent(node);
    if (!parent || parent->app()) return POINT{};
    base = Extents(*parent);
  } else {
    return POINT{};
  }
  const RECT d = ToDesktop(base);
  return POINT{d.left, d.top};
}

// A screen rectangle in a coordinate type's terms.
RECT InCoords(const Node& node, const RECT& screen, std::uint32_t coords) {
  // Conversion to the desktop comes before the shift, because Origin is a desktop point too. With
  // the origin at x 100, a rectangle whose desktop left edge is 150 comes out at 50, its width
  // unchanged.
  RECT r = ToDesktop(screen);
  const POINT o = Origin(node, coords);
  OffsetRect(&r, -o.x, -o.y);
  return r;
}

// A point given in a coordinate type's terms, on the screen.
POINT ScreenPoint(const Node& node, int x, int y, std::uint32_t coords) {
  // Undoes InCoords for a single point: the origin is added while still in desktop terms, and only
  // the sum is converted to the screen. Swapping the two steps would mix coordinate spaces.
  const POINT o = Origin(node, coords);
  return FromDesktop(POINT{x + o.x, y + o.y});
}

// The deepest showing node at a screen point, starting below `node`.
std::optional<Node> NodeAt(Bridge& bridge, const Node& node, POINT at) {
  // Children are tried from last to first, so where two overlap the later one wins. A child that
  // is not showing or does not contain the point is skipped with its whole subtree, and the search
  // commits to the first match. The starting node itself is never returned: if no child matches,
  // the result is empty.
  std::vector<Node> children = bridge.ToldChildren(node);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const RECT r = Extents(*it);
    if ((States(*it) & Bit(kStateShowing)) && PtInRect(&r, at)) {
      std::optional<Node> deeper = NodeAt(bridge, *it, at);
      return deeper ? deeper : *it;
    }
  }
  return std::nullopt;
}

bool ComponentCall(Request& r, const char* m) {
  Writer& w = r.out();
  const Node& n = r.node;
  Reader in(r.call);
  if (Has(m, "GetExtents")) {
    const std::uint32_t coords = in.u32();
    const RECT e = InCoords(n, Extents(n), coords);
    w.openStruct().i32(e.left).i32(e.top).i32(e.right - e.left).i32(e.bottom - e.top).close();
    // The arguments are checked only now. A bad one makes the call fail, and the values already
    // written are dropped with the reply.
    return in.ok();
  }
  if (Has(m, "GetPosition")) {
    const std::uint32_t coords = in.u32();
    const RECT e = InCoords(n, Extents(n), coords);
    w.i32(e.left).i32(e.top);
    return in.ok();
  }
  if (Has(m, "GetSize")) {
    const RECT e = ToDesktop(Extents(n));
    return w.i32(e.right - e.left).i32(e.bottom - e.top), true;
  }
  if (Has(m, "Contains") || Has(m, "GetAccessibleAtPoint")) {
    const int x = in.i32(), y = in.i32();
    const std::uint32_t coords = in.u32();
    if (!in.ok()) return false;
    // Extents are in screen coordinates, so the client's point is brought to the screen before the
    // two are compared. PtInRect leaves out the right and bottom edges: a rectangle from 10 to 20
    // contains 19 but not 20.
    const RECT e = Extents(n);
    const POINT at = ScreenPoint(n, x, y, coords);
    if (Has(m, "Contains")) return w.boolean(PtInRect(&e, at) != 0), true;
    std::optional<Node> hit = NodeAt(r.bridge, n, at);
    return w.ref(hit ? r.bridge.Ref(*hit) : r.bridge.NullRef()), true;
  }
  if (Has(m, "GetLayer")) {
    // Top means the node is a top-level window itself and not a simple child inside one. A
    // top-level menu is put in the popup layer, any other top-level window in the window layer,
    // and the rest in the widget layer.
    const bool top = n.child == CHILDID_SELF && TopLevelOf(n) == n.hwnd;
    return w.u32(RoleOf(n) == kRoleMenu && top ? kLayerPopup : top ? kLayerWindow : kLayerWidget), true;
  }
  if (Has(m, "GetMDIZOrder")) {
    const dbus_int16_t z = -1;
    return w.basic(DBUS_TYPE_INT16, &z), true;
  }
  if (Has(m, "GrabFocus")) {
    // A simple child has no window of its own to take the focus, so only whole windows qualify.
    // The reply comes from asking GetFocus afterwards, so it tells whether the focus really
    // arrived.
    const bool can = (States(n) & Bit(kStateFocusable)) && n.child == CHILDID_SELF;
    if (can) SetFocus(n.hwnd);
    return w.boolean(can && GetFocus() == n.hwnd), true;
  }
  if (Has(m, "GetAlpha")) {
    const double alpha = 1.0;
    return w.basic(DBUS_TYPE_DOUBLE, &alpha), true;
  }
  return false;
}

// -- org.a11y.atspi.Action

bool ActionCall(Request& r, const char* m) {
  Writer& w = r.out();
  // A node has at most one action, its default one, so index 0 is the only valid index and an
  // empty name means there is none.
  const std::string action = DefaultAction(r.node);
  if (Has(m, "GetActions")) {
    w.openArray("(sss)");
    if (!action.empty()) w.openStruct().str(Lower(action)).str(action).str("").close();
    w.close();
    return true;
  }
  // Every method below starts with an action index, so it is read once here. An index that is out
  // of range gives empty strings or false, while an unreadable one is an error.
  Reader in(r.call);
  const int index = in.i32();
  if (!in.ok()) return false;
  const bool valid = index == 0 && !action.empty();
  if (Has(m, "GetName")) return w.str(valid ? Lower(action) : ""), true;
  if (Has(m, "GetLocalizedName")) return w.str(valid ? action : ""), true;
  if (Has(m, "GetDescription")) return w.str(""), true;
  if (Has(m, "GetKeyBinding")) {
    std::string binding;
    // The object is looked up only for a valid action; otherwise the pointer is null and the
    // binding stays empty.
    if (std::unique_ptr<IAccessible> object = valid ? ObjectOf(r.node.hwnd) : nullptr) {
      std::string shortcut;
      object->get_accKeyboardShortcut(r.node.child, &shortcut);
      // Our own controls' shortcuts are mnemonics, a menu item's is its accelerator.
      if (!shortcut.empty())
        binding = RoleOf(r.node) == kRoleMenuItem ? ";;" + KeyOf(shortcut) : KeyOf(shortcut) + ";;";
    }
    return w.str(binding), true;
  }
  if (Has(m, "DoAction")) return w.boolean(valid && DoDefaultAction(r.node)), true;
  return false;
}

// -- org.a11y.atspi.Text and EditableText

bool TextCall(Request& r, const char* m) {
  Writer& w = r.out();
  HWND edit = TextWindow(r.node);
  // The text, caret and selection are read once, before any branch acts, so each answer is
  // computed from the control's state when the call came in.
  const EditText t = ReadEdit(edit);
  Reader in(r.call);
  auto run = [&](const TextRun& run) { w.str(run.text).i32(run.start).i32(run.end); };
  if (Has(m, "GetText")) {
    const int start = in.i32(), end = in.i32();
    return w.str(Slice(t.text, start, end)), in.ok();
  }
  if (Has(m, "SetCaretOffset")) {
    const int offset = in.i32();
    if (!in.ok()) return false;
    // Equal ends make an empty selection, which moves the caret and drops whatever was selected.
    SendMessage(edit, EM_SETSEL, offset, offset);
    return w.boolean(true), true;
  }
  if (Has(m, "GetTextAtOffset") || Has(m, "GetTextBeforeOffset") || Has(m, "GetTextAfterOffset")) {
    const int offset = in.i32();
    const Unit unit = UnitOfBoundary(in.u32());
    if (!in.ok()) return false;
    // Before and after are found by stepping just outside the run at the offset. If that run is 4
    // to 7, the one before is looked up at offset 3 and the one after at offset 7. When the text
    // has only 7 characters there is nothing after it, and the answer is an empty run at 7.
    TextRun at = RunAt(t.text, offset, unit);
    if (Has(m, "GetTextBeforeOffset")) at = at.start > 0 ? RunAt(t.text, at.start - 1, unit) : TextRun{};
    if (Has(m, "GetTextAfterOffset"))
      at = at.end < CharCount(t.text) ? RunAt(t.text, at.end, unit) : TextRun{"", at.end, at.end};
    return run(at), true;
  }
  if (Has(m, "GetStringAtOffset")) {
    const int offset = in.i32();
    const Unit unit = UnitOfGranularity(in.u32());
    return run(RunAt(t.text, offset, unit)), in.ok();
  }
  if (Has(m, "GetCharacterAtOffset")) {
    // Decodes the single UTF-8 character at the offset into its code point: the lead byte gives
    // its low bits and each following byte six more. For C3 A9 that is (3 << 6) | 0x29 = 233. An
    // empty slice answers 0.
    const int offset = in.i32();
    const std::string c = Slice(t.text, offset, offset + 1);
    int code = 0;
    if (!c.empty()) {
      const auto* b = reinterpret_cast<const unsigned char*>(c.data());
      code = c.size() == 1   ? b[0]
             : c.size() == 2 ? ((b[0] & 0x1F) << 6) | (b[1] & 0x3F)
             : c.size() == 3 ? ((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F)
                             : ((b[0] & 0x07) << 18) | ((b[1] & 0x3F) << 12) | ((b[2] & 0x3F) << 6) | (b[3] & 0x3F);
    }
    return w.i32(code), in.ok();
  }
  // There is one selection at most, and an empty one, where the caret merely stands, counts as
  // none.
  if (Has(m, "GetNSelections")) return w.i32(t.selStart != t.selEnd ? 1 : 0), true;
  if (Has(m, "GetSelection")) {
    const int index = in.i32();
    const bool has = index == 0 && t.selStart != t.selEnd;
    return w.i32(has ? t.selStart : 0).i32(has ? t.selEnd : 0), in.ok();
  }
  if (Has(m, "SetSelection") || Has(m, "AddSelection")) {
    // SetSelection carries a selection number ahead of the two offsets. It has to be read to reach
    // them, but its value is unused because there is just one selection.
    if (Has(m, "SetSelection")) in.i32();
    const int start = in.i32(), end = in.i32();
    if (!in.ok()) return false;
    SendMessage(edit, EM_SETSEL, start, end);
    return w.boolean(true), true;
  }
  if (Has(m, "RemoveSelection")) {
    // Collapses the selection onto the caret read earlier, so the caret stays where it was.
    SendMessage(edit, EM_SETSEL, t.caret, t.caret);
    return w.boolean(true), true;
  }
  if (Has(m, "GetCharacterExtents") || Has(m, "GetRangeExtents")) {
    const int start = in.i32();
    // A character's extents are those of a range one long, so both methods share the code below.
    // Reading the end offset only for a range keeps the coordinate type the next argument in
    // either case.
    const int end = Has(m, "GetRangeExtents") ? in.i32() : start + 1;
    const std::uint32_t coords = in.u32();
    if (!in.ok()) return false;
    RECT client{};
    GetClientRect(edit, &client);
    const LRESULT a = SendMessage(edit, EM_POSFROMCHAR, start, 0);
    const LRESULT b = SendMessage(edit, EM_POSFROMCHAR, end, 0);
    // The position is packed with x in the low word. The cast to short keeps the sign when text is
    // scrolled off to the left: 0xFFF6 becomes -10 and not 65526. The box takes the full height of
    // the client area.
    RECT e{static_cast<short>(LOWORD(a)), 0, static_cast<short>(LOWORD(b)), client.bottom};
    // EM_POSFROMCHAR gives -1 for a position past the last character, so a range that reaches the
    // end of the text is stretched to the right edge of the client area.
    if (b == -1) e.right = client.right;
    // Passing two points maps both corners from the edit's client area to the screen, which is
    // what InCoords expects.
    MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&e), 2);
    e = InCoords(r.node, e, coords);
    w.i32(e.left).i32(e.top).i32(e.right - e.left).i32(e.bottom - e.top);
    return true;
  }
  if (Has(m, "GetOffsetAtPoint")) {
    const int x = in.i32(), y = in.i32();
    const std::uint32_t coords = in.u32();
    if (!in.ok()) return false;
    POINT at = ScreenPoint(r.node, x, y, coords);
    // The message wants client coordinates, so the point goes from the client's terms to the
    // screen and then into the edit window. The low word of the result is the character index.
    ScreenToClient(edit, &at);
    const LRESULT hit = SendMessage(edit, EM_CHARFROMPOS, 0, MAKELPARAM(at.x, at.y));
    return w.i32(static_cast<int>(LOWORD(hit))), true;
  }
  if (Has(m, "GetAttributes") || Has(m, "GetAttributeRun")) {
    // The offset makes no difference: the whole text is reported as a single run without
    // attributes, from 0 to the character count.
    in.i32();
    w.stringMap({}).i32(0).i32(CharCount(t.text));
    return true;
  }
  if (Has(m, "GetDefaultAttributes") || Has(m, "GetDefaultAttributeSet")) return w.stringMap({}), true;
  if (Has(m, "GetAttributeValue")) return w.str(""), true;
  return false;
}

bool EditableTextCall(Request& r, const char* m) {
  Writer& w = r.out();
  HWND edit = TextWindow(r.node);
  Reader in(r.call);
  // Replaces whatever lies between the two offsets. Equal offsets insert, and an empty text
  // deletes. TRUE lets the user undo the change. The selection must be set first, since
  // EM_REPLACESEL acts on the current one.
  auto replace = [&](int start, int end, const std::string& text) {
    SendMessage(edit, EM_SETSEL, start, end);
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  };
  if (Has(m, "SetTextContents")) {
    const std::string text = in.str();
    if (!in.ok()) return false;
    std::unique_ptr<IAccessible> object = ObjectOf(edit);
    // The text is set through the control's accessible object, and the answer is false if there is
    // no such object or it does not return S_OK.
    return w.boolean(object && object->put_accValue(CHILDID_SELF, text) == S_OK), true;
  }
  if (Has(m, "InsertText")) {
    const int at = in.i32();
    const std::string text = in.str();
    const int length = in.i32();
    if (!in.ok()) return false;
    // Only the first `length` characters of the given text are inserted, at an empty range so that
    // nothing is overwritten.
    replace(at, at, Slice(text, 0, length));
    return w.boolean(true), true;
  }
  if (Has(m, "DeleteText") || Has(m, "CutText") || Has(m, "CopyText")) {
    const int start = in.i32(), end = in.i32();
    if (!in.ok()) return false;
    if (Has(m, "DeleteText")) {
      replace(start, end, "");
    } else {
      // Cut and copy work on the selection, so the range is selected first. The selection that was
      // there before is not restored.
      SendMessage(edit, EM_SETSEL, start, end);
      SendMessage(edit, Has(m, "CutText") ? WM_CUT : WM_COPY, 0, 0);
    }
    // CopyText answers with an empty reply, unlike its two neighbours, which return a boolean.
    if (Has(m, "CopyText")) return true;
    return w.boolean(true), true;
  }
  if (Has(m, "PasteText")) {
    const int at = in.i32();
    if (!in.ok()) return false;
    // The empty selection makes the paste an insertion at this offset; with text still selected,
    // WM_PASTE would replace it.
    SendMessage(edit, EM_SETSEL, at, at);
    SendMessage(edit, WM_PASTE, 0, 0);
    return w.boolean(true), true;
  }
  return false;
}

// -- org.a11y.atspi.Selection

bool SelectionCall(Request& r, const char* m) {
  Writer& w = r.out();
  // The two lists are indexed differently. With children 0 to 4 of which 1 and 3 are selected,
  // GetSelectedChild(1) returns child 3, while IsChildSelected(1) asks about child 1.
  std::vector<Node> selected;
  const std::vector<Node> children = r.bridge.ToldChildren(r.node);
  for (const Node& c : children)
    if (States(c) & Bit(kStateSelected)) selected.push_back(c);
  Reader in(r.call);
  if (Has(m, "GetSelectedChild")) {
    const int index = in.i32();
    if (!in.ok()) return false;
    return w.ref(index >= 0 && index < static_cast<int>(selected.size()) ? r.bridge.Ref(selected[index])
                                                                         : r.bridge.NullRef()),
           true;
  }
  if (Has(m, "IsChildSelected")) {
    const int index = in.i32();
    if (!in.ok()) return false;
    // The range checks come first, so an index outside the list is answered false and never
    // reaches `children`.
    return w.boolean(index >= 0 && index < static_cast<int>(children.size()) &&
                     (States(children[index]) & Bit(kStateSelected))),
           true;
  }
  // Selecting is done with the keyboard or the mouse, as a person does.
  if (Has(m, "SelectChild") || Has(m, "DeselectSelectedChild") || Has(m, "DeselectChild") || Has(m, "SelectAll") ||
      Has(m, "ClearSelection"))
    return w.boolean(false), true;
  return false;
}

// The registry asks an application for its cache of objects; we keep none.
bool CacheCall(Request& r, const char* m) {
  if (!Has(m, "GetItems")) return false;
  // An empty array still has to carry the full element signature, because the client checks the
  // type of the reply.
  r.out().openArray("((so)(so)(so)iiassusau)").close();
  return true;
}

}  // namespace

// Answers one method call: finds the node from the path, picks the handler by interface, then
// sends either the reply it wrote or an error. Messages that are not method calls, or lack a path
// or member, are left to other handlers.
DBusHandlerResult Bridge::Handle(DBusMessage* message) {
  if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  const char* path = dbus_message_get_path(message);
  const char* iface = dbus_message_get_interface(message);
  const char* member = dbus_message_get_member(message);
  if (path == nullptr || member == nullptr) return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  const bool cache = std::strcmp(path, kCachePath) == 0;
  // The cache path names no node, so the application's node stands in for it and passes through
  // the same check below.
  std::optional<Node> node = cache ? Node{} : NodeOfPath(path);
  auto fail = [&](const char* error, const char* text) {
    Message reply(dbus_message_new_error(message, error, text));
    // The caller may have asked for no reply. The message then still counts as handled, but
    // nothing is sent, not even an error.
    if (!dbus_message_get_no_reply(message)) Send(reply.get());
    return DBUS_HANDLER_RESULT_HANDLED;
  };
  if (!node || !Alive(*node)) return fail(DBUS_ERROR_UNKNOWN_OBJECT, "the object is gone");
  Request r{*this, *node, message, Message(dbus_message_new_method_return(message)), nullptr};
  bool answered = false;
  if (Has(iface, kIntrospectable) && Has(member, "Introspect")) {
    answered = true;
    r.out().str("<node/>");
  } else if (cache) {
    answered = CacheCall(r, member);
  } else if (Has(iface, kProperties)) {
    // Reached before the Implements check, since the interface a property belongs to is an
    // argument of the call and not the interface of the message.
    answered = Properties(r, member);
  } else if (iface != nullptr && !Implements(*node, iface)) {
    return fail(DBUS_ERROR_UNKNOWN_INTERFACE, "the object does not have this interface");
  } else if (Has(iface, kAccessible)) {
    answered = AccessibleCall(r, member);
  } else if (Has(iface, kApplication)) {
    answered = ApplicationCall(r, member);
  } else if (Has(iface, kComponent)) {
    answered = ComponentCall(r, member);
  } else if (Has(iface, kAction)) {
    answered = ActionCall(r, member);
  } else if (Has(iface, kText)) {
    answered = TextCall(r, member);
  } else if (Has(iface, kEditableText)) {
    answered = EditableTextCall(r, member);
  } else if (Has(iface, kSelection)) {
    answered = SelectionCall(r, member);
  }
  // A handler returns false for an unknown member as well as for bad arguments. A call without an
  // interface also ends here, except on the cache path, where the member alone decides.
  if (!answered) return fail(DBUS_ERROR_UNKNOWN_METHOD, "no such method or bad arguments");
  // The writer is let go before the message it was writing is sent.
  r.writer.reset();
  if (!dbus_message_get_no_reply(message)) Send(r.reply.get());
  return DBUS_HANDLER_RESULT_HANDLED;
}

std::vector<Node> Bridge::ToldChildren(const Node& node) {
  std::vector<Node> children = Children(node);
  // Each call replaces the list kept for this node with the one about to be told, so the bridge
  // holds what clients last heard. Reading Children directly in a handler would leave that record
  // out of date.
  m_children[{node.hwnd, node.child}] = children;
  return children;
}

}  // namespace platform::access
