// A script read from a file or from standard input one line at a time, in two passes: the
// first checks every line, so that a bad line is reported before the program starts, and
// finds the screen line; the second hands out the commands as they run. Only the line at
// hand is held in memory, whatever the length of the script. Standard input, and anything
// else that cannot be read twice, is kept in a temporary file for the second pass.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "tools/demo_script/script.h"

namespace demo_script {

class ScriptFile {
 public:
  ScriptFile() = default;
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;
  ~ScriptFile();

  // Reads and checks the script at `path` ("-": standard input). False with error() set:
  // "cannot read ..." or "line N: ..." for the first bad line.
  bool open(const std::string& path);

  // The size the script's screen line names, when it has one.
  struct Size {
    int width;
    int height;
  };
  const std::optional<Size>& screen() const { return m_screen; }

  // The next command; false at the end of the script, or with error() set when the file can
  // no longer be read or no longer holds what was checked.
  bool next(Command& out);
  const std::string& error() const { return m_error; }
  // The error is about a line of the script (not about reading it).
  bool badLine() const { return m_badLine; }

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  bool readLine(std::FILE* f);

  std::unique_ptr<std::FILE, Closer> m_file;  // the script, or its copy of standard input
  char* m_buffer = nullptr;                   // the line at hand, grown by getline
  std::size_t m_capacity = 0;
  std::size_t m_length = 0;
  LineParser m_parser;
  std::optional<Size> m_screen;
  bool m_ended = false;
  bool m_badLine = false;
  std::string m_error;
};

}  // namespace demo_script
