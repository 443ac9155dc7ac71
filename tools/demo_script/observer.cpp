#include "tools/demo_script/observer.h"

#include "app/demo_dlg.h"
#include "platform/user/spy.h"
#include "platform/user/window_query.h"
#include "tools/demo_script/state.h"

namespace demo_script {

Observer::Observer() {
  m_spyId = platform::user::AddSpyHook(
      [this](const platform::user::SpyRecord& r) { onMessage(r.hwnd, r.message, r.lParam); });
}

Observer::~Observer() { platform::user::RemoveSpyHook(m_spyId); }

CDemoDlg* Observer::mainDialog() const {
  // Kept from the first look: the framework lets go of its main window pointer as the
  // window is being destroyed, before WM_DESTROY, and the object is not looked at after.
  if (m_mainClosed) return nullptr;
  if (m_main == nullptr) m_main = dynamic_cast<CDemoDlg*>(AfxGetMainWnd());
  return m_main != nullptr && IsWindow(m_main->m_hWnd) ? m_main : nullptr;
}

void Observer::onMessage(HWND hwnd, UINT message, LPARAM lParam) {
  if (m_inHook || m_mainClosed) return;
  if (message != WM_INPLACE_COMMIT && message != WM_NCCREATE && message != WM_DESTROY) return;
  m_inHook = true;
  if (CDemoDlg* dlg = mainDialog()) {
    const HWND box = dlg->m_wndPropertyBox.m_hWnd;
    if (message == WM_INPLACE_COMMIT && hwnd == box) {
      ++m_commits;
    } else if (message == WM_NCCREATE && box != nullptr) {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (cs != nullptr && cs->hwndParent == box) ++m_inplaceCreated;
    } else if (message == WM_DESTROY && hwnd == dlg->m_hWnd) {
      // The records have been copied back (or not) by now; the windows still stand.
      m_closingState = ReadState(*this);
      if (std::optional<INT_PTR> r = platform::user::query::DialogResult(hwnd)) m_result = *r;
      m_mainClosed = true;
    }
  }
  m_inHook = false;
}

}  // namespace demo_script
