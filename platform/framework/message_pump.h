// The framework's message pump: one step of the loop that the application and the modal
// loops run, and the PreTranslateMessage walk that each queued message passes before it is
// dispatched.
#pragma once

#include "platform/api.h"

// Offers the message to PreTranslateMessage of the window it is addressed to and of each of
// its parents up to the top level; TRUE when one of them consumed it.
BOOL AfxPreTranslateMessage(MSG* pMsg);
// One step: waits for the next message (deleting temporary objects first when the queue is
// empty), offers it to AfxPreTranslateMessage and, unless consumed, translates and
// dispatches it. FALSE when the message was WM_QUIT.
BOOL AfxPumpMessage();
// Runs steps while messages are waiting, then deletes temporary objects. Leaves a WM_QUIT
// in the queue and returns FALSE when it meets one; TRUE otherwise.
BOOL AfxPumpPendingMessages();
// Deletes the temporary CWnd, CDC and CGdiObject objects that no running handler can still
// hold: all of them outside any message, else those handed out inside the handlers that
// have returned since.
void AfxDeleteTempObjects();
