/*
 * Checks a script in full and then replays it, with both passes filling the same getline buffer,
 * so a line's text lasts only until the next read. open() has to come first: it parses with a
 * parser of its own and hands the file or its copy to m_file once the check has passed. next()
 * then parses again with m_parser, whose line count and first-command rule start afresh.
 */
#include "tools/demo_script/script_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string_view>

namespace demo_script {

ScriptFile::~ScriptFile() { std::free(m_buffer); }

bool ScriptFile::readLine(std::FILE* f) {
  const ssize_t got = ::getline(&m_buffer, &m_capacity, f);
  // A negative result stands for the end and for a failed read alike; the callers ask ferror which
  // it was.
  if (got < 0) return false;
  m_length = static_cast<std::size_t>(got);
  if (m_length > 0 && m_buffer[m_length - 1] == '\n') --m_length;
  return true;
}

bool ScriptFile::open(const std::string& path) {
  std::FILE* source = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (source == nullptr) {
    m_error = "cannot read \"" + path + "\"";
    return false;
  }
  // Left empty for stdin, which is not this class's to close.
  std::unique_ptr<std::FILE, Closer> owned(source == stdin ? nullptr : source);
  struct stat info {};
  const bool rereadable = source != stdin && fstat(fileno(source), &info) == 0 && S_ISREG(info.st_mode);
  std::unique_ptr<std::FILE, Closer> copy(rereadable ? nullptr : std::tmpfile());
  if (!rereadable && copy == nullptr) {
    m_error = "cannot keep \"" + path + "\" for the run (no temporary file)";
    return false;
  }

  LineParser check;
  Command cmd;
  bool first = true;
  while (readLine(source)) {
    if (copy) {
      std::fwrite(m_buffer, 1, m_length, copy.get());
      // readLine cut the line break off, so one is put back to keep the lines of the copy apart.
      std::fputc('\n', copy.get());
    }
    switch (check.parse(std::string_view(m_buffer, m_length), cmd)) {
      case LineParser::Result::Error:
        m_error = check.error();
        m_badLine = true;
        return false;
      case LineParser::Result::Command:
        if (first && cmd.kind == Command::Kind::Screen) m_screen = Size{cmd.width, cmd.height};
        first = false;
        break;
      case LineParser::Result::Skipped:
        break;
    }
  }
  // The flush brings out a failed write of buffered lines here, before the run depends on the
  // copy.
  if (std::ferror(source) || (copy && std::fflush(copy.get()) != 0)) {
    m_error = "cannot read \"" + path + "\"";
    return false;
  }
  m_file = copy ? std::move(copy) : std::move(owned);
  if (std::fseek(m_file.get(), 0, SEEK_SET) != 0) {
    m_error = "cannot read \"" + path + "\" a second time";
    return false;
  }
  return true;
}

bool ScriptFile::next(Command& out) {
  while (!m_ended && m_file) {
    if (!readLine(m_file.get())) {
      m_ended = true;
      if (std::ferror(m_file.get())) m_error = "the script can no longer be read";
      break;
    }
    switch (m_parser.parse(std::string_view(m_buffer, m_length), out)) {
      case LineParser::Result::Command:
        return true;
      case LineParser::Result::Skipped:
        break;
      case LineParser::Result::Error:
        // Ends the script for good: later calls return false without reading on.
        m_ended = true;
        m_badLine = true;
        m_error = m_parser.error() + " (the script changed while it ran)";
        return false;
    }
  }
  return false;
}

}  // namespace demo_script
