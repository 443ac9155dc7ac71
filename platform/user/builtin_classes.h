// The window classes every process has before its first window: each control's file
// defines its registration function, and the window system calls them all once, on the
// first call that needs a class.
#pragma once

namespace platform::user {

void RegisterButtonClass();   // "BUTTON"
void RegisterStaticClass();   // "STATIC"
void RegisterListBoxClass();  // "LISTBOX"
void RegisterEditClass();     // "EDIT"
void RegisterDialogClass();   // "#32770", the dialog class
void RegisterMenuClass();     // "#32768", the popup menu class

}  // namespace platform::user
