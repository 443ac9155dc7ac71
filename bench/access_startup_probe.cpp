// The start-up probe (startup_probe.cpp, whose main is taken in as StartupProbeMain) with
// the accessibility bridge started first, as the program's entry point starts it: run with
// and without an accessibility bus to see what the bridge costs at start-up.
//
//   startup exec_to_main_ms=.. exec_to_first_paint_ms=.. ...   (as startup_probe)
#include "platform/access/access.h"

int StartupProbeMain(int argc, char** argv);

int main(int argc, char** argv) {
  platform::access::StartBridge();
  return StartupProbeMain(argc, argv);
}
