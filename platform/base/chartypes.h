// Character classification in the ANSI code page (Windows-1252), as the platform does it for
// single-byte characters, and not by the Unicode letters that the rest of the system folds.
#pragma once

#include "platform/base/wintypes.h"

BOOL IsCharAlpha(CHAR ch);
BOOL IsCharAlphaNumeric(CHAR ch);
BOOL IsCharUpper(CHAR ch);
BOOL IsCharLower(CHAR ch);
// The runtime's result of a comparison that could not be made (a null argument).
#define _NLSCMPERROR 2147483647

// Case-insensitive comparison of two multi-byte strings: <0, 0 or >0; _NLSCMPERROR for null.
int _mbsicmp(const unsigned char* string1, const unsigned char* string2);
