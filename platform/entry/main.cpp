// The process entry point of programs built on the class library: the command line is joined
// as the platform hands it to the application, and AfxWinMain runs the application object.
// As the desktop's toolkits do at start-up, a program offers itself to assistive technology
// when an accessibility bus is there.
#include <string>

#include "platform/access/access.h"
#include "platform/framework.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  platform::access::StartBridge();
  return AfxWinMain(GetModuleHandle(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
