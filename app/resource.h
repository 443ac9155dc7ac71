// Resource and control ids of the demo application.
#pragma once

#define IDM_ABOUTBOX 0x0010
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_DEMO_DIALOG 102
#define IDR_MAINFRAME 128
#define IDC_PROPERTY_BOX 1000
#define IDC_EXIT 1011
#define IDC_RADIO_ADAPTABLE 1013
#define IDC_RADIO_STATIC 1014
#define IDC_STATIC (-1)
#define VS_VERSION_INFO 1

// Registers the dialog templates, the string table, the icon and the version block.
void RegisterDemoResources();
