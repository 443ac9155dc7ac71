// The dialog template, as a resource script would give it.
#include "shapes/shape_resources.h"

#include "platform/api.h"

namespace {

constexpr auto& Item = platform::ControlItem;

}  // namespace

void RegisterShapeResources() {
  DialogTemplate t;
  t.style = DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  t.cx = 180;
  t.cy = 130;
  t.caption = "Shape";
  t.faceName = "MS Sans Serif";
  t.pointSize = 8;
  t.items = {
      // The property box is an owner-draw list box with fixed rows and no string storage.
      Item("LISTBOX", IDC_SHAPE_BOX, "", 7, 7, 166, 80,
           WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT),
      Item("STATIC", IDC_SHAPE_SUMMARY, "", 7, 92, 166, 10, SS_LEFT | SS_NOPREFIX),
      Item("BUTTON", IDOK, "OK", 68, 109, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP),
      Item("BUTTON", IDCANCEL, "Cancel", 123, 109, 50, 14, BS_PUSHBUTTON | WS_TABSTOP),
  };
  platform::RegisterDialogResource(IDD_SHAPE, t);
}
