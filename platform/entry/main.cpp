// The process entry point of programs built on the class library: the command line is joined
// as the platform hands it to the application, and AfxWinMain runs the application object.
#include <string>

#include "platform/framework.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return AfxWinMain(GetModuleHandle(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
