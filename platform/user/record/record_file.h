// The file PLATFORM_RECORD names, written as the session goes: every finished line goes to
// the file at once, and the lines the recorder still holds back are written by a crash
// (a fatal signal) or at the end of the process. A write that fails ends the recording, with
// one line on standard error: a file with a gap would replay to somewhere else.
#pragma once

#include <string_view>

#include "platform/user/record/recorder.h"

namespace platform::user::record {

class RecordFile final : public ScriptSink {
 public:
  // Takes over `fd`, a file open for writing, and writes the held-back lines on a crash.
  void adopt(int fd);
  ~RecordFile() override;

  void write(std::string_view lines) override;
  void pending(std::string_view lines) override;
  // True once a write has failed: nothing more is written.
  bool failed() const { return m_failed; }

 private:
  int m_fd = -1;
  bool m_failed = false;
};

}  // namespace platform::user::record
