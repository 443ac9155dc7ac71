/*
 * Checks a running demo dialog for states that should not occur, from two sides. A spy hook feeds
 * onMessage, which catches the end of an in-place commit and the closing of the dialog; what it
 * finds waits in m_fault. check() is called between actions: it returns a waiting fault first, and
 * otherwise examines windows, rows and the in-place control as they stand. While a check runs,
 * m_inCheck makes the hook ignore messages, so the checks do not react to their own. Without a
 * dialog from setDialog neither side examines anything.
 */
#include "tools/demo_monkey/invariants.h"

#include <vector>

#include "app/demo_dlg.h"
#include "inplace/in_place_combo_box.h"
#include "inplace/in_place_edit.h"
#include "platform/user/window_query.h"

namespace demo_monkey {
namespace {

// Accepts null, since a row may have no item and the fault texts still have to name it.
std::string Name(const CPropertyItem* item) {
  return item != nullptr ? "\"" + std::string(static_cast<const char*>(item->m_strName)) + "\"" : "(none)";
}

std::string ClassOf(HWND hwnd) {
  // A class name longer than 63 characters is cut; a failed call gives "?".
  char buf[64] = {};
  const int n = GetClassName(hwnd, buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string("?");
}

std::string WindowText(HWND hwnd) {
  const int len = GetWindowTextLength(hwnd);
  if (len <= 0) return {};
  // One byte more than the length, for the terminator that GetWindowText writes. The resize below
  // cuts it off again.
  std::string text(static_cast<std::size_t>(len) + 1, '\0');
  const int got = GetWindowText(hwnd, text.data(), len + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

// Keeps fault texts short for values of many kilobytes: the first 60 bytes are shown, then the
// full size. The cut counts bytes and can split a character.
std::string Quote(std::string_view s) {
  constexpr std::size_t kMax = 60;
  std::string out = "\"" + std::string(s.substr(0, kMax)) + "\"";
  if (s.size() > kMax) out += "... (" + std::to_string(s.size()) + " bytes)";
  return out;
}

// Direct children in z-order, collected before the caller works with them. For the desktop window
// these are the top-level windows.
std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(parent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

// Depth first, each window ahead of its descendants. The parent itself is not added.
void Walk(HWND parent, std::vector<HWND>& out) {
  for (HWND h : Children(parent)) {
    out.push_back(h);
    Walk(h, out);
  }
}

std::string RectText(const RECT& r) {
  return "[" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + "]";
}

// IsKindOf accepts derived classes too. These two need a control that is not null, while IsString
// and IsList take null and answer false.
bool IsEdit(const CWnd* w) { return w->IsKindOf(RUNTIME_CLASS(CInPlaceEditPropItemString)); }
bool IsCombo(const CWnd* w) { return w->IsKindOf(RUNTIME_CLASS(CInPlaceComboBoxImp)); }
bool IsString(const CPropertyItem* i) { return i != nullptr && i->IsKindOf(RUNTIME_CLASS(CPropertyItemString)); }
bool IsList(const CPropertyItem* i) { return i != nullptr && i->IsKindOf(RUNTIME_CLASS(CPropertyItemList)); }

// The rows the layout rule gives for a manager: its visible categories in order, each
// expanded one followed by its visible items.
std::vector<CPropertyItem*> LayoutRows(CDataManager& manager) {
  std::vector<CPropertyItem*> rows;
  // GetNext moves pos on before the tests below, so each `continue` goes to the next category.
  for (POSITION pos = manager.m_categories.GetHeadPosition(); pos != nullptr;) {
    auto* category = static_cast<CPropertyItemCategory*>(manager.m_categories.GetNext(pos));
    if (!category->m_bVisible) continue;
    rows.push_back(category);
    // A collapsed category keeps its own row and hides its items. An expanded one with three
    // items, one of them invisible, gives three rows: itself and two items.
    if (!category->m_bExpanded) continue;
    for (POSITION ip = category->m_items.GetHeadPosition(); ip != nullptr;) {
      auto* item = static_cast<CPropertyItem*>(category->m_items.GetNext(ip));
      if (item->m_bVisible) rows.push_back(item);
    }
  }
  return rows;
}

std::string RowNames(const std::vector<CPropertyItem*>& rows) {
  std::string out = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) out += ", ";
    out += Name(rows[i]);
    // Categories carry + when expanded and - when collapsed, so the text shows the flag that
    // decides whether items follow.
    if (rows[i] != nullptr && rows[i]->IsKindOf(RUNTIME_CLASS(CPropertyItemCategory)))
      out += static_cast<CPropertyItemCategory*>(rows[i])->m_bExpanded ? "+" : "-";
  }
  return out + "]";
}

// The value each record field holds, as text, by property id; null for an id the manager
// does not map.
std::optional<std::string> RecordValue(const CDataDefinition& d, int id, int lastId) {
  // lastId limits how many fields count for a manager: with 5, ids 6 and 7 give nullopt and are
  // not compared.
  if (id > lastId) return std::nullopt;
  switch (id) {
    case 1:
      return std::string(static_cast<const char*>(d.m_strName));
    case 2:
      return std::string(static_cast<const char*>(d.m_strDescription));
    case 3:
      return std::string(d.m_bDataBinding ? "set" : "clear");
    case 4:
      return std::string(static_cast<const char*>(d.m_strDbDataNode));
    case 5:
      return std::to_string(d.m_nHistory);
    case 6:
      return std::to_string(d.m_nDataType);
    case 7:
      return std::to_string(d.m_nFormatType);
    default:
      return std::nullopt;
  }
}

// The item must be a string or a list item, because whatever is not a string is cast to a list.
// The text has to match the form RecordValue uses for the same id.
std::string ItemValue(const CPropertyItem* item) {
  if (IsString(item))
    return std::string(static_cast<const char*>(static_cast<const CPropertyItemString*>(item)->m_strValue));
  const int n = static_cast<const CPropertyItemList*>(item)->m_nItem;
  // The record keeps a flag for id 3 and the item a choice number, so both are brought to "set" or
  // "clear"; every choice other than 0 is "set".
  if (item->m_nPropId == 3) return n != 0 ? "set" : "clear";
  return std::to_string(n);
}

std::optional<std::string> CheckRecord(CDataManager& manager, const CDataDefinition& record, int lastId,
                                       const char* which) {
  // Walks all items, hidden and collapsed ones included, unlike LayoutRows. The first difference
  // ends the search.
  for (POSITION pos = manager.m_categories.GetHeadPosition(); pos != nullptr;) {
    auto* category = static_cast<CPropertyItemCategory*>(manager.m_categories.GetNext(pos));
    for (POSITION ip = category->m_items.GetHeadPosition(); ip != nullptr;) {
      auto* item = static_cast<CPropertyItem*>(category->m_items.GetNext(ip));
      std::optional<std::string> stored = RecordValue(record, item->m_nPropId, lastId);
      if (!stored) continue;
      const std::string value = ItemValue(item);
      if (value != *stored)
        return std::string("on Exit the ") + which + " manager's item " + Name(item) + " holds " + Quote(value) +
               " but its record holds " + Quote(*stored);
    }
  }
  return std::nullopt;
}

}  // namespace

// Counts everything below the desktop window, not the desktop itself, in the same way as
// checkWindows.
int CountWindows() {
  std::vector<HWND> all;
  Walk(GetDesktopWindow(), all);
  return static_cast<int>(all.size());
}

Checker::Checker() {
  // The hook holds `this`, so the object must stay at its address until the destructor has removed
  // the hook.
  m_spyId = platform::user::AddSpyHook([this](const platform::user::SpyRecord& r) { onMessage(r); });
}

Checker::~Checker() { platform::user::RemoveSpyHook(m_spyId); }

void Checker::setDialog(CDemoDlg* dlg) {
  // The same dialog may be set again and again without losing the pending commit, the placement or
  // the window count.
  if (dlg == m_dlg) return;
  m_dlg = dlg;
  m_pending.reset();
  m_placement = Placement{};
  // A negative count means not yet taken; checkWindows fills it at its first look at the dialog
  // with nothing else open.
  m_baselineWindows = -1;
}

void Checker::fault(std::string what) {
  // Keeps the first fault until check() collects it; later ones are often just its consequences.
  if (!m_fault) m_fault = std::move(what);
}

void Checker::onMessage(const platform::user::SpyRecord& r) {
  if (m_inCheck || m_dlg == nullptr) return;
  // Messages sent while the commit is handled lie deeper than the commit. With the commit at depth
  // 3, those at 4 and beyond are passed over, and the first one at 3 or less shows that it has
  // ended.
  if (m_pending && r.depth <= m_pending->depth) {
    // The commit has returned. A control on its way out is not read any more.
    const bool leaving = (r.message == WM_DESTROY || r.message == WM_NCDESTROY) &&
                         (r.hwnd == m_pending->controlHwnd || IsChild(m_pending->controlHwnd, r.hwnd));
    if (leaving)
      m_pending.reset();
    else
      settleCommit();
  }
  CPropertyBox& box = m_dlg->m_wndPropertyBox;
  if (r.message == WM_INPLACE_COMMIT && r.hwnd == box.m_hWnd && box.m_pWndInPlaceControl != nullptr &&
      IsWindow(box.m_pWndInPlaceControl->m_hWnd)) {
    // Notes the row's item and the control before the commit is handled; the values are compared
    // later in settleCommit. The flag keeps messages sent by the lookup from coming back in here.
    m_inCheck = true;
    m_pending = PendingCommit{r.depth, box.GetPropertyItem(box.m_nInPlaceIndex), box.m_pWndInPlaceControl,
                              box.m_pWndInPlaceControl->m_hWnd};
    m_inCheck = false;
  } else if (r.message == WM_DESTROY && r.hwnd == m_dlg->m_hWnd) {
    // Runs on WM_DESTROY, while the dialog object with its managers and records can still be read.
    checkExit();
    // The dialog object goes when its modal loop returns: nothing is read from it after.
    m_dlg = nullptr;
    m_pending.reset();
  }
}

// Right after a commit: the item of the in-place row holds what the control shows.
void Checker::settleCommit() {
  // Copied and cleared before anything else, so that one commit is settled once, whichever way
  // this method returns.
  const PendingCommit p = *m_pending;
  m_pending.reset();
  CPropertyBox& box = m_dlg->m_wndPropertyBox;
  // The commit itself may have replaced or destroyed the control. Pointer and handle must both
  // still match, or the values would come from a different control.
  if (box.m_pWndInPlaceControl != p.control || !IsWindow(p.controlHwnd) || p.control->m_hWnd != p.controlHwnd) return;
  if (p.item == nullptr) return;  // a row without an item takes nothing
  m_inCheck = true;
  const bool edit = IsEdit(p.control);
  const bool combo = IsCombo(p.control);
  // Comes before the casts below, which hold just when control and item are of the same kind.
  if ((edit && !IsString(p.item)) || (combo && !IsList(p.item))) {
    fault(std::string("a ") + (edit ? "text edit" : "choice combo box") + " committed onto the item " + Name(p.item) +
          " of the other kind (in-place row " + std::to_string(box.m_nInPlaceIndex) + ")");
  } else if (edit) {
    const std::string shown = WindowText(p.controlHwnd);
    const std::string value = static_cast<const char*>(static_cast<CPropertyItemString*>(p.item)->m_strValue);
    if (shown != value)
      fault("after a commit the edit shows " + Quote(shown) + " but the item " + Name(p.item) + " holds " +
            Quote(value));
    ++m_commitsChecked;
  } else if (combo) {
    const int sel = static_cast<CInPlaceComboBoxImp*>(p.control)->m_nCurSel;
    const int value = static_cast<CPropertyItemList*>(p.item)->m_nItem;
    // A negative selection means that no choice is made, so there is nothing to compare; the
    // commit still counts as checked.
    if (sel >= 0 && sel != value)
      fault("after a commit the combo box shows choice " + std::to_string(sel) + " but the item " + Name(p.item) +
            " holds " + std::to_string(value));
    ++m_commitsChecked;
  }
  m_inCheck = false;
}

void Checker::checkExit() {
  std::optional<INT_PTR> result = platform::user::query::DialogResult(m_dlg->m_hWnd);
  // No result, or one other than IDOK, ends the check.
  if (!result || *result != IDOK) return;  // only Exit copies the records
  m_inCheck = true;
  // The static record is compared up to id 5, the adaptable one up to id 7. The second is looked
  // at only if the first agrees.
  std::optional<std::string> f = CheckRecord(m_dlg->m_staticManager, m_dlg->m_staticData, 5, "static");
  if (!f) f = CheckRecord(m_dlg->m_adaptableManager, m_dlg->m_adaptableData, 7, "adaptable");
  m_inCheck = false;
  if (f) fault(*f);
}

std::optional<std::string> Checker::check() {
  // No message may have followed the last commit, so it could still be waiting here.
  if (m_pending) settleCommit();
  // Hands the fault over and clears it, so it is reported once. The live checks then wait for the
  // next call.
  if (m_fault) return std::exchange(m_fault, std::nullopt);
  if (m_dlg == nullptr || !IsWindow(m_dlg->m_hWnd)) return std::nullopt;
  m_inCheck = true;
  // Ordered from the basic to the specific, stopping at the first fault: window handles, then
  // rows, then the control that stands on one of them.
  std::optional<std::string> f = checkWindows();
  if (!f) f = checkRows();
  if (!f) f = checkInPlace();
  m_inCheck = false;
  return f;
}

// The rows are what the layout rule says for the shown manager.
std::optional<std::string> Checker::checkRows() {
  CPropertyBox& box = m_dlg->m_wndPropertyBox;
  std::vector<CPropertyItem*> expected;
  // Without a manager the expected list stays empty, so the box must have no rows either.
  if (box.m_pDataManager != nullptr) expected = LayoutRows(*box.m_pDataManager);
  std::vector<CPropertyItem*> actual;
  const int count = box.GetCount();
  for (int i = 0; i < count; ++i) actual.push_back(box.GetPropertyItem(i));
  // Compares item pointers in order, so two items with the same name are still told apart.
  if (actual == expected) return std::nullopt;
  // Ends at the first row that differs, or at the shorter length if one list begins with the
  // other: for rows A, x, y against A, y it is 1.
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return "the rows are " + RowNames(actual) + " but the categories' flags give " + RowNames(expected) +
         " (first difference at row " + std::to_string(at) + ")";
}

// At most one in-place control, a child of the box on its row; the drop-down list lives
// exactly as long as a combo box.
std::optional<std::string> Checker::checkInPlace() {
  CPropertyBox& box = m_dlg->m_wndPropertyBox;
  if (!IsWindow(box.m_hWnd)) return "the property box's handle names no window";
  const std::vector<HWND> children = Children(box.m_hWnd);
  CWnd* control = box.m_pWndInPlaceControl;
  CInPlaceComboBoxImp* combo = nullptr;
  if (control == nullptr) {
    // Forgets the old placement, so that the next control is noted afresh.
    m_placement = Placement{};
    if (!children.empty())
      return std::to_string(children.size()) + " window(s) stand in the box with no in-place control (a " +
             ClassOf(children.front()) + ")";
  } else {
    // Tested before the handle is used for the parent and the rectangle.
    if (!IsWindow(control->m_hWnd)) return "the in-place control's handle names a destroyed window";
    if (GetParent(control->m_hWnd) != box.m_hWnd) return "the in-place control is not a child of the box";
    if (children.size() != 1) return std::to_string(children.size()) + " windows stand in the box";
    const bool edit = IsEdit(control);
    if (IsCombo(control)) {
      combo = static_cast<CInPlaceComboBoxImp*>(control);
      if (!IsWindow(combo->m_wndEdit.m_hWnd)) return "the combo box's edit handle names a destroyed window";
      if (!IsWindow(combo->m_wndList.m_hWnd)) return "the combo box's list handle names a destroyed window";
    }
    CPropertyItem* item = box.GetPropertyItem(box.m_nInPlaceIndex);
    // The box places the control when the selection changes; rows that move while it
    // stands leave it showing one item's value on another item's row.
    if (m_placement.control == control->m_hWnd && m_placement.row == box.m_nInPlaceIndex && m_placement.item != item)
      return "the rows moved under the in-place control: row " + std::to_string(box.m_nInPlaceIndex) + " held " +
             Name(m_placement.item) + " when the control was placed there and holds " + Name(item) + " now";
    // Renewed on each check, so the test above compares with the previous one. A new handle or
    // another row counts as a new placement; the same control on the same row with a different
    // item is the fault.
    m_placement = Placement{control->m_hWnd, box.m_nInPlaceIndex, item};
    if ((edit && IsString(item)) || (combo != nullptr && IsList(item))) {
      CRect want;
      box.GetItemRect(box.m_nInPlaceIndex, &want);
      // Narrows the row's rectangle to its value part in place.
      box.GetValueRect(want);
      // The edit leaves one pixel free above and below: a row from 32 to 48 gives an edit from 33
      // to 47.
      if (edit) want.DeflateRect(0, 1);
      RECT got{};
      GetWindowRect(control->m_hWnd, &got);
      // Brings the window's screen position into the box's client coordinates, those of `want`.
      MapWindowPoints(nullptr, box.m_hWnd, reinterpret_cast<POINT*>(&got), 2);
      if (!EqualRect(&got, &want))
        return std::string("the in-place ") + (edit ? "edit" : "combo box") + " stands at " + RectText(got) +
               " but row " + std::to_string(box.m_nInPlaceIndex) + " (" + Name(item) + ") has its value at " +
               RectText(want);
    }
  }
  int lists = 0;
  for (HWND h : Children(m_dlg->m_hWnd)) {
    // The property box is left out by its handle, so its own class does not matter here.
    if (h == box.m_hWnd || ClassOf(h) != "LISTBOX") continue;
    ++lists;
    if (combo == nullptr || h != combo->m_wndList.m_hWnd)
      return "a drop-down list stands in the dialog " +
             std::string(combo ? "that is not the combo box's" : "with no combo box");
  }
  // A list other than the combo's has already returned above, so here the count can be wrong only
  // by being 0.
  if (combo != nullptr && lists != 1) return "the combo box has no drop-down list in the dialog";
  return std::nullopt;
}

// No window system handle names a destroyed window, and the window count is back at its
// start whenever the dialog shows nothing beyond itself.
std::optional<std::string> Checker::checkWindows() {
  for (auto [what, hwnd] : {std::pair{"focus", GetFocus()}, std::pair{"capture", GetCapture()},
                            std::pair{"active window", GetActiveWindow()}})
    if (hwnd != nullptr && !IsWindow(hwnd)) return std::string("the ") + what + " names a destroyed window";
  std::vector<HWND> all;
  Walk(GetDesktopWindow(), all);
  // More windows than usual are expected while this is true, so the count is then neither taken
  // nor compared.
  bool extra = m_dlg->m_wndPropertyBox.m_pWndInPlaceControl != nullptr;
  for (HWND h : Children(GetDesktopWindow()))
    if (h != m_dlg->m_hWnd && IsWindowVisible(h)) extra = true;  // a menu, the About box
  // Owners are checked even when extra windows are open; just the count below is skipped.
  for (HWND h : all) {
    HWND owner = GetWindow(h, GW_OWNER);
    if (owner != nullptr && !IsWindow(owner)) return "a " + ClassOf(h) + " window's owner is destroyed";
  }
  if (extra) return std::nullopt;
  const int count = static_cast<int>(all.size());
  // The first check with nothing extra open sets the count for this dialog. If it was 14 and a
  // closed menu leaves a window behind, the next such check finds 15 and reports it.
  if (m_baselineWindows < 0) m_baselineWindows = count;
  if (count != m_baselineWindows)
    return std::to_string(count) + " windows on screen with no in-place control, menu or About box open; " +
           std::to_string(m_baselineWindows) + " when the dialog opened";
  return std::nullopt;
}

}  // namespace demo_monkey
