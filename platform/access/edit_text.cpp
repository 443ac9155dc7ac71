/*
 * Reads an edit's text, selection and caret, and cuts UTF-8 text by character offsets. CharCount
 * and ByteOf treat a character as a first byte plus its continuation bytes, and Slice uses both to
 * turn offsets into a byte range. RunAt finds the character, word or whole text around an offset
 * and cuts it out with Slice.
 */
#include "platform/access/edit_text.h"

#include <algorithm>
#include <vector>

namespace platform::access {
namespace {

// Continuation bytes look like 10xxxxxx. In "é" (C3 A9), C3 masks to C0 and starts a character, A9
// masks to 80 and continues it.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte where character `chars` starts (the end for one past the last).
std::size_t ByteOf(const std::string& text, int chars) {
  // For "aéb" and chars 2, i goes 0, 1, 3: byte 3 is where "b" starts.
  std::size_t i = 0;
  for (int n = 0; i < text.size() && n < chars; ++n) {
    ++i;
    while (i < text.size() && Continuation(text[i])) ++i;
  }
  return i;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

int CharCount(const std::string& text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !Continuation(c); }));
}

std::string Slice(const std::string& text, int start, int end) {
  const int count = CharCount(text);
  if (end < 0 || end > count) end = count;
  // `end` is settled first, so the clamp range is valid and a start beyond it gives an empty
  // string.
  start = std::clamp(start, 0, end);
  const std::size_t from = ByteOf(text, start);
  return text.substr(from, ByteOf(text, end) - from);
}

EditText ReadEdit(HWND edit) {
  EditText t;
  // A window that is gone reads as empty text with every offset 0.
  if (!IsWindow(edit)) return t;
  if (!(GetWindowLong(edit, GWL_STYLE) & ES_PASSWORD)) {
    // One extra byte for the terminating NUL; the second resize cuts the string to what was
    // copied.
    t.text.resize(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1);
    t.text.resize(static_cast<std::size_t>(GetWindowText(edit, t.text.data(), static_cast<int>(t.text.size()))));
  }
  DWORD start = 0, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  t.selStart = static_cast<int>(start);
  t.selEnd = static_cast<int>(end);
  t.caret = t.selEnd;
  if (start != end) {
    // EM_GETSEL orders the ends; the caret stands at the one where the edit shows it.
    POINT caret{};
    const LRESULT at = SendMessage(edit, EM_POSFROMCHAR, end, 0);
    // When the end has no position or the caret cannot be read, the caret stays at selEnd.
    if (GetCaretPos(&caret) && at != -1 && static_cast<short>(LOWORD(at)) != caret.x) t.caret = t.selStart;
  }
  return t;
}

Unit UnitOfBoundary(std::uint32_t boundary) {
  switch (boundary) {
    case atspi::kBoundaryChar:
      return Unit::Char;
    case atspi::kBoundaryWordStart:
    case atspi::kBoundaryWordEnd:
      return Unit::Word;
    default:
      return Unit::Line;
  }
}

Unit UnitOfGranularity(std::uint32_t granularity) {
  // AT-SPI's granularities: character, word, sentence, line, paragraph.
  if (granularity == 0) return Unit::Char;
  if (granularity == 1) return Unit::Word;
  // Sentence, line and paragraph all become Line, for which RunAt returns the whole text.
  return Unit::Line;
}

TextRun RunAt(const std::string& text, int offset, Unit unit) {
  const int count = CharCount(text);
  offset = std::clamp(offset, 0, count);
  TextRun run;
  if (unit == Unit::Line) {
    run.start = 0;
    run.end = count;
  } else if (unit == Unit::Char) {
    run.start = offset;
    // At the end of the text this gives an empty run.
    run.end = std::min(offset + 1, count);
  } else {
    // Words with the spaces after them (spaces before the first word belong to it).
    std::vector<bool> space;
    for (int i = 0; i < count; ++i) space.push_back(IsSpace(text[ByteOf(text, i)]));
    // These bounds stand for empty text, where the loop below does not run.
    run.start = 0;
    run.end = count;
    int start = 0;
    for (int i = 1; i <= count; ++i) {
      // A word starts at a non-space after a space, once the current run holds a non-space. " ab
      // cd" splits into 0..4 (" ab ") and 4..6 ("cd"), so offset 2 gives the first and offset 4
      // the second.
      const bool wordStarts = i < count && space[i - 1] && !space[i] && i > start &&
                              std::find(space.begin() + start, space.begin() + i, false) != space.begin() + i;
      if (i == count || wordStarts) {
        // An offset at the very end is not below any i, so the last word takes it.
        if (offset < i || i == count) {
          run.start = start;
          run.end = i;
          break;
        }
        start = i;
      }
    }
  }
  run.text = Slice(text, run.start, run.end);
  return run;
}

}  // namespace platform::access
