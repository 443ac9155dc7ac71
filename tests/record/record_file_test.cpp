// The recording's file: a write that fails ends the recording and says so once.
#include "platform/user/record/record_file.h"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <string>

namespace platform::user::record {
namespace {

TEST(RecordFile, AFailedWriteEndsTheRecordingWithOneLineSaid) {
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  testing::internal::CaptureStderr();
  {
    RecordFile file;
    file.adopt(fd);
    file.write("click screen:1,2\n");
    file.pending("down screen:3,4\n");
    file.write("key TAB\n");
    EXPECT_TRUE(file.failed());
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "PLATFORM_RECORD: cannot write the recording (No space left on device); it ends here\n");
}

}  // namespace
}  // namespace platform::user::record
