// The script read from a file in two passes: checked in full before the first command is
// handed out, then read again one command at a time.
#include "tools/demo_script/script_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace demo_script {
namespace {

class ScriptFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = std::filesystem::temp_directory_path() / ("script-file-test-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = (m_dir / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The line numbers of the commands handed out, to the end.
  static std::vector<int> Lines(ScriptFile& script) {
    std::vector<int> lines;
    Command cmd;
    while (script.next(cmd)) lines.push_back(cmd.line);
    return lines;
  }

  std::filesystem::path m_dir;
};

constexpr const char* kScript = "# recorded\nscreen 800x600\n\nclick 1,2\r\nkey TAB\ndump";

TEST_F(ScriptFileTest, HandsOutTheCheckedCommandsInOrder) {
  ScriptFile script;
  ASSERT_TRUE(script.open(write("a.script", kScript))) << script.error();
  ASSERT_TRUE(script.screen().has_value());
  EXPECT_EQ(script.screen()->width, 800);
  EXPECT_EQ(script.screen()->height, 600);
  EXPECT_EQ(Lines(script), (std::vector<int>{2, 4, 5, 6}));
  EXPECT_EQ(script.error(), "");
}

TEST_F(ScriptFileTest, ReportsABadLineBeforeHandingOutAny) {
  ScriptFile script;
  EXPECT_FALSE(script.open(write("bad.script", "click 1,2\nkey TAB\nfrobnicate\n")));
  EXPECT_EQ(script.error(), "line 3: unknown command \"frobnicate\"");
  EXPECT_TRUE(script.badLine());
  Command cmd;
  EXPECT_FALSE(script.next(cmd));

  ScriptFile missing;
  EXPECT_FALSE(missing.open((m_dir / "none.script").string()));
  EXPECT_FALSE(missing.badLine());
}

// A pipe cannot be read twice: what the first pass read is kept for the second.
TEST_F(ScriptFileTest, KeepsAPipeForTheRun) {
  const std::string fifo = (m_dir / "pipe").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << kScript; });
  ScriptFile script;
  const bool opened = script.open(fifo);
  writer.join();
  ASSERT_TRUE(opened) << script.error();
  EXPECT_EQ(Lines(script), (std::vector<int>{2, 4, 5, 6}));
}

TEST_F(ScriptFileTest, AFileChangedAfterTheCheckStopsTheRun) {
  const std::string path = write("changing.script", "dump\ndump\n");
  ScriptFile script;
  ASSERT_TRUE(script.open(path));
  write("changing.script", "dump\nfrobnicate\n");
  EXPECT_EQ(Lines(script), (std::vector<int>{1}));
  EXPECT_EQ(script.error(), "line 2: unknown command \"frobnicate\" (the script changed while it ran)");
}

}  // namespace
}  // namespace demo_script
