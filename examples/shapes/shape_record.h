// The example's own record: what the property box edits.
#pragma once

#include "platform/framework.h"

struct ShapeRecord {
  CString strName = _T("Sun");
  int nKind = 0;  // an index into the kinds: circle, square, triangle
  bool bFilled = true;
  CString strColour = _T("Yellow");
};
