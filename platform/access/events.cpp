// The events the bridge sends: the window system's events (SetWinEventHook) as AT-SPI
// signals. What a signal reports as changed is measured against what was last told, so that
// a client's copy of the tree stays right: children added and removed by index, states
// that really changed, the text inserted and deleted.
#include <algorithm>

#include "platform/access/bridge.h"
#include "platform/access/edit_text.h"
#include "platform/access/paths.h"

namespace platform::access {
namespace {

using namespace atspi;

constexpr const char* kObjectEvent = "org.a11y.atspi.Event.Object";
constexpr const char* kWindowEvent = "org.a11y.atspi.Event.Window";
constexpr const char* kFocusEvent = "org.a11y.atspi.Event.Focus";

// The states whose changes are told, with their AT-SPI names.
struct NamedState {
  State state;
  const char* name;
};
constexpr NamedState kToldStates[] = {
    {kStateChecked, "checked"},       {kStateIndeterminate, "indeterminate"},
    {kStateExpanded, "expanded"},     {kStateCollapsed, "collapsed"},
    {kStateExpandable, "expandable"}, {kStateSelected, "selected"},
    {kStatePressed, "pressed"},       {kStateEnabled, "enabled"},
    {kStateSensitive, "sensitive"},   {kStateShowing, "showing"},
    {kStateVisible, "visible"},
};

std::pair<HWND, LONG> Key(const Node& node) { return {node.hwnd, node.child}; }

}  // namespace

void Bridge::Emit(const Node& node, const char* iface, const char* member, const std::string& detail, int detail1,
                  int detail2, const std::string& data) {
  Message signal(dbus_message_new_signal(PathOf(node).c_str(), iface, member));
  Writer w(signal.get());
  w.str(detail).i32(detail1).i32(detail2).variantString(data).openArray("{sv}").close();
  Send(signal.get());
}

void Bridge::EmitRef(const Node& node, const char* iface, const char* member, const std::string& detail, int detail1,
                     int detail2, const ObjectRef& data) {
  Message signal(dbus_message_new_signal(PathOf(node).c_str(), iface, member));
  Writer w(signal.get());
  w.str(detail).i32(detail1).i32(detail2).variantRef(data).openArray("{sv}").close();
  Send(signal.get());
}

void Bridge::EmitState(const Node& node, const char* state, bool on) {
  Emit(node, kObjectEvent, "StateChanged", state, on ? 1 : 0, 0, "");
}

// The states that changed since last told; a node told nothing yet tells the states that
// it can change (checked for a check box, expanded and collapsed for a category).
void Bridge::TellStates(const Node& node) {
  const StateSet now = States(node);
  auto it = m_states.find(Key(node));
  StateSet before = 0;
  if (it != m_states.end()) {
    before = it->second;
  } else {
    StateSet changeable = 0;
    if (now & Bit(kStateCheckable)) changeable |= Bit(kStateChecked);
    if (now & Bit(kStateExpandable)) changeable |= Bit(kStateExpanded) | Bit(kStateCollapsed);
    before = now ^ changeable;
  }
  m_states[Key(node)] = now;
  for (const NamedState& s : kToldStates)
    if ((now ^ before) & Bit(s.state)) EmitState(node, s.name, now & Bit(s.state));
}

// The children that went and came since last told (a node whose children nobody asked for
// has nothing to tell).
void Bridge::TellChildren(const Node& parent) {
  auto it = m_children.find(Key(parent));
  if (it == m_children.end()) return;
  std::vector<Node> before = it->second;
  const std::vector<Node> now = Children(parent);
  it->second = now;
  // Removed from the end, so that each index is right when its event arrives.
  for (int i = static_cast<int>(before.size()) - 1; i >= 0; --i) {
    if (std::find(now.begin(), now.end(), before[i]) != now.end()) continue;
    EmitRef(parent, kObjectEvent, "ChildrenChanged", "remove", i, 0, Ref(before[i]));
    before.erase(before.begin() + i);
  }
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (i < before.size() && before[i] == now[i]) continue;
    auto at = std::find(before.begin(), before.end(), now[i]);
    if (at != before.end()) {
      // Moved: told as gone from its old place and added at its new one.
      EmitRef(parent, kObjectEvent, "ChildrenChanged", "remove", static_cast<int>(at - before.begin()), 0, Ref(now[i]));
      before.erase(at);
    }
    before.insert(before.begin() + static_cast<std::ptrdiff_t>(i), now[i]);
    EmitRef(parent, kObjectEvent, "ChildrenChanged", "add", static_cast<int>(i), 0, Ref(now[i]));
  }
}

// An edit's text and caret as they are when it comes to be seen, so that what changes
// later is told as the change.
void Bridge::Seed(HWND hwnd) {
  if (!TextWindow(Node{hwnd, CHILDID_SELF}) || m_texts.count(hwnd)) return;
  const EditText t = ReadEdit(hwnd);
  m_texts[hwnd] = t.text;
  m_carets[hwnd] = t.caret;
}

void Bridge::TellFocus(Node node) {
  if (node.child == CHILDID_SELF) {
    // A control whose focus is on one of its items: the item has it.
    if (std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd)) {
      LONG focused = CHILDID_SELF;
      if (object->get_accFocus(&focused) == S_OK && focused > 0) {
        HWND window = object->accChildWindow(focused);
        // Unless the window standing in the item has the focus itself.
        if (!(window && (GetFocus() == window || IsChild(window, GetFocus())))) node.child = focused;
      }
    }
  }
  if (node == m_focus) return;
  Seed(node.hwnd);
  if (Alive(m_focus) && !m_focus.app()) {
    EmitState(m_focus, "focused", false);
    m_states[Key(m_focus)] = States(m_focus);
  }
  m_focus = node;
  EmitState(node, "focused", true);
  Emit(node, kFocusEvent, "Focus", "", 0, 0, "");
  m_states[Key(node)] = States(node);
}

void Bridge::TellSelection(HWND hwnd, LONG child) {
  const Node list{hwnd, CHILDID_SELF};
  auto it = m_selected.find(hwnd);
  if (it != m_selected.end() && it->second != child && Alive(Node{hwnd, it->second})) {
    const Node before{hwnd, it->second};
    EmitState(before, "selected", false);
    m_states[Key(before)] = States(before);
  }
  m_selected[hwnd] = child;
  if (child != CHILDID_SELF) {
    const Node now{hwnd, child};
    EmitState(now, "selected", true);
    m_states[Key(now)] = States(now);
  }
  Emit(list, kObjectEvent, "SelectionChanged", "", 0, 0, "");
  // Selecting the row the caret is on moves no caret, yet the focus, which a focused list
  // has on its selected row, moved to it.
  if (GetFocus() == hwnd) TellFocus(list);
}

// The text inserted and deleted since last told: the part between the common beginning
// and the common end.
void Bridge::TellText(HWND edit) {
  const Node node{edit, CHILDID_SELF};
  const std::string now = ReadEdit(edit).text;
  auto it = m_texts.find(edit);
  const std::string before = it != m_texts.end() ? it->second : std::string();
  m_texts[edit] = now;
  if (now == before) return;
  const int a = CharCount(before), b = CharCount(now);
  int head = 0;
  while (head < a && head < b && Slice(before, head, head + 1) == Slice(now, head, head + 1)) ++head;
  int tail = 0;
  while (tail < a - head && tail < b - head &&
         Slice(before, a - tail - 1, a - tail) == Slice(now, b - tail - 1, b - tail))
    ++tail;
  if (a - head - tail > 0)
    Emit(node, kObjectEvent, "TextChanged", "delete", head, a - head - tail, Slice(before, head, a - tail));
  if (b - head - tail > 0)
    Emit(node, kObjectEvent, "TextChanged", "insert", head, b - head - tail, Slice(now, head, b - tail));
}

void Bridge::TellCaret(HWND edit) {
  const EditText t = ReadEdit(edit);
  auto it = m_carets.find(edit);
  if (it != m_carets.end() && it->second == t.caret) return;
  m_carets[edit] = t.caret;
  Emit(Node{edit, CHILDID_SELF}, kObjectEvent, "TextCaretMoved", "", t.caret, 0, "");
}

// A value that is not text (a row's, a combo box's) is told as the description.
void Bridge::TellValue(const Node& node) {
  if (TextWindow(node)) {
    TellText(node.hwnd);
    return;
  }
  Emit(node, kObjectEvent, "PropertyChange", "accessible-description", 0, 0, Description(node));
}

void Bridge::TellActive(HWND hwnd) {
  if (hwnd == m_active) return;
  if (m_active && IsWindow(m_active)) {
    const Node before{m_active, CHILDID_SELF};
    Emit(before, kWindowEvent, "Deactivate", "", 0, 0, Name(before));
    EmitState(before, "active", false);
  }
  m_active = hwnd;
  if (!hwnd) return;
  const Node now{hwnd, CHILDID_SELF};
  Emit(now, kWindowEvent, "Activate", "", 0, 0, Name(now));
  EmitState(now, "active", true);
}

void Bridge::OnWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
  if (!hwnd) return;
  const bool window = idObject == OBJID_WINDOW || idObject == OBJID_CLIENT;
  const Node node{hwnd, window ? idChild : CHILDID_SELF};
  const bool topLevel = window && idChild == CHILDID_SELF && TopLevelOf(node) == hwnd;
  switch (event) {
    case EVENT_OBJECT_SHOW:
    case EVENT_OBJECT_HIDE:
    case EVENT_OBJECT_DESTROY:
      if (!window || idChild != CHILDID_SELF) return;
      // A window destroyed while shown was hidden first, and told so then.
      if (topLevel && event == EVENT_OBJECT_SHOW) Emit(node, kWindowEvent, "Create", "", 0, 0, Name(node));
      if (topLevel && event == EVENT_OBJECT_HIDE) Emit(node, kWindowEvent, "Destroy", "", 0, 0, Name(node));
      if (event == EVENT_OBJECT_SHOW) Seed(hwnd);
      if (std::optional<Node> parent = Parent(node)) TellChildren(*parent);
      if (event == EVENT_OBJECT_DESTROY) {
        std::erase_if(m_children, [&](const auto& e) { return e.first.first == hwnd; });
        std::erase_if(m_states, [&](const auto& e) { return e.first.first == hwnd; });
        m_texts.erase(hwnd);
        m_carets.erase(hwnd);
        m_selected.erase(hwnd);
        if (m_active == hwnd) m_active = nullptr;
      }
      return;
    case EVENT_OBJECT_REORDER:
      if (window) TellChildren(node);
      return;
    case EVENT_OBJECT_FOCUS:
      if (window) TellFocus(node);
      return;
    case EVENT_SYSTEM_FOREGROUND:
      TellActive(hwnd);
      return;
    case EVENT_OBJECT_STATECHANGE:
      if (window) TellStates(node);
      return;
    case EVENT_OBJECT_SELECTION:
      if (window) TellSelection(hwnd, idChild);
      return;
    case EVENT_OBJECT_VALUECHANGE:
      if (window) TellValue(node);
      return;
    case EVENT_OBJECT_NAMECHANGE:
      if (window) Emit(node, kObjectEvent, "PropertyChange", "accessible-name", 0, 0, Name(node));
      return;
    case EVENT_OBJECT_LOCATIONCHANGE:
      if (idObject == OBJID_CARET && TextWindow(Node{hwnd, CHILDID_SELF})) TellCaret(hwnd);
      return;
    case EVENT_OBJECT_TEXTSELECTIONCHANGED:
      if (TextWindow(Node{hwnd, CHILDID_SELF}))
        Emit(Node{hwnd, CHILDID_SELF}, kObjectEvent, "TextSelectionChanged", "", 0, 0, "");
      return;
    default:
      return;
  }
}

}  // namespace platform::access
