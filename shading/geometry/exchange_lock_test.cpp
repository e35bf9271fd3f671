#include "geometry/exchange_lock.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "geometry/testing/non_files.h"
#include "geometry/testing/scratch_directory.h"

namespace qor::shading {
namespace {

// The inode of the file at the name, or 0.
ino_t InodeAt(const char* name) {
  struct stat status {};
  return stat(name, &status) == 0 ? status.st_ino : 0;
}

// A program that took the folder's lock itself, with a flock of its own, is served under that hold
// at once, however deep, and the hold stays its own: the lock file it locked is still there, still
// locked, when the last of the library's holds is given up.
TEST(ExchangeLockTest, TheProgramsOwnExclusiveLockServesTheRequest) {
  testing::ScratchDirectory scratch;
  const int own = open(kExchangeLockFile, O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(own, 0);
  ASSERT_EQ(flock(own, LOCK_EX), 0);
  const ino_t locked = InodeAt(kExchangeLockFile);
  std::string outer = "not returned", inner = "not returned";
  EXPECT_TRUE(testing::ReturnsAtOnce(
      [&] {  // taken and given up by one thread
        outer = LockExchangeFolder();
        inner = LockExchangeFolder();
        if (inner.empty()) UnlockExchangeFolder();
        if (outer.empty()) UnlockExchangeFolder();
      },
      kExchangeLockFile));
  EXPECT_EQ(outer, "");
  EXPECT_EQ(inner, "");
  EXPECT_EQ(InodeAt(kExchangeLockFile), locked);
  const int other = open(kExchangeLockFile, O_RDONLY | O_CLOEXEC);
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);  // still the program's
  close(other);
  unlink(kExchangeLockFile);
  close(own);

  // Without the program's hold the library takes the lock itself again, and removes its file.
  EXPECT_EQ(LockExchangeFolder(), "");
  EXPECT_NE(InodeAt(kExchangeLockFile), 0u);
  UnlockExchangeFolder();
  EXPECT_EQ(InodeAt(kExchangeLockFile), 0u);
}

// A program that holds the lock shared would wait for itself: it is refused at once, saying so.
TEST(ExchangeLockTest, TheProgramsOwnSharedLockIsRefusedAtOnce) {
  testing::ScratchDirectory scratch;
  const int own = open(kExchangeLockFile, O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(own, 0);
  ASSERT_EQ(flock(own, LOCK_SH), 0);
  std::string reason;
  EXPECT_TRUE(testing::ReturnsAtOnce(
      [&] {
        reason = LockExchangeFolder();
        if (reason.empty()) UnlockExchangeFolder();
      },
      kExchangeLockFile));
  EXPECT_EQ(reason.rfind("cannot lock the lock file ShadingDevices.lock in ", 0), 0u) << reason;
  EXPECT_TRUE(reason.ends_with(": this program holds it shared (LOCK_SH), and a request needs it exclusive "
                               "(LOCK_EX): it would wait for itself"))
      << reason;
  EXPECT_NE(InodeAt(kExchangeLockFile), 0u);
  close(own);
}

}  // namespace
}  // namespace qor::shading
