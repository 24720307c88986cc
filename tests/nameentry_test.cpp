#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"

namespace {

// Packs a 12-symbol name the way the settings hold it: two 6-bit symbols per
// slot, the even character in bits 0..5 and the odd one in bits 8..13.
void PackName(const int symbols[12]) {
  for (int i = 0; i < 6; i++) ThisGame.Setting[50 + i] = 0;
  for (int i = 0; i < 12; i++)
    ThisGame.Setting[50 + i / 2] |= (i % 2 == 0) ? symbols[i] : (symbols[i] << 8);
}

}  // namespace

TEST(PlayerName, NoSymbolsMeansNoName) {
  int none[12] = {};
  PackName(none);
  EXPECT_EQ("Enter Your Name", ThisGame.ShowName());
}

TEST(PlayerName, ShowsTwelveCharactersWithSpaces) {
  // A=12, b=39, 7=9, then spaces (0), and z=63 at the end.
  int name[12] = {12, 39, 9, 0, 0, 0, 0, 0, 0, 0, 0, 63};
  PackName(name);
  EXPECT_EQ("Ab7        z", ThisGame.ShowName());
}

TEST(PlayerName, IgnoresBitsOutsideTheSymbolFields) {
  int none[12] = {};
  PackName(none);
  ThisGame.Setting[50] = 0x40 | 0x4000 | (1 << 20);  // bits 6, 14 and 20 only
  EXPECT_EQ("Enter Your Name", ThisGame.ShowName());
}

TEST(PlayerName, PlatformUserNameAsksForOne) {
  // This platform has no user name to offer: both the platform call and the
  // framework call that passes it on ask the player for one.
  EXPECT_EQ("Enter Your Name", ASys.SystemUsername());
  EXPECT_EQ("Enter Your Name", ThisGame.MyName());
}
