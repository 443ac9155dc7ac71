// The AT-SPI numbers the bridge speaks: roles, states, coordinate types and layers, as the
// AT-SPI D-Bus interfaces define them.
#pragma once

#include <cstdint>

namespace platform::access::atspi {

enum Role : std::uint32_t {
  kRoleInvalid = 0,
  kRoleCheckBox = 7,
  kRoleComboBox = 11,
  kRoleDialog = 16,
  kRoleFiller = 20,
  kRoleFrame = 23,
  kRoleImage = 27,
  kRoleLabel = 29,
  kRoleList = 31,
  kRoleListItem = 32,
  kRoleMenu = 33,
  kRoleMenuBar = 34,
  kRoleMenuItem = 35,
  kRolePanel = 39,
  kRolePasswordText = 40,
  kRolePushButton = 43,
  kRoleRadioButton = 44,
  kRoleScrollBar = 48,
  kRoleSeparator = 50,
  kRoleTable = 55,
  kRoleTableCell = 56,
  kRoleText = 61,
  kRoleTree = 65,
  kRoleUnknown = 67,
  kRoleWindow = 69,
  kRoleApplication = 75,
  kRoleTableRow = 90,
  kRoleTreeItem = 91,
};

enum State : std::uint32_t {
  kStateActive = 1,
  kStateChecked = 4,
  kStateCollapsed = 5,
  kStateDefunct = 6,
  kStateEditable = 7,
  kStateEnabled = 8,
  kStateExpandable = 9,
  kStateExpanded = 10,
  kStateFocusable = 11,
  kStateFocused = 12,
  kStateModal = 16,
  kStateMultiLine = 17,
  kStatePressed = 20,
  kStateResizable = 21,
  kStateSelectable = 22,
  kStateSelected = 23,
  kStateSensitive = 24,
  kStateShowing = 25,
  kStateSingleLine = 26,
  kStateVisible = 30,
  kStateIndeterminate = 32,
  kStateSelectableText = 38,
  kStateIsDefault = 39,
  kStateCheckable = 41,
  kStateHasPopup = 42,
  kStateReadOnly = 43,
};

// A set of states: bit n for state n (the wire carries it as two 32-bit words).
using StateSet = std::uint64_t;
constexpr StateSet Bit(State s) { return StateSet{1} << s; }

enum Relation : std::uint32_t { kRelationMemberOf = 5 };

enum CoordType : std::uint32_t { kCoordScreen = 0, kCoordWindow = 1, kCoordParent = 2 };
enum Layer : std::uint32_t { kLayerWidget = 3, kLayerPopup = 5, kLayerWindow = 7 };

// Text boundaries for the Get*Offset calls.
enum Boundary : std::uint32_t {
  kBoundaryChar = 0,
  kBoundaryWordStart = 1,
  kBoundaryWordEnd = 2,
  kBoundarySentenceStart = 3,
  kBoundarySentenceEnd = 4,
  kBoundaryLineStart = 5,
  kBoundaryLineEnd = 6,
};

}  // namespace platform::access::atspi
