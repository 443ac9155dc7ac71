/*
 * Answers each question about the accessible tree by asking the windows and their IAccessible
 * objects afresh, so no result outlives a call. A node is only a window handle plus a child id.
 * Most functions settle the application node first, then fetch the window's object and translate
 * its MSAA answers into AT-SPI terms. Children and Parent are two directions of one relation and
 * place windows by the same two tests, StandsAsChild and Claimant. A change to one needs the
 * matching change in the other, or IndexInParent stops finding nodes.
 */
#include "platform/access/tree.h"

#include <errno.h>

#include <algorithm>

namespace platform::access {
namespace {

using namespace atspi;

// GA_PARENT gives the real parent and not the owner, so an owned dialog counts as top-level. A
// null parent counts too, which lets TopLevelOf end its climb.
bool IsTopLevel(HWND hwnd) {
  HWND parent = GetAncestor(hwnd, GA_PARENT);
  return parent == nullptr || parent == GetDesktopWindow();
}

DWORD MsaaRole(IAccessible& object, LONG child) {
  DWORD role = 0;
  return SUCCEEDED(object.get_accRole(child, &role)) ? role : 0;
}

// A failed query reads as unavailable, so States does not report such a node as enabled.
DWORD MsaaState(IAccessible& object, LONG child) {
  DWORD state = 0;
  return SUCCEEDED(object.get_accState(child, &state)) ? state : STATE_SYSTEM_UNAVAILABLE;
}

// A failure or a negative count becomes 0, so loops from 1 to the count do not run.
LONG ChildCount(IAccessible& object) {
  LONG count = 0;
  return SUCCEEDED(object.get_accChildCount(&count)) && count > 0 ? count : 0;
}

// A window stands in a simple child as the child itself when its own object has the
// child's role (a combo box's edit), else as the child's child (an editor over a row).
bool StandsAsChild(IAccessible& object, LONG child, HWND window) {
  std::unique_ptr<IAccessible> own = ObjectOf(window);
  return own && MsaaRole(*own, CHILDID_SELF) == MsaaRole(object, child);
}

// The simple child of `object` that `window` stands in, 0 for none.
LONG ClaimingChild(IAccessible& object, HWND window) {
  const LONG count = ChildCount(object);
  // Child ids start at 1 because 0 is CHILDID_SELF; that leaves 0 free to mean "none" in the
  // result.
  for (LONG k = 1; k <= count; ++k)
    if (object.accChildWindow(k) == window) return k;
  return 0;
}

// In the order they were created, as a dialog's template gives them: from the bottom of the
// z-order up, where the dialog manager's tab order runs too (new windows go on top).
std::vector<HWND> VisibleChildWindows(HWND parent) {
  std::vector<HWND> windows;
  // GW_CHILD yields the topmost child and GW_HWNDLAST jumps to the bottom one. With A, B, C
  // created in turn, the z-order from the top is C, B, A, and climbing by GW_HWNDPREV returns A,
  // B, C.
  for (HWND h = GetWindow(GetWindow(parent, GW_CHILD), GW_HWNDLAST); h; h = GetWindow(h, GW_HWNDPREV))
    if (IsWindowVisible(h)) windows.push_back(h);
  return windows;
}

// The node that claims `window` as one of its simple children's windows: an object among
// the descendants of the window's parent. nullopt when none does.
std::optional<Node> Claimant(HWND window) {
  HWND parent = GetAncestor(window, GA_PARENT);
  if (parent == nullptr) return std::nullopt;
  // A depth-first walk with an explicit stack: the parent's own object is asked first, then the
  // siblings and what lies below them. Every call may visit the whole subtree, so this is the
  // costly step behind Children, Parent and Name.
  std::vector<HWND> pending{parent};
  while (!pending.empty()) {
    HWND h = pending.back();
    pending.pop_back();
    if (h != window && h != GetDesktopWindow()) {
      if (std::unique_ptr<IAccessible> object = ObjectOf(h)) {
        // If child 3 of h is claimed, the answer is h itself when the roles match, since the
        // window replaces row 3 there. Otherwise it is the node {h, 3}, with the window below that
        // row.
        if (LONG k = ClaimingChild(*object, window))
          return StandsAsChild(*object, k, window) ? Node{h, CHILDID_SELF} : Node{h, k};
      }
    }
    // The window's own descendants are not searched, so it cannot end up below itself in the tree.
    if (h == window) continue;
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) pending.push_back(c);
  }
  return std::nullopt;
}

std::vector<HWND> TopLevels() {
  std::vector<HWND> windows;
  for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
    if (IsWindowVisible(h)) windows.push_back(h);
  // Bottom of the z-order first: the order in which they came up.
  std::reverse(windows.begin(), windows.end());
  return windows;
}

// The state matters only for text, where the protected flag marks a password field, and topLevel
// only for window and client roles. A role without a case, including the 0 of a failed query,
// becomes kRoleUnknown.
Role RoleOfMsaa(DWORD role, DWORD state, bool topLevel) {
  switch (role) {
    case ROLE_SYSTEM_DIALOG:
      return kRoleDialog;
    case ROLE_SYSTEM_WINDOW:
    case ROLE_SYSTEM_CLIENT:
      return topLevel ? kRoleFrame : kRolePanel;
    case ROLE_SYSTEM_PUSHBUTTON:
      return kRolePushButton;
    case ROLE_SYSTEM_RADIOBUTTON:
      return kRoleRadioButton;
    case ROLE_SYSTEM_CHECKBUTTON:
      return kRoleCheckBox;
    case ROLE_SYSTEM_GROUPING:
    case ROLE_SYSTEM_PANE:
      return kRolePanel;
    case ROLE_SYSTEM_STATICTEXT:
      return kRoleLabel;
    case ROLE_SYSTEM_GRAPHIC:
      return kRoleImage;
    case ROLE_SYSTEM_TEXT:
      return state & STATE_SYSTEM_PROTECTED ? kRolePasswordText : kRoleText;
    case ROLE_SYSTEM_LIST:
      return kRoleList;
    case ROLE_SYSTEM_LISTITEM:
      return kRoleListItem;
    case ROLE_SYSTEM_MENUPOPUP:
      return kRoleMenu;
    case ROLE_SYSTEM_MENUBAR:
      return kRoleMenuBar;
    case ROLE_SYSTEM_MENUITEM:
      return kRoleMenuItem;
    case ROLE_SYSTEM_SEPARATOR:
      return kRoleSeparator;
    case ROLE_SYSTEM_OUTLINE:
      return kRoleTree;
    case ROLE_SYSTEM_OUTLINEITEM:
      return kRoleTreeItem;
    case ROLE_SYSTEM_COMBOBOX:
    case ROLE_SYSTEM_DROPLIST:
      return kRoleComboBox;
    case ROLE_SYSTEM_TABLE:
      return kRoleTable;
    case ROLE_SYSTEM_ROW:
      return kRoleTableRow;
    case ROLE_SYSTEM_CELL:
      return kRoleTableCell;
    case ROLE_SYSTEM_SCROLLBAR:
      return kRoleScrollBar;
    default:
      return kRoleUnknown;
  }
}

}  // namespace

// Null also covers a failed request for the object, so callers test the result before use. The
// caller owns the object returned.
std::unique_ptr<IAccessible> ObjectOf(HWND hwnd) {
  std::unique_ptr<IAccessible> object;
  if (!IsWindow(hwnd) || FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT), &object)))
    return nullptr;
  return object;
}

// Only the window is checked, not the child id: a node for a row that has gone stays alive as long
// as its window exists.
bool Alive(const Node& node) { return node.app() || IsWindow(node.hwnd); }

std::vector<Node> Children(const Node& node) {
  std::vector<Node> children;
  if (node.app()) {
    for (HWND h : TopLevels()) children.push_back(Node{h, CHILDID_SELF});
    return children;
  }
  std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd);
  if (!object) return children;
  // A simple child has at most one child, the visible window laid over it. A window with the
  // child's own role is left out here because it already takes the child's place in the list
  // below.
  if (node.child != CHILDID_SELF) {
    HWND window = object->accChildWindow(node.child);
    if (window && IsWindowVisible(window) && !StandsAsChild(*object, node.child, window))
      children.push_back(Node{window, CHILDID_SELF});
    return children;
  }
  const LONG count = ChildCount(*object);
  for (LONG k = 1; k <= count; ++k) {
    HWND window = object->accChildWindow(k);
    // The window replaces child k instead of joining it, so the same control is not listed twice.
    if (window && StandsAsChild(*object, k, window))
      children.push_back(Node{window, CHILDID_SELF});
    else
      children.push_back(Node{node.hwnd, k});
  }
  // A list h with three rows, a scroll bar window and an editor over row 2 gives {h,1}, {h,2},
  // {h,3} and the scroll bar. The editor is skipped here and found as the child of {h,2}.
  for (HWND h : VisibleChildWindows(node.hwnd)) {
    // A window that stands in a simple child somewhere is listed there.
    if (Claimant(h)) continue;
    children.push_back(Node{h, CHILDID_SELF});
  }
  return children;
}

std::optional<Node> Parent(const Node& node) {
  if (node.app()) return std::nullopt;
  if (node.child != CHILDID_SELF) return Node{node.hwnd, CHILDID_SELF};
  // A window that no longer exists is answered with the application node, as a top-level one is.
  if (!IsWindow(node.hwnd) || IsTopLevel(node.hwnd)) return Node{};
  // The claimant must be asked before the window hierarchy, which would put an editor beside the
  // rows and not under its own.
  if (std::optional<Node> claimant = Claimant(node.hwnd)) return claimant;
  return Node{GetAncestor(node.hwnd, GA_PARENT), CHILDID_SELF};
}

// A hidden window also gives -1, since Children lists only visible ones. The sibling list is
// rebuilt on each call, and nodes match by handle and child id together.
int IndexInParent(const Node& node) {
  std::optional<Node> parent = Parent(node);
  if (!parent) return -1;
  const std::vector<Node> siblings = Children(*parent);
  auto it = std::find(siblings.begin(), siblings.end(), node);
  return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

// kRoleInvalid means there is no object to ask; an object with an unmapped role gives
// kRoleUnknown. A simple child is not treated as top-level even when its window is.
Role RoleOf(const Node& node) {
  if (node.app()) return kRoleApplication;
  std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd);
  if (!object) return kRoleInvalid;
  return RoleOfMsaa(MsaaRole(*object, node.child), MsaaState(*object, node.child),
                    node.child == CHILDID_SELF && IsTopLevel(node.hwnd));
}

std::string Name(const Node& node) {
  if (node.app()) return ApplicationName();
  std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd);
  std::string name;
  if (object) object->get_accName(node.child, &name);
  // An editor laid over a row goes by the row's name.
  if (name.empty() && node.child == CHILDID_SELF && !IsTopLevel(node.hwnd))
    if (std::optional<Node> claimant = Claimant(node.hwnd); claimant && claimant->child != CHILDID_SELF)
      return Name(*claimant);
  return name;
}

std::string Description(const Node& node) {
  if (node.app()) return {};
  std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd);
  if (!object) return {};
  std::string description;
  object->get_accDescription(node.child, &description);
  // Text is exempt from the fallback to the value, because the value of an edit is its content.
  if (!description.empty() || MsaaRole(*object, node.child) == ROLE_SYSTEM_TEXT) return description;
  std::string value;
  // Only S_OK counts; another success code, such as S_FALSE, leaves the description empty.
  if (object->get_accValue(node.child, &value) == S_OK) return value;
  return description;
}

StateSet States(const Node& node) {
  if (node.app()) return 0;
  std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd);
  // Without an object no other state can be known, so defunct stands alone.
  if (!object) return Bit(kStateDefunct);
  const DWORD msaa = MsaaState(*object, node.child);
  const DWORD role = MsaaRole(*object, node.child);
  StateSet s = 0;
  // The object and its window must both agree, so rows of a disabled list are reported as disabled
  // too.
  if (!(msaa & STATE_SYSTEM_UNAVAILABLE) && IsWindowEnabled(node.hwnd)) s |= Bit(kStateEnabled) | Bit(kStateSensitive);
  if (!(msaa & STATE_SYSTEM_INVISIBLE) && IsWindowVisible(node.hwnd)) {
    s |= Bit(kStateVisible);
    // Showing is set only along with visible: a row scrolled out of view keeps visible and loses
    // showing.
    if (!(msaa & STATE_SYSTEM_OFFSCREEN)) s |= Bit(kStateShowing);
  }
  if (msaa & STATE_SYSTEM_FOCUSABLE) s |= Bit(kStateFocusable);
  if (msaa & STATE_SYSTEM_FOCUSED) s |= Bit(kStateFocused);
  if (msaa & STATE_SYSTEM_SELECTABLE) s |= Bit(kStateSelectable);
  if (msaa & STATE_SYSTEM_SELECTED) s |= Bit(kStateSelected);
  if (msaa & STATE_SYSTEM_CHECKED) s |= Bit(kStateChecked);
  if (msaa & STATE_SYSTEM_MIXED) s |= Bit(kStateIndeterminate);
  if (msaa & STATE_SYSTEM_PRESSED) s |= Bit(kStatePressed);
  if (msaa & STATE_SYSTEM_DEFAULT) s |= Bit(kStateIsDefault);
  if (msaa & STATE_SYSTEM_HASPOPUP) s |= Bit(kStateHasPopup);
  if (msaa & STATE_SYSTEM_SIZEABLE) s |= Bit(kStateResizable);
  // Either flag implies that the node can expand; a node with neither gets no expandable state.
  if (msaa & STATE_SYSTEM_EXPANDED) s |= Bit(kStateExpandable) | Bit(kStateExpanded);
  if (msaa & STATE_SYSTEM_COLLAPSED) s |= Bit(kStateExpandable) | Bit(kStateCollapsed);
  // Set from the role, so that an unchecked button is still known as checkable.
  if (role == ROLE_SYSTEM_RADIOBUTTON || role == ROLE_SYSTEM_CHECKBUTTON) s |= Bit(kStateCheckable);
  if (role == ROLE_SYSTEM_TEXT) {
    // Whether an edit has several lines is read from the window style, and exactly one state of
    // each pair below is set.
    const LONG style = GetWindowLong(node.hwnd, GWL_STYLE);
    s |= Bit(kStateSelectableText) | Bit(style & ES_MULTILINE ? kStateMultiLine : kStateSingleLine);
    s |= Bit(msaa & STATE_SYSTEM_READONLY ? kStateReadOnly : kStateEditable);
  } else if (msaa & STATE_SYSTEM_READONLY) {
    s |= Bit(kStateReadOnly);
  }
  if (node.child == CHILDID_SELF && IsTopLevel(node.hwnd) && GetActiveWindow() == node.hwnd) s |= Bit(kStateActive);
  return s;
}

RECT Extents(const Node& node) {
  RECT r{};
  if (node.app()) return r;
  std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd);
  LONG x = 0, y = 0, cx = 0, cy = 0;
  // Origin and size become edges: 10, 20, 100, 30 gives {10, 20, 110, 50}. On failure the
  // rectangle stays all zero.
  if (object && SUCCEEDED(object->accLocation(&x, &y, &cx, &cy, node.child))) r = RECT{x, y, x + cx, y + cy};
  return r;
}

HWND TopLevelOf(const Node& node) {
  if (node.app() || !IsWindow(node.hwnd)) return nullptr;
  HWND h = node.hwnd;
  while (!IsTopLevel(h)) h = GetAncestor(h, GA_PARENT);
  return h;
}

std::vector<Node> RadioGroupOf(const Node& node) {
  std::vector<Node> group;
  if (node.app() || node.child != CHILDID_SELF || IsTopLevel(node.hwnd) || RoleOf(node) != kRoleRadioButton)
    return group;
  HWND parent = GetAncestor(node.hwnd, GA_PARENT);
  const std::vector<HWND> siblings = VisibleChildWindows(parent);
  std::vector<HWND> members{node.hwnd};
  // The dialog manager's group order is circular, so the loop ends on coming back to the start.
  // The size test ends it if that does not happen: with 3 visible siblings it stops at 4 members.
  for (HWND h = GetNextDlgGroupItem(parent, node.hwnd, FALSE); h && h != node.hwnd && members.size() <= siblings.size();
       h = GetNextDlgGroupItem(parent, h, FALSE))
    members.push_back(h);
  // Filtering the siblings, not the members, gives creation order whichever button was asked
  // about, and drops hidden windows and controls that are not radio buttons.
  for (HWND h : siblings) {
    const Node n{h, CHILDID_SELF};
    if (std::find(members.begin(), members.end(), h) != members.end() && RoleOf(n) == kRoleRadioButton)
      group.push_back(n);
  }
  return group;
}

std::string DefaultAction(const Node& node) {
  if (node.app()) return {};
  std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd);
  std::string action;
  if (object) object->get_accDefaultAction(node.child, &action);
  return action;
}

bool DoDefaultAction(const Node& node) {
  if (node.app()) return false;
  std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd);
  return object && object->accDoDefaultAction(node.child) == S_OK;
}

// Only a window node qualifies; a simple child with a text role has no window of its own to
// return.
HWND TextWindow(const Node& node) {
  if (node.app() || node.child != CHILDID_SELF) return nullptr;
  std::unique_ptr<IAccessible> object = ObjectOf(node.hwnd);
  return object && MsaaRole(*object, CHILDID_SELF) == ROLE_SYSTEM_TEXT ? node.hwnd : nullptr;
}

// A glibc variable: the part of argv[0] after the last slash, so /usr/bin/demo gives demo.
std::string ApplicationName() { return program_invocation_short_name; }

}  // namespace platform::access
