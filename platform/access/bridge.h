// The running bridge: its connection to the accessibility bus, the requests it answers
// (requests.cpp) and the events it sends (events.cpp).
#pragma once

#include <dbus/dbus.h>

#include <map>
#include <string>
#include <vector>

#include "platform/access/dbus_message.h"
#include "platform/access/tree.h"

namespace platform::access {

class Bridge {
 public:
  Bridge(DBusConnection* bus, std::string name) : m_bus(bus), m_name(std::move(name)) {}
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;
  ~Bridge();

  DBusConnection* bus() const { return m_bus; }
  ObjectRef Ref(const Node& node) const;
  ObjectRef NullRef() const;
  ObjectRef desktop;  // the registry's root, our parent
  int appId = 0;      // given by the registry

  void Send(DBusMessage* message);
  // Answers a request to one of our objects.
  DBusHandlerResult Handle(DBusMessage* message);
  // Hears the window system's events.
  void OnWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);

  // The children last told to a client, per node: a change is told as the difference.
  std::vector<Node> ToldChildren(const Node& node);

 private:
  // Events.
  void Emit(const Node& node, const char* iface, const char* member, const std::string& detail, int detail1,
            int detail2, const std::string& data);
  void EmitRef(const Node& node, const char* iface, const char* member, const std::string& detail, int detail1,
               int detail2, const ObjectRef& data);
  void EmitState(const Node& node, const char* state, bool on);
  void Seed(HWND hwnd);
  void TellStates(const Node& node);
  void TellChildren(const Node& parent);
  void TellFocus(Node node);
  void TellSelection(HWND hwnd, LONG child);
  void TellText(HWND edit);
  void TellCaret(HWND edit);
  void TellValue(const Node& node);
  void TellActive(HWND hwnd);

  DBusConnection* m_bus;
  std::string m_name;
  std::map<std::pair<HWND, LONG>, std::vector<Node>> m_children;  // as last told
  std::map<std::pair<HWND, LONG>, atspi::StateSet> m_states;      // as last told
  std::map<HWND, std::string> m_texts;                            // edits' text as last told
  std::map<HWND, int> m_carets;                                   // edits' caret as last told
  std::map<HWND, LONG> m_selected;                                // a list's selected child as last told
  Node m_focus{};                                                 // the focus as last told
  HWND m_active = nullptr;                                        // the active window as last told
};

}  // namespace platform::access
