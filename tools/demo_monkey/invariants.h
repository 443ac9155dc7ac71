// What must hold whatever the input: checked at every settled step (the program waits for
// input again) and, through the message spy, right after each commit and as the main
// dialog closes. Reads the live objects of the demo; changes nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/api.h"
#include "platform/user/spy.h"

class CDemoDlg;
class CPropertyItem;
class CWnd;

namespace demo_monkey {

class Checker {
 public:
  Checker();
  ~Checker();
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  // The main dialog whose state is checked; null once it has closed.
  void setDialog(CDemoDlg* dlg);

  // Checks the settled state; the first fault found, here or inside the program's own
  // processing since the last call.
  std::optional<std::string> check();

  // How many commits were compared with their item, for the report.
  long long commitsChecked() const { return m_commitsChecked; }

 private:
  struct PendingCommit {
    int depth = 0;                  // the spy depth of the WM_INPLACE_COMMIT
    CPropertyItem* item = nullptr;  // the item of the in-place row as the commit arrived
    CWnd* control = nullptr;        // the control that committed
    HWND controlHwnd = nullptr;
  };

  // The in-place control as last seen at a settled step: which row it was on and the item
  // that row held. Only a new placement may change the item under a control.
  struct Placement {
    HWND control = nullptr;  // handles are not reused soon, unlike the objects' addresses
    int row = -1;
    CPropertyItem* item = nullptr;
  };

  void onMessage(const platform::user::SpyRecord& r);
  void settleCommit();
  void checkExit();
  void fault(std::string what);
  std::optional<std::string> checkRows();
  std::optional<std::string> checkInPlace();
  std::optional<std::string> checkWindows();

  int m_spyId = 0;
  CDemoDlg* m_dlg = nullptr;
  bool m_inCheck = false;                  // our own reads send messages that come back here
  std::optional<PendingCommit> m_pending;  // a commit whose result is compared when it returns
  Placement m_placement;
  std::optional<std::string> m_fault;  // the first fault found inside the program's processing
  int m_baselineWindows = -1;          // windows on screen while the dialog shows nothing extra
  long long m_commitsChecked = 0;
};

// Every window on the screen, by the public walk from the desktop.
int CountWindows();

}  // namespace demo_monkey
