// Running the queue without waiting, for tests and tools.
#pragma once

namespace platform::user {

// Retrieves, translates and dispatches messages until nothing is pending (posted messages,
// input queued in the display, paint requests), then presents the damage to the display.
// Returns the number of messages dispatched. A WM_QUIT found on the way is left for the
// next GetMessage.
int PumpPendingMessages();
// Shows what has been drawn since the last present.
void PresentDamage();

}  // namespace platform::user
