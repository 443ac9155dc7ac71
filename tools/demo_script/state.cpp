/*
 * Builds one JSON object from the demo's live windows and objects. ReadState starts with every key
 * null and fills in what exists at that moment, so a missing part shows as null and not as a
 * missing key. Once the main dialog has closed, it takes the records and items from what the
 * observer kept; before that, it finds the windows afresh and lets one helper per part read them
 * through window messages and the objects' own members. Rectangles use different origins: screen,
 * property box or main window, depending on the key.
 */
#include "tools/demo_script/state.h"

#include <map>
#include <string>

#include "tools/demo_script/demo_windows.h"
#include "tools/demo_script/observer.h"
#include "tools/demo_script/script.h"

namespace demo_script {
namespace {

Json RectJson(const RECT& r) { return Json(Json::Array{r.left, r.top, r.right, r.bottom}); }

// A window's rectangle in the client coordinates of another window.
RECT WindowRectIn(HWND hwnd, HWND client) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // A null source window means screen coordinates, and the count of 2 maps the RECT as its two
  // corner points.
  MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

Json NameOrNull(const DemoWindows& w, HWND hwnd) {
  const std::string name = w.nameOf(hwnd);
  return name.empty() ? Json() : Json(name);
}

std::string WindowText(HWND hwnd) {
  const int len = GetWindowTextLength(hwnd);
  if (len <= 0) return {};
  // The length leaves out the terminating null, so one more character is reserved for it; the
  // resize below cuts the text back to what was really copied.
  std::string text(static_cast<std::size_t>(len) + 1, '\0');
  const int got = GetWindowText(hwnd, text.data(), len + 1);
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

std::string ListText(HWND list, int index) {
  const LRESULT len = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  // LB_ERR is what the list box answers for an index it does not have; the text is then empty.
  if (len == LB_ERR || len < 0) return {};
  std::string text(static_cast<std::size_t>(len) + 1, '\0');
  const LRESULT got = SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return text;
}

bool Checked(HWND dlg, int id) { return SendMessage(GetDlgItem(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::string ValueText(CPropertyItem* item) { return static_cast<LPCTSTR>(CPropertyBoxAccessible::ValueText(item)); }

Json RowsJson(CPropertyBox& box) {
  Json rows = Json::array();
  const int count = box.GetCount();
  for (int i = 0; i < count; ++i) {
    CPropertyItem* item = box.GetPropertyItem(i);
    Json row = Json::object();
    if (item == nullptr) {
      row.set("name", Json());
      row.set("kind", "none");
    } else {
      row.set("name", static_cast<const char*>(item->m_strName));
      // The class decides which keys a row gets: a category has "expanded" and no value, a list
      // has both its value text and its index, and whatever else is left counts as a string.
      if (item->IsKindOf(RUNTIME_CLASS(CPropertyItemCategory))) {
        row.set("kind", "category");
        row.set("expanded", static_cast<CPropertyItemCategory*>(item)->m_bExpanded);
      } else if (item->IsKindOf(RUNTIME_CLASS(CPropertyItemList))) {
        row.set("kind", "list");
        row.set("value", ValueText(item));
        row.set("index", static_cast<CPropertyItemList*>(item)->m_nItem);
      } else {
        row.set("kind", "string");
        row.set("value", ValueText(item));
      }
    }
    // In the box's client coordinates, so a row scrolled out of view can lie outside the client
    // area. Zeroed first, so that a rectangle the box does not fill in reads as 0,0,0,0.
    RECT r{};
    box.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    row.set("rect", RectJson(r));
    rows.push(std::move(row));
  }
  return rows;
}

Json InplaceJson(const DemoWindows& w) {
  if (w.inplace == nullptr) return Json();
  Json j = Json::object();
  const HWND box = w.box();
  // The edit is asked about before the combo, here and in the branches below, so that "kind"
  // agrees with the keys that follow.
  j.set("kind", w.edit != nullptr ? "edit" : w.combo != nullptr ? "combo" : "other");
  j.set("rect", RectJson(WindowRectIn(w.inplace->m_hWnd, box)));
  if (w.edit != nullptr) {
    j.set("text", WindowText(w.edit->m_hWnd));
    DWORD start = 0;
    DWORD end = 0;
    // EM_GETSEL writes both ends through the pointers. Equal ends mean a bare caret: [3,3] is a
    // caret after the third character, [0,3] selects the first three.
    w.edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    j.set("sel", Json(Json::Array{start, end}));
  } else if (w.combo != nullptr) {
    const HWND list = w.combo->m_wndList.m_hWnd;
    j.set("text", WindowText(w.combo->m_wndEdit.m_hWnd));
    j.set("cursel", w.combo->m_nCurSel);
    Json choices = Json::array();
    const LRESULT count = SendMessage(list, LB_GETCOUNT, 0, 0);
    // A failed LB_GETCOUNT gives -1, which runs the loop zero times and leaves the choices empty.
    for (int i = 0; i < count; ++i) choices.push(ListText(list, i));
    j.set("choices", std::move(choices));
    Json dropdown = Json::object();
    dropdown.set("visible", IsWindowVisible(list) != FALSE);
    // Relative to the main window's client area, unlike the in-place control's own "rect" above,
    // which is relative to the property box.
    dropdown.set("rect", RectJson(WindowRectIn(list, w.main)));
    // The list box's own selection, or -1 when it has none. It is read apart from "cursel", which
    // is the combo's member, so the two can be compared while the list is open.
    dropdown.set("highlight", static_cast<long long>(SendMessage(list, LB_GETCURSEL, 0, 0)));
    j.set("dropdown", std::move(dropdown));
  } else {
    j.set("text", WindowText(w.inplace->m_hWnd));
  }
  return j;
}

Json RecordJson(const CDataDefinition& d) {
  Json r = Json::object();
  r.set("name", static_cast<const char*>(d.m_strName));
  r.set("description", static_cast<const char*>(d.m_strDescription));
  r.set("dataBinding", d.m_bDataBinding);
  r.set("dbDataNode", static_cast<const char*>(d.m_strDbDataNode));
  r.set("history", d.m_nHistory);
  r.set("dataType", d.m_nDataType);
  r.set("formatType", d.m_nFormatType);
  return r;
}

Json ManagerJson(CDataManager& manager) {
  Json categories = Json::array();
  // GetNext returns the element at pos and moves pos on, so the loop header has no step of its
  // own.
  for (POSITION pos = manager.m_categories.GetHeadPosition(); pos != nullptr;) {
    auto* cat = static_cast<CPropertyItemCategory*>(manager.m_categories.GetNext(pos));
    Json c = Json::object();
    c.set("name", static_cast<const char*>(cat->m_strName));
    c.set("visible", cat->m_bVisible);
    c.set("expanded", cat->m_bExpanded);
    Json items = Json::array();
    for (POSITION ipos = cat->m_items.GetHeadPosition(); ipos != nullptr;) {
      auto* item = static_cast<CPropertyItem*>(cat->m_items.GetNext(ipos));
      Json i = Json::object();
      i.set("name", static_cast<const char*>(item->m_strName));
      i.set("id", static_cast<int>(item->m_nPropId));
      i.set("visible", item->m_bVisible);
      // A list item is given by its index alone here, where RowsJson gives the text as well; other
      // items give their text.
      if (item->IsKindOf(RUNTIME_CLASS(CPropertyItemList)))
        i.set("value", static_cast<CPropertyItemList*>(item)->m_nItem);
      else
        i.set("value", ValueText(item));
      items.push(std::move(i));
    }
    c.set("items", std::move(items));
    categories.push(std::move(c));
  }
  return categories;
}

Json SysMenuJson(HWND main) {
  // FALSE asks for the window's present menu; TRUE would reset it to the default one.
  HMENU menu = GetSystemMenu(main, FALSE);
  if (menu == nullptr) return Json();
  Json entries = Json::array();
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    // GetMenuState answers -1 for a position that does not exist. That has all bits set, so it
    // must be ruled out before the separator bit is tested.
    if (state != static_cast<UINT>(-1) && (state & MF_SEPARATOR)) {
      entries.push("-");
      continue;
    }
    // With no buffer the call returns just the length, which sizes the text for the second call.
    const int len = GetMenuString(menu, static_cast<UINT>(i), nullptr, 0, MF_BYPOSITION);
    std::string text(static_cast<std::size_t>(len > 0 ? len : 0) + 1, '\0');
    const int got = GetMenuString(menu, static_cast<UINT>(i), text.data(), len + 1, MF_BYPOSITION);
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    entries.push(std::move(text));
  }
  return entries;
}

Json ControlsJson(HWND dlg) {
  std::map<int, int> seen;
  std::vector<std::pair<int, RECT>> controls;
  // Walks the direct children only and keeps their rectangles in screen coordinates. The ids are
  // counted in full first, because whether an id is unique is known only after the last child.
  for (HWND h = GetWindow(dlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(h, &r);
    const int id = GetDlgCtrlID(h);
    ++seen[id];
    controls.emplace_back(id, r);
  }
  // Controls that share an id (the About box's static texts) cannot be told apart by it.
  Json j = Json::object();
  for (const auto& [id, rect] : controls)
    if (seen[id] == 1) j.set(std::to_string(id), RectJson(rect));
  return j;
}

Json EmptyState() {
  Json s = Json::object();
  // Setting all keys up front also fixes them for the early returns in ReadState.
  for (std::string_view key : StateKeys()) s.set(std::string(key), Json());
  return s;
}

}  // namespace

Json ReadState(const Observer& observer) {
  Json s = EmptyState();
  s.set("windows", Json::array());
  s.set("commits", observer.commits());
  s.set("inplace_created", observer.inplaceCreated());
  // From here on the dialog's objects are not touched: the state kept at closing stands in for
  // them, and keys such as "focus" and "rows" stay null.
  if (observer.mainClosed()) {
    const Json& closing = observer.closingState();
    for (const char* key : {"records", "items"})
      if (const Json* v = closing.find(key)) s.set(key, *v);
    if (observer.result()) s.set("result", *observer.result());
    return s;
  }
  const DemoWindows w = DemoWindows::Find(observer);
  // Without a main dialog only the window list, still empty, and the observer's two values are
  // filled in.
  if (w.dlg == nullptr) return s;
  CDemoDlg& dlg = *w.dlg;

  Json windows = Json::array();
  for (HWND h : TopLevelWindows())
    if (h == w.main || h == w.about) windows.push(w.nameOf(h));
  s.set("windows", std::move(windows));
  // An open menu is reported ahead of the active window, which is asked for only when there is
  // none.
  s.set("active", w.menu != nullptr ? Json("menu") : NameOrNull(w, GetActiveWindow()));
  s.set("focus", NameOrNull(w, GetFocus()));

  Json radio = Json::object();
  radio.set("adaptable", Checked(w.main, IDC_RADIO_ADAPTABLE));
  radio.set("static", Checked(w.main, IDC_RADIO_STATIC));
  s.set("radio", std::move(radio));

  CPropertyBox& box = dlg.m_wndPropertyBox;
  // Without a window the box cannot answer messages, so all its keys, from "box" to "inplace",
  // stay null.
  if (box.m_hWnd != nullptr) {
    RECT client{};
    GetClientRect(box.m_hWnd, &client);
    // The box's client area in screen coordinates, to which the row rectangles can be added: with
    // a box at 100,50, a row at 0,20 starts at 100,70 on the screen.
    MapWindowPoints(box.m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    Json b = Json::object();
    b.set("rect", RectJson(client));
    s.set("box", std::move(b));
    s.set("rows", RowsJson(box));
    s.set("selection", box.GetCurSel());
    s.set("top", box.GetTopIndex());
    s.set("inplace_row", box.m_nInPlaceIndex);
    s.set("inplace", InplaceJson(w));
  }
  // Follows the active dialog, so the ids listed change when another dialog becomes active, while
  // the radio buttons above are read from the main one.
  s.set("controls", ControlsJson(w.activeDialog));

  Json records = Json::object();
  records.set("static", RecordJson(dlg.m_staticData));
  records.set("adaptable", RecordJson(dlg.m_adaptableData));
  s.set("records", std::move(records));
  Json items = Json::object();
  items.set("static", ManagerJson(dlg.m_staticManager));
  items.set("adaptable", ManagerJson(dlg.m_adaptableManager));
  s.set("items", std::move(items));
  s.set("sysmenu", SysMenuJson(w.main));
  return s;
}

}  // namespace demo_script
