// The list box's row operations at the property box's scale: a category of 100,000 items
// filled, expanded (inserted one by one after its row) and collapsed (deleted one by one);
// and the floor under them, the same number of messages that do no work: to a procedure that
// returns at once, through the class library to a list box that only answers its count, and
// to a window object's message-map handler that returns at once.
#include <benchmark/benchmark.h>

#include "platform/api.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework.h"
#include "platform/user/pending_messages.h"

namespace {

constexpr int kRows = 100000;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DRAWITEM || msg == WM_DELETEITEM) return TRUE;
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND Owner() {
  static HWND owner = [] {
    platform::display::InstallHeadlessDisplay(640, 480);
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "ListBoxBenchOwner";
    RegisterClass(&wc);
    return CreateWindowEx(0, "ListBoxBenchOwner", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr, nullptr,
                          nullptr);
  }();
  return owner;
}

// The property box's kind of list box: owner-draw rows without strings, a scroll bar.
HWND MakeBox() {
  HWND box = CreateWindowEx(0, "LISTBOX", "",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                            10, 10, 300, 300, Owner(), reinterpret_cast<HMENU>(1), nullptr, nullptr);
  platform::user::PumpPendingMessages();
  return box;
}

void Destroy(HWND box) {
  DestroyWindow(box);
  platform::user::PumpPendingMessages();
}

void Fill(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    HWND box = MakeBox();
    state.ResumeTiming();
    for (int i = 0; i < kRows; ++i) SendMessage(box, LB_ADDSTRING, 0, static_cast<LPARAM>(i + 1));
    platform::user::PumpPendingMessages();
    state.PauseTiming();
    Destroy(box);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void InsertAfterFirstRow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    HWND box = MakeBox();
    SendMessage(box, LB_ADDSTRING, 0, 1);
    state.ResumeTiming();
    for (int i = 1; i <= kRows; ++i) SendMessage(box, LB_INSERTSTRING, static_cast<WPARAM>(i), i + 1);
    platform::user::PumpPendingMessages();
    state.PauseTiming();
    Destroy(box);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void DeleteAfterFirstRow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    HWND box = MakeBox();
    for (int i = 0; i <= kRows; ++i) SendMessage(box, LB_ADDSTRING, 0, static_cast<LPARAM>(i + 1));
    platform::user::PumpPendingMessages();
    state.ResumeTiming();
    for (int i = 0; i < kRows; ++i) SendMessage(box, LB_DELETESTRING, 1, 0);
    platform::user::PumpPendingMessages();
    state.PauseTiming();
    Destroy(box);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// One message to a window whose procedure does nothing: the window system's part of a row.
void SendToIdleProc(benchmark::State& state) {
  HWND target = Owner();
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(SendMessage(target, WM_USER, 0, 0));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// One message from a list box object to its own window, through the message map and the
// list box's procedure, that changes nothing: the path's part of a row.
void SendThroughClassLibrary(benchmark::State& state) {
  CWnd owner;
  owner.Attach(Owner());
  CListBox box;
  box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
             CRect(10, 10, 310, 310), &owner, 2);
  platform::user::PumpPendingMessages();
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(box.GetCount());
  }
  box.DestroyWindow();
  owner.Detach();
  state.SetItemsProcessed(state.iterations() * kRows);
}

// A window object whose message-map handler returns at once.
class CIdleWnd : public CWnd {
 protected:
  afx_msg LRESULT OnIdleMessage(WPARAM, LPARAM) { return 1; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CIdleWnd, CWnd)
ON_MESSAGE(WM_USER, OnIdleMessage)
END_MESSAGE_MAP()

// One message to a window object that handles it in its message map and returns: the class
// library's whole path with no window procedure under it, the floor of a message the box
// handles itself.
void SendToMessageMap(benchmark::State& state) {
  CIdleWnd wnd;
  wnd.CreateEx(0, nullptr, _T(""), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  platform::user::PumpPendingMessages();
  for (auto _ : state) {
    for (int i = 0; i < kRows; ++i) benchmark::DoNotOptimize(wnd.SendMessage(WM_USER));
  }
  wnd.DestroyWindow();
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(SendToIdleProc)->Unit(benchmark::kMillisecond);
BENCHMARK(SendThroughClassLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK(SendToMessageMap)->Unit(benchmark::kMillisecond);
BENCHMARK(Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(InsertAfterFirstRow)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteAfterFirstRow)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
