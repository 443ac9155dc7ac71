// The demo's resources: the two dialog templates, the string table, the application icon
// and the version block.
#include <array>
#include <string_view>

#include "app/resource.h"
#include "platform/api.h"

namespace {

// The controls of the templates, as a resource script's control lines give them.
constexpr auto& Item = platform::ControlItem;

// Positions and sizes are in dialog units, which scale with the font. The layout keeps a margin of
// 7: the list ends at 7 + 202 = 209 of the width 216, and the exit button at 172 + 14 = 186 of the
// height 193.
DialogTemplate MainDialog() {
  DialogTemplate t;
  t.extended = true;
  t.style = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT;
  t.exStyle = WS_EX_APPWINDOW;
  t.x = 0;
  t.y = 0;
  t.cx = 216;
  t.cy = 193;
  t.caption = "Demo Property Control Application";
  t.faceName = "MS Sans Serif";
  t.pointSize = 8;
  t.weight = FW_DONTCARE;
  t.italic = FALSE;
  t.charSet = DEFAULT_CHARSET;
  // The order of the items sets the radio grouping. WS_GROUP on the first radio button opens the
  // group and WS_GROUP on the list ends it, so the two buttons count as 0 and 1, the indexes
  // CDemoDlg::DoDataExchange relies on. Swapping them would check the wrong button at the start.
  t.items = {
      Item("BUTTON", IDC_STATIC, "Data manager type", 7, 7, 202, 28, BS_GROUPBOX | BS_CENTER),
      Item("BUTTON", IDC_RADIO_ADAPTABLE, "&Adaptable", 39, 18, 48, 10, BS_AUTORADIOBUTTON | WS_GROUP),
      Item("BUTTON", IDC_RADIO_STATIC, "&Static", 132, 18, 34, 10, BS_AUTORADIOBUTTON),
      Item("LISTBOX", IDC_PROPERTY_BOX, "", 7, 40, 202, 124,
           WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT),
      Item("BUTTON", IDC_EXIT, "E&xit", 82, 172, 50, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP),
  };
  return t;
}

DialogTemplate AboutBox() {
  DialogTemplate t;
  // The plain template form has no fields for weight, italic or character set, so only the face
  // and point size are given.
  t.extended = false;
  t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
  t.x = 0;
  t.y = 0;
  t.cx = 235;
  t.cy = 55;
  t.caption = "About Tolvane";
  t.faceName = "MS Sans Serif";
  t.pointSize = 8;
  DialogItemTemplate icon = Item("STATIC", IDC_STATIC, "", 11, 17, 20, 20, SS_ICON);
  // An SS_ICON control takes its picture from a resource id instead of showing text, so this must
  // be the id the icon is registered under.
  icon.textOrdinal = IDR_MAINFRAME;
  t.items = {
      icon,
      Item("STATIC", IDC_STATIC, "Tolvane Version 1.0", 40, 10, 119, 8, SS_LEFT | SS_NOPREFIX | WS_GROUP),
      Item("STATIC", IDC_STATIC, "Copyright (C) 2026 Tolvane", 40, 25, 119, 8, SS_LEFT | WS_GROUP),
      Item("BUTTON", IDOK, "OK", 178, 7, 50, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP),
  };
  return t;
}

// The icon in the classic 16-colour palette: a small window with a navy caption, a white
// list with grey grid lines and a +/- box, on a transparent background.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// One character a pixel: '.' transparent, '0'-'9' and 'a'-'f' palette entries.
platform::gdi::IconImage IconFromRows(const std::string_view* rows, int size) {
  // The caller must pass at least size rows of at least size characters, because the indexes are
  // not checked. Pixels are appended row by row from the top, so (x, y) lands at y * size + x: in
  // the 32-pixel icon, (3, 2) is entry 67.
  platform::gdi::IconImage image;
  image.width = size;
  image.height = size;
  image.argb.reserve(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      char c = rows[y][x];
      // A character outside both ranges leaves 0, whose alpha is 0. That covers '.', but also
      // 'A'-'F', so entries above 9 need lower case.
      std::uint32_t px = 0;
      if (c >= '0' && c <= '9') px = kPalette[c - '0'];
      // 'f' becomes 5 + 10 = 15, the last palette entry, white.
      if (c >= 'a' && c <= 'f') px = kPalette[c - 'a' + 10];
      image.argb.push_back(px);
    }
  return image;
}

// Each source line holds two rows, read left to right. Every row must stay 32 characters long, the
// size passed to IconFromRows.
constexpr std::string_view kIcon32[32] = {
    "................................", "................................",
    "..0000000000000000000000000000..", "..0444444444444444444444444440..",
    "..04ffff4444444444444444070700..", "..04444444444444444444440f0f00..",
    "..0444444444444444444444070700..", "..0000000000000000000000000000..",
    "..0ffffffffffffffffffffffffff0..", "..0f00000f8fffffffff8ffffffff0..",
    "..0f0fff0f8f000000ff8f0000fff0..", "..0f00000f8fffffffff8ffffffff0..",
    "..0f0fff0f888888888888888888f0..", "..0f00000f8fffffffff8ffffffff0..",
    "..0ffffff08f00000fff8f000ffff0..", "..0ffffff08fffffffff8ffffffff0..",
    "..0ffffff0888888888888888888f0..", "..0ffffff08fffffffff8ffffffff0..",
    "..0f00000f8f000000ff8f00000ff0..", "..0f0f0f0f8fffffffff8ffffffff0..",
    "..0f00000f888888888888888888f0..", "..0ffffff08fffffffff8ffffffff0..",
    "..0ffffff08f0000ffff8f0000fff0..", "..0ffffff08fffffffff8ffffffff0..",
    "..0ffffff0888888888888888888f0..", "..0ffffff08fffffffff8ffffffff0..",
    "..0ffffff08f00000fff8f000ffff0..", "..0ffffff08fffffffff8ffffffff0..",
    "..0000000000000000000000000000..", "................................",
    "................................", "................................"};

// Four rows to a source line, drawn for this size with no transparent columns at the sides.
constexpr std::string_view kIcon16[16] = {
    "................", "0000000000000000", "0444444444440770", "0000000000000000",
    "0fffffffffffff70", "0f000f8fff8fff70", "0f0f0f8f008f0f70", "0f000f8888888870",
    "0ffff08fff8fff70", "0ffff08f008f0f70", "0ffff08888888870", "0f000f8fff8fff70",
    "0f0f0f8f008f0f70", "0f000f8888888870", "0000000000000000", "................"};

}  // namespace

// Runs from the CDemoApp constructor, so everything is registered before InitInstance builds
// CDemoDlg, whose constructor loads the icon. Because theApp is a global, this happens during
// static initialization; the palette and pixel rows are constexpr and so are ready by then.
void RegisterDemoResources() {
  platform::RegisterDialogResource(IDD_DEMO_DIALOG, MainDialog());
  platform::RegisterDialogResource(IDD_ABOUTBOX, AboutBox());
  // CDemoDlg::OnInitDialog adds its menu item only if this text is not empty; the & marks A as the
  // access key.
  platform::RegisterStringResource(IDS_ABOUTBOX, "&About Tolvane...");
  platform::RegisterIconResource(IDR_MAINFRAME, {IconFromRows(kIcon32, 32), IconFromRows(kIcon16, 16)});

  platform::VersionResource version;
  // The numbers set here and the FileVersion and ProductVersion strings below state the same
  // version, 1, 0, 0, 1, so they have to change together.
  version.fileVersion[0] = 1;
  version.fileVersion[3] = 1;
  version.productVersion[0] = 1;
  version.productVersion[3] = 1;
  version.fileType = VFT_APP;
  version.fileOS = VOS__WINDOWS32;
  version.language = 0x0409;
  version.codePage = 1200;
  version.strings = {{"CompanyName", "Tolvane"},
                     {"FileDescription", "Demo Property Control Application"},
                     {"FileVersion", "1, 0, 0, 1"},
                     {"InternalName", "demo"},
                     {"LegalCopyright", "Copyright (C) 2026 Tolvane"},
                     {"OriginalFilename", "demo"},
                     {"ProductName", "Demo Property Control Application"},
                     {"ProductVersion", "1, 0, 0, 1"}};
  platform::RegisterVersionResource(VS_VERSION_INFO, version);
}
