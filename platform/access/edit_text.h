// An edit's text as AT-SPI counts it: offsets in characters (code points) of the UTF-8
// text, read from the edit by its messages.
#pragma once

#include <string>

#include "platform/access/atspi_constants.h"
#include "platform/api.h"

namespace platform::access {

struct EditText {
  std::string text;  // empty for a password edit: its characters are never told
  int caret = 0;
  int selStart = 0;
  int selEnd = 0;
};

EditText ReadEdit(HWND edit);

int CharCount(const std::string& text);
// The characters start..end (end < 0: to the end), clamped to the text.
std::string Slice(const std::string& text, int start, int end);

// The piece of text around `offset` that a boundary or granularity asks for.
struct TextRun {
  std::string text;
  int start = 0;
  int end = 0;
};
enum class Unit { Char, Word, Line };
Unit UnitOfBoundary(std::uint32_t boundary);
Unit UnitOfGranularity(std::uint32_t granularity);
TextRun RunAt(const std::string& text, int offset, Unit unit);

}  // namespace platform::access
