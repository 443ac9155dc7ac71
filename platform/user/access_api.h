// Accessibility: what a window tells assistive technology about itself and its items, and the
// events that say when that changes. A window answers WM_GETOBJECT for OBJID_CLIENT with an
// IAccessible of its own (an owner-drawn control describes its items that way); for the
// built-in controls and for windows that answer nothing the system supplies one
// (CreateStdAccessibleObject). Names, numeric values and return values are the platform's;
// the object interface keeps IAccessible's methods with plain C++ types instead of COM's.
#pragma once

#include <memory>
#include <string>

#include "platform/base/wintypes.h"

typedef LONG HRESULT;
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define DISP_E_MEMBERNOTFOUND ((HRESULT)0x80020003L)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define WM_GETOBJECT 0x003D

// Object ids: which part of a window an event or a query is about.
#define OBJID_WINDOW ((LONG)0x00000000)
#define OBJID_SYSMENU ((LONG)0xFFFFFFFF)
#define OBJID_TITLEBAR ((LONG)0xFFFFFFFE)
#define OBJID_MENU ((LONG)0xFFFFFFFD)
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)
#define OBJID_VSCROLL ((LONG)0xFFFFFFFB)
#define OBJID_HSCROLL ((LONG)0xFFFFFFFA)
#define OBJID_SIZEGRIP ((LONG)0xFFFFFFF9)
#define OBJID_CARET ((LONG)0xFFFFFFF8)
#define OBJID_CURSOR ((LONG)0xFFFFFFF7)
#define OBJID_ALERT ((LONG)0xFFFFFFF6)
#define OBJID_SOUND ((LONG)0xFFFFFFF5)
#define CHILDID_SELF 0

// Events (NotifyWinEvent, SetWinEventHook).
#define EVENT_MIN 0x00000001
#define EVENT_MAX 0x7FFFFFFF
#define EVENT_SYSTEM_FOREGROUND 0x0003
#define EVENT_SYSTEM_MENUSTART 0x0004
#define EVENT_SYSTEM_MENUEND 0x0005
#define EVENT_SYSTEM_MENUPOPUPSTART 0x0006
#define EVENT_SYSTEM_MENUPOPUPEND 0x0007
#define EVENT_SYSTEM_CAPTURESTART 0x0008
#define EVENT_SYSTEM_CAPTUREEND 0x0009
#define EVENT_SYSTEM_DIALOGSTART 0x0010
#define EVENT_SYSTEM_DIALOGEND 0x0011
#define EVENT_OBJECT_CREATE 0x8000
#define EVENT_OBJECT_DESTROY 0x8001
#define EVENT_OBJECT_SHOW 0x8002
#define EVENT_OBJECT_HIDE 0x8003
#define EVENT_OBJECT_REORDER 0x8004
#define EVENT_OBJECT_FOCUS 0x8005
#define EVENT_OBJECT_SELECTION 0x8006
#define EVENT_OBJECT_SELECTIONADD 0x8007
#define EVENT_OBJECT_SELECTIONREMOVE 0x8008
#define EVENT_OBJECT_SELECTIONWITHIN 0x8009
#define EVENT_OBJECT_STATECHANGE 0x800A
#define EVENT_OBJECT_LOCATIONCHANGE 0x800B
#define EVENT_OBJECT_NAMECHANGE 0x800C
#define EVENT_OBJECT_DESCRIPTIONCHANGE 0x800D
#define EVENT_OBJECT_VALUECHANGE 0x800E
#define EVENT_OBJECT_PARENTCHANGE 0x800F
#define EVENT_OBJECT_DEFACTIONCHANGE 0x8011
#define EVENT_OBJECT_TEXTSELECTIONCHANGED 0x8014

#define WINEVENT_OUTOFCONTEXT 0x0000
#define WINEVENT_SKIPOWNTHREAD 0x0001
#define WINEVENT_SKIPOWNPROCESS 0x0002
#define WINEVENT_INCONTEXT 0x0004

// Roles.
#define ROLE_SYSTEM_TITLEBAR 0x01
#define ROLE_SYSTEM_MENUBAR 0x02
#define ROLE_SYSTEM_SCROLLBAR 0x03
#define ROLE_SYSTEM_CARET 0x07
#define ROLE_SYSTEM_ALERT 0x08
#define ROLE_SYSTEM_WINDOW 0x09
#define ROLE_SYSTEM_CLIENT 0x0A
#define ROLE_SYSTEM_MENUPOPUP 0x0B
#define ROLE_SYSTEM_MENUITEM 0x0C
#define ROLE_SYSTEM_APPLICATION 0x0E
#define ROLE_SYSTEM_PANE 0x10
#define ROLE_SYSTEM_DIALOG 0x12
#define ROLE_SYSTEM_GROUPING 0x14
#define ROLE_SYSTEM_SEPARATOR 0x15
#define ROLE_SYSTEM_TABLE 0x18
#define ROLE_SYSTEM_ROW 0x1C
#define ROLE_SYSTEM_CELL 0x1D
#define ROLE_SYSTEM_LIST 0x21
#define ROLE_SYSTEM_LISTITEM 0x22
#define ROLE_SYSTEM_OUTLINE 0x23
#define ROLE_SYSTEM_OUTLINEITEM 0x24
#define ROLE_SYSTEM_GRAPHIC 0x28
#define ROLE_SYSTEM_STATICTEXT 0x29
#define ROLE_SYSTEM_TEXT 0x2A
#define ROLE_SYSTEM_PUSHBUTTON 0x2B
#define ROLE_SYSTEM_CHECKBUTTON 0x2C
#define ROLE_SYSTEM_RADIOBUTTON 0x2D
#define ROLE_SYSTEM_COMBOBOX 0x2E
#define ROLE_SYSTEM_DROPLIST 0x2F

// States (bits).
#define STATE_SYSTEM_NORMAL 0x00000000
#define STATE_SYSTEM_UNAVAILABLE 0x00000001
#define STATE_SYSTEM_SELECTED 0x00000002
#define STATE_SYSTEM_FOCUSED 0x00000004
#define STATE_SYSTEM_PRESSED 0x00000008
#define STATE_SYSTEM_CHECKED 0x00000010
#define STATE_SYSTEM_MIXED 0x00000020
#define STATE_SYSTEM_READONLY 0x00000040
#define STATE_SYSTEM_HOTTRACKED 0x00000080
#define STATE_SYSTEM_DEFAULT 0x00000100
#define STATE_SYSTEM_EXPANDED 0x00000200
#define STATE_SYSTEM_COLLAPSED 0x00000400
#define STATE_SYSTEM_BUSY 0x00000800
#define STATE_SYSTEM_INVISIBLE 0x00008000
#define STATE_SYSTEM_OFFSCREEN 0x00010000
#define STATE_SYSTEM_SIZEABLE 0x00020000
#define STATE_SYSTEM_MOVEABLE 0x00040000
#define STATE_SYSTEM_FOCUSABLE 0x00100000
#define STATE_SYSTEM_SELECTABLE 0x00200000
#define STATE_SYSTEM_PROTECTED 0x20000000
#define STATE_SYSTEM_HASPOPUP 0x40000000

// An accessible object: the object itself is child CHILDID_SELF, its simple children (rows of
// a list, items of a menu) are 1..get_accChildCount(). Child ids out of range give
// E_INVALIDARG. An object that a window hands out through WM_GETOBJECT lives as long as the
// window; callers ask again rather than keep it.
struct IAccessible {
  virtual ~IAccessible() = default;

  virtual HRESULT get_accChildCount(LONG* pcountChildren) = 0;
  virtual HRESULT get_accName(LONG idChild, std::string* pszName) = 0;
  virtual HRESULT get_accValue(LONG idChild, std::string* pszValue) = 0;
  virtual HRESULT get_accDescription(LONG idChild, std::string* pszDescription) = 0;
  virtual HRESULT get_accRole(LONG idChild, DWORD* pdwRole) = 0;
  virtual HRESULT get_accState(LONG idChild, DWORD* pdwState) = 0;
  virtual HRESULT get_accKeyboardShortcut(LONG idChild, std::string* pszKeyboardShortcut) = 0;
  virtual HRESULT get_accDefaultAction(LONG idChild, std::string* pszDefaultAction) = 0;
  // The focused child: CHILDID_SELF for the object, 1..n for a child, S_FALSE when none.
  virtual HRESULT get_accFocus(LONG* pidChild) = 0;
  // The selected child, as get_accFocus.
  virtual HRESULT get_accSelection(LONG* pidChild) = 0;
  // Screen coordinates.
  virtual HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, LONG idChild) = 0;
  virtual HRESULT accDoDefaultAction(LONG idChild) = 0;
  virtual HRESULT put_accValue(LONG idChild, const std::string& szValue) = 0;
  // A window that stands in a child (an editor laid over a row), or null.
  virtual HWND accChildWindow(LONG idChild) = 0;
};

// WM_GETOBJECT's answer: the object for the window's lifetime, as the message's result.
LRESULT LresultFromObject(IAccessible* pAcc);
// Sends WM_GETOBJECT; for OBJID_CLIENT a window that answers 0 gets the system's object for
// its class. The result is owned by the caller (a window's own object is wrapped, not moved).
HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwId, std::unique_ptr<IAccessible>* ppvObject);
HRESULT CreateStdAccessibleObject(HWND hwnd, LONG idObject, std::unique_ptr<IAccessible>* ppvObject);

DECLARE_HANDLE(HWINEVENTHOOK);
typedef void(CALLBACK* WINEVENTPROC)(HWINEVENTHOOK hWinEventHook, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                                     DWORD idEventThread, DWORD dwmsEventTime);
HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE hmodWinEventProc, WINEVENTPROC pfnWinEventProc,
                              DWORD idProcess, DWORD idThread, DWORD dwFlags);
BOOL UnhookWinEvent(HWINEVENTHOOK hWinEventHook);
BOOL IsWinEventHookInstalled(DWORD event);
void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);
