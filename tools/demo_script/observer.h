// Watches the demo's windows through the message spy: counts the commits the property box
// receives and the in-place windows created on it, and keeps what the main dialog held
// when it was destroyed, so that the state can still be reported after the program closed.
#pragma once

#include <optional>

#include "platform/api.h"
#include "tools/demo_script/json.h"

class CDemoDlg;

namespace demo_script {

class Observer {
 public:
  Observer();
  ~Observer();
  Observer(const Observer&) = delete;
  Observer& operator=(const Observer&) = delete;

  // The running main dialog with its window; null before it opens and once it has closed.
  CDemoDlg* mainDialog() const;
  bool mainClosed() const { return m_mainClosed; }

  int commits() const { return m_commits; }
  int inplaceCreated() const { return m_inplaceCreated; }
  // The state read as the main dialog was being destroyed; null before.
  const Json& closingState() const { return m_closingState; }
  // EndDialog's result for the main dialog, once it has closed.
  std::optional<long long> result() const { return m_result; }

 private:
  void onMessage(HWND hwnd, UINT message, LPARAM lParam);

  int m_spyId = 0;
  mutable CDemoDlg* m_main = nullptr;  // the main dialog object, until it has closed
  bool m_mainClosed = false;
  bool m_inHook = false;  // reading the state sends messages that come back here
  int m_commits = 0;
  int m_inplaceCreated = 0;
  Json m_closingState;
  std::optional<long long> m_result;
};

}  // namespace demo_script
