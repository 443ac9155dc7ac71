// The accessible tree as AT-SPI sees it, read from the window system's own accessibility
// interface at every question and kept nowhere: the application; its visible top-level
// windows; in each window the simple children of its object (rows, items) and then its
// visible child windows in z-order. A window that stands in a simple child (the editor laid
// over a row, the parts of a combo box) appears there instead of among its parent's
// windows: as the child itself when it is what the child is (the same role), else as the
// child's own child.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/access/atspi_constants.h"
#include "platform/api.h"

namespace platform::access {

struct Node {
  HWND hwnd = nullptr;        // null: the application
  LONG child = CHILDID_SELF;  // a simple child of the window's object, or the window itself

  bool app() const { return hwnd == nullptr; }
  bool operator==(const Node&) const = default;
};

// The window's object (OBJID_CLIENT), or null when the window is gone.
std::unique_ptr<IAccessible> ObjectOf(HWND hwnd);

// Whether the node's window still exists (the application always does).
bool Alive(const Node& node);
std::vector<Node> Children(const Node& node);
// The parent; nullopt for the application (its parent is the desktop of the registry).
std::optional<Node> Parent(const Node& node);
// Its index among its parent's children; -1 when it is not among them (any more).
int IndexInParent(const Node& node);

atspi::Role RoleOf(const Node& node);
std::string Name(const Node& node);
// The object's description; for an object with a value that is not text (a property row,
// a combo box) the value, so that a screen reader says it after the name.
std::string Description(const Node& node);
atspi::StateSet States(const Node& node);
// Screen coordinates; empty for the application.
RECT Extents(const Node& node);
// The window a node belongs to at the top (the frame or dialog), null for the application.
HWND TopLevelOf(const Node& node);

// The radio buttons of a radio button's group (the dialog manager's group, from a WS_GROUP
// control to the next), itself included, in creation order; empty for any other node.
std::vector<Node> RadioGroupOf(const Node& node);

// What the node does when activated ("Press", "Expand"), empty for none.
std::string DefaultAction(const Node& node);
bool DoDefaultAction(const Node& node);
// An edit: the window whose text the node shows, or null.
HWND TextWindow(const Node& node);

// The name the program goes by.
std::string ApplicationName();

}  // namespace platform::access
