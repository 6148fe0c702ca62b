/*
 * Checks that WriteFileAtomically changes the target only when the whole new content is written,
 * after first copying the previous content to the backup name. A file-size limit set through
 * setrlimit makes any write past 1024 bytes fail. That lets either the new content or the backup
 * copy fail part way. Listing then shows that no temporary file is left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "files_test_dir.h"
#include "platform/atomic_file.h"

namespace {

class AtomicFileTest : public FilesTestDir {
 protected:
  std::string error_;
};

// Lowers the largest file this process may write, the way a nearly full
// disk would stop a write half-way, and restores it afterwards.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignoring the
    // signal turns this into a failed write instead. Only the soft limit is lowered, and the
    // destructor restores both the old limit and the old handler.
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

TEST_F(AtomicFileTest, ReplacesTheFileAndKeepsTheOldOneAsBackup) {
  ASSERT_TRUE(
      platform::WriteFileAtomically("save.tbl", "first", &error_, "save.bak"));
  EXPECT_EQ(Read("save.tbl"), "first");
  EXPECT_EQ(Listing(), "save.tbl ");  // no backup of a file that was not there

  ASSERT_TRUE(
      platform::WriteFileAtomically("save.tbl", "second", &error_, "save.bak"));
  EXPECT_EQ(Read("save.tbl"), "second");
  EXPECT_EQ(Read("save.bak"), "first");
  EXPECT_EQ(Listing(), "save.bak save.tbl ");
}

TEST_F(AtomicFileTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporary) {
  Write("save.tbl", "old progress");
  {
    // 4096 bytes of new content exceed the 1024-byte limit. The backup of the 12-byte old file
    // still fits, which is why save.bak holds the old progress afterwards.
    FileSizeLimit limit(1024);
    EXPECT_FALSE(platform::WriteFileAtomically(
        "save.tbl", std::string(4096, 'x'), &error_, "save.bak"));
  }
  EXPECT_FALSE(error_.empty());
  EXPECT_EQ(Read("save.tbl"), "old progress");
  EXPECT_EQ(Read("save.bak"), "old progress");
  EXPECT_EQ(Listing(), "save.bak save.tbl ");
}

// The 2048-byte old file cannot be copied to the backup under the 1024-byte limit. The call
// therefore fails before touching save.tbl and leaves no partial save.bak.
TEST_F(AtomicFileTest, AFailedBackupLeavesTheFileUntouched) {
  Write("save.tbl", std::string(2048, 'o'));
  {
    FileSizeLimit limit(1024);
    EXPECT_FALSE(
        platform::WriteFileAtomically("save.tbl", "new", &error_, "save.bak"));
  }
  EXPECT_EQ(Read("save.tbl"), std::string(2048, 'o'));
  EXPECT_EQ(Listing(), "save.tbl ");
}

}  // namespace
