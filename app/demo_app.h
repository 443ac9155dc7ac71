// The application object: runs the main dialog modally and ends when it closes.
#pragma once

#include "platform/framework.h"

class CDemoApp : public CWinApp {
 public:
  CDemoApp();
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern CDemoApp theApp;
