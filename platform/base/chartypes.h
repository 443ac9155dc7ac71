// Character classification and comparison in the ANSI code page (Windows-1252), as the
// platform does them for single-byte characters.
#pragma once

#include "platform/base/wintypes.h"

BOOL IsCharAlpha(CHAR ch);
BOOL IsCharAlphaNumeric(CHAR ch);
BOOL IsCharUpper(CHAR ch);
BOOL IsCharLower(CHAR ch);
// Case-insensitive comparison of two multi-byte strings: <0, 0 or >0.
int _mbsicmp(const unsigned char* string1, const unsigned char* string2);
