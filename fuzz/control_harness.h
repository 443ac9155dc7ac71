// A libFuzzer driver for one built-in window class. The input is read as a program: create
// a few windows of the class under a parent of ours, send, post and call them with random
// message numbers and parameters, resize, restyle, focus and destroy them, and pump the
// queue. The parent answers every call-out of the controls (owner-draw, colours,
// notifications, focus changes) and may then do anything: change the control through its own
// messages, restyle it, move the focus, destroy it or itself, or run any other step. Pointer-carrying messages only
// ever get buffers the harness owns (sized exactly as the API says, so an overrun is caught) or null; handles may be
// live, destroyed or made up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/api.h"

namespace fuzz {

struct ClassUnderTest {
  LPCTSTR className;
  std::vector<DWORD> styles;   // creation styles to start from
  DWORD styleBits = 0;         // class style bits that may be added at random
  std::vector<UINT> messages;  // the class's own messages, chosen more often than others
  // What an owner sends the control from inside a call-out: emptying it, deleting rows,
  // setting its text or check.
  std::vector<UINT> ownerMessages;
  // True when the string messages of a window created with `style` carry item data rather
  // than a string pointer (an owner-draw list box without LBS_HASSTRINGS).
  bool (*stringsAreData)(DWORD style) = nullptr;
  // Checks the class's state invariants through its own messages after each step; aborts
  // with a message on a violation. May be null.
  void (*check)(HWND hwnd) = nullptr;
};

// Aborts the run with a message (libFuzzer then keeps the input).
[[noreturn]] void Fail(const char* what, HWND hwnd = nullptr);

// Runs one input; returns 0. A fault aborts.
int RunInput(const ClassUnderTest& cls, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
