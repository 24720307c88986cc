/*
 * Tests BaseDirectory, which cuts a program path at its last '/' or '\\' and writes the directory
 * into a buffer of given size. It falls back to "." when there is no separator or no path, and it
 * never writes past the size it is given. Two frame helpers are also checked: EndGame keeps the
 * first end of a run and ignores later ones, and LockKeys latches every key and mouse entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

// A program path and the directory BaseDirectory must give for it.
struct BaseDirCase {
  const char* path;
  const char* home;
};

class BaseDirectoryRule : public ::testing::TestWithParam<BaseDirCase> {};

TEST_P(BaseDirectoryRule, CutsAtTheLastSeparator) {
  char out[4098];
  BaseDirectory(GetParam().path, out, sizeof(out));
  EXPECT_STREQ(GetParam().home, out);
}

// No separator, an empty path, or a null path gives ".". A separator at the start gives "". Either
// separator counts, and the last one wins: "a/b\\c" gives "a/b".
INSTANTIATE_TEST_SUITE_P(Paths, BaseDirectoryRule,
                         ::testing::Values(BaseDirCase{"./game", "."},
                                           BaseDirCase{"/opt/g/run", "/opt/g"},
                                           BaseDirCase{"run", "."},
                                           BaseDirCase{"C:\\games\\thornhop.exe", "C:\\games"},
                                           BaseDirCase{"/thornhop", ""},
                                           BaseDirCase{"a/b\\c", "a/b"}, BaseDirCase{"", "."}),
                         [](const ::testing::TestParamInfo<BaseDirCase>& info) {
                           // Cases are named by index because the paths hold characters gtest does
                           // not allow in test names.
                           return "Case" + std::to_string(info.index);
                         });

TEST(BaseDirectoryRule, NullPathGivesCurrentDirectory) {
  char out[16] = "junk";
  BaseDirectory(nullptr, out, sizeof(out));
  EXPECT_STREQ(".", out);
}

// With a size of 64 the output is cut to 63 characters plus the terminator. The bytes after the
// field still hold 'X', which proves nothing was written past it.
TEST(BaseDirectoryRule, LongProgramDirectoryIsCutNotOverrun) {
  std::string dir(6000, 'd');
  std::string path = dir + "/thornhop";
  char out[64 + 8];
  memset(out, 'X', sizeof(out));
  BaseDirectory(path.c_str(), out, 64);
  EXPECT_EQ(63u, strlen(out));
  for (size_t i = 64; i < sizeof(out); i++)
    EXPECT_EQ('X', out[i]) << "wrote past the field at " << i;

  BaseDirectory(path.c_str(), ThisGame.home, sizeof(ThisGame.home));
  EXPECT_EQ(sizeof(ThisGame.home) - 1, strlen(ThisGame.home));
}

// The second EndGame, with a different code, changes neither the code nor the banner, and it does
// not reset EndTimer.
TEST(FrameUpdateHelpers, FirstEndOfRunWins) {
  ThisGame.EndCode = 0;
  ThisGame.EndGame(1);
  ThisGame.EndTimer = 37;
  ThisGame.EndGame(-1);
  EXPECT_EQ(1, ThisGame.EndCode);
  EXPECT_EQ(1, ThisGame.EndBanner);
  EXPECT_FLOAT_EQ(37, ThisGame.EndTimer);
}

// The first 100 entries of both latch arrays must be 1 after one call.
TEST(FrameUpdateHelpers, LockKeysLatchesEveryControl) {
  memset(ThisGame.KeyLock, 0, sizeof(ThisGame.KeyLock));
  memset(ThisGame.MouseLock, 0, sizeof(ThisGame.MouseLock));
  ThisGame.LockKeys();
  for (int i = 0; i < 100; i++) {
    EXPECT_EQ(1, ThisGame.KeyLock[i]);
    EXPECT_EQ(1, ThisGame.MouseLock[i]);
  }
}
