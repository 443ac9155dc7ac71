// The last-error codes of what cannot be found or made: a class that does not exist or
// already exists, a class with windows left, a resource of an unknown name or type.
#include <functional>

#include "tests/support/user_fixture.h"

namespace usertest {
namespace {

// Provokes failures around window classes and dialog resources and compares the last-error code
// each leaves. Every row holds a callable that returns true when its call reports failure in its
// own way, be it null, zero or -1. The loop clears the code, runs the callable and compares. The
// rows rely on the state set up first: a registered dialog and a live window of the fixture's
// class.
TEST_F(UserTest, MissingClassesAndResourcesSetTheirErrorCodes) {
  // Registers 4100 as a dialog, so asking for 4100 under type 250 fails over the type. The id 4101
  // stays unregistered for the rows about a missing name.
  platform::RegisterDialogResource(4100, DialogTemplate{});
  // Keeps kClass in use, without which UnregisterClass could succeed and take the class away from
  // the rows that follow.
  HWND live = Create(WS_POPUP, {0, 0, 10, 10});
  ASSERT_NE(live, nullptr);
  struct Row {
    const char* name;
    std::function<bool()> fails;
    DWORD error;
  };
  WNDCLASS wc{};
  const Row rows[] = {
      {"CreateWindowEx of an unknown class",
       [] { return !CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr); },
       ERROR_CANNOT_FIND_WND_CLASS},
      {"GetClassInfo of an unknown class", [&] { return !GetClassInfo(nullptr, "NoSuchClass", &wc); },
       ERROR_CLASS_DOES_NOT_EXIST},
      {"UnregisterClass of an unknown class", [] { return !UnregisterClass("NoSuchClass", nullptr); },
       ERROR_CLASS_DOES_NOT_EXIST},
      {"UnregisterClass of a class with windows", [] { return !UnregisterClass(kClass, nullptr); },
       ERROR_CLASS_HAS_WINDOWS},
      {"RegisterClass of a class that exists",
       [] {
         WNDCLASS again{};
         again.lpfnWndProc = TestProc;
         again.lpszClassName = kClass;
         return RegisterClass(&again) == 0;
       },
       ERROR_CLASS_ALREADY_EXISTS},
      {"FindResource of an unknown name", [] { return !FindResource(nullptr, MAKEINTRESOURCE(4101), RT_DIALOG); },
       ERROR_RESOURCE_NAME_NOT_FOUND},
      {"FindResource of an unknown type",
       [] { return !FindResource(nullptr, MAKEINTRESOURCE(4100), MAKEINTRESOURCE(250)); },
       ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"DialogBoxParam of a missing template",
       [] { return DialogBoxParam(nullptr, MAKEINTRESOURCE(4101), nullptr, nullptr, 0) == -1; },
       ERROR_RESOURCE_NAME_NOT_FOUND},
  };
  for (const Row& row : rows) {
    SetLastError(0);
    EXPECT_TRUE(row.fails()) << row.name;
    EXPECT_EQ(GetLastError(), row.error) << row.name;
  }
}

}  // namespace
}  // namespace usertest
