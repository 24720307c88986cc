/*
 * Checks the input layer without a window by writing into the shared ASys tables and reading the
 * results back through ThisGame. The binding table redef holds 64 rows of 16 virtual-key columns,
 * and the newest binding of a column sits in row 63. PollRedef turns bound keys, controller
 * buttons and stick axes into the values Joy returns. Each controller owns a 100-float record in
 * JoyState, filled by ReadController, with axes from offset 50, the at-rest flag at 98 and the
 * present flag at 99.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

// Rows are 16 entries apart, so row 63, column 10 is redef[1018].
int Entry(int row, int v) { return ASys.redef[row * 16 + v]; }

// Makes controller j present and seen at rest, with all values zero.
void PlugController(int j) {
  // Both flags are needed for the controller to count as live; clearing 99 alone, as the unplug
  // step below does, silences it.
  float* js = &ASys.JoyState[j * 100];
  memset(js, 0, 100 * sizeof(float));
  js[98] = 1;
  js[99] = 1;
}

class Bindings : public ::testing::Test {
 protected:
  // FlushKeys must leave every binding empty, because OutOfRangeColumnsAndRowsAreIgnored expects
  // all 1024 entries to be zero.
  void SetUp() override {
    ThisGame.FlushKeys();
    memset(ASys.JoyState, 0, sizeof(ASys.JoyState));
    memset(ASys.Touch, 0, sizeof(ASys.Touch));
  }
};

}  // namespace

TEST_F(Bindings, NewestBindingIsInTheLastRow) {
  ThisGame.SetKey(3, GLFW_KEY_LEFT);
  ThisGame.SetKey(3, GLFW_KEY_A);
  EXPECT_EQ(GLFW_KEY_A, ThisGame.KeyValue(3, 63));
  EXPECT_EQ(GLFW_KEY_LEFT, ThisGame.KeyValue(3, 62));
  EXPECT_EQ(0, ThisGame.KeyValue(3, 61));
}

TEST_F(Bindings, OneInputDrivesOneVirtualKey) {
  ThisGame.SetKey(10, GLFW_KEY_SPACE);
  ThisGame.SetKey(10, GLFW_KEY_Z);
  ThisGame.SetKey(11, GLFW_KEY_SPACE);
  for (int row = 0; row < 64; row++) EXPECT_NE(GLFW_KEY_SPACE, Entry(row, 10)) << row;
  EXPECT_EQ(GLFW_KEY_Z, Entry(63, 10));
  EXPECT_EQ(GLFW_KEY_SPACE, Entry(63, 11));
}

TEST_F(Bindings, OneBindingPerControllerInAColumn) {
  // Controller codes are 500, plus 100 per controller, plus the button. A new button from the same
  // controller replaces its old one in the column, while keys and other controllers' buttons stay.
  ThisGame.SetKey(10, 502);  // controller 0, button 2
  ThisGame.SetKey(10, GLFW_KEY_Z);
  ThisGame.SetKey(10, 602);  // controller 1, button 2: another controller stays
  ThisGame.SetKey(10, 503);  // controller 0, button 3 replaces button 2
  int seen502 = 0, seen503 = 0, seen602 = 0, seenZ = 0;
  for (int row = 48; row < 64; row++) {
    seen502 += Entry(row, 10) == 502;
    seen503 += Entry(row, 10) == 503;
    seen602 += Entry(row, 10) == 602;
    seenZ += Entry(row, 10) == GLFW_KEY_Z;
  }
  EXPECT_EQ(0, seen502);
  EXPECT_EQ(1, seen503);
  EXPECT_EQ(1, seen602);
  EXPECT_EQ(1, seenZ);
}

TEST_F(Bindings, SeventeenthBindingDropsTheOldest) {
  // Only rows 48 to 63 keep bindings, so the seventeenth pushes A out and A plus 1 becomes the
  // oldest, in row 48.
  for (int i = 0; i < 17; i++) ThisGame.SetKey(2, GLFW_KEY_A + i);
  EXPECT_EQ(GLFW_KEY_A + 16, ThisGame.KeyValue(2, 63));
  EXPECT_EQ(GLFW_KEY_A + 1, ThisGame.KeyValue(2, 48));
  for (int row = 0; row < 64; row++) EXPECT_NE(GLFW_KEY_A, ThisGame.KeyValue(2, row));
}

TEST_F(Bindings, OutOfRangeColumnsAndRowsAreIgnored) {
  ThisGame.SetKey(16, GLFW_KEY_A);
  ThisGame.SetKey(-1, GLFW_KEY_B);
  for (int i = 0; i < 1024; i++) EXPECT_EQ(0, ASys.redef[i]);
  EXPECT_EQ(0, ThisGame.KeyValue(0, 64));
  EXPECT_EQ(0, ThisGame.KeyValue(-1, 63));
}

TEST_F(Bindings, ButtonsOfLiveControllersDriveTheirVirtualKey) {
  PlugController(1);
  ThisGame.SetKey(12, 600 + 3);  // controller 1, button 3
  ASys.JoyState[100 + 3] = 1.0f;
  ASys.PollRedef();
  EXPECT_FLOAT_EQ(1.0f, ThisGame.Joy(VK_Button3));

  ASys.JoyState[100 + 99] = 0;  // unplugged: no longer live
  ASys.PollRedef();
  EXPECT_FLOAT_EQ(0.0f, ThisGame.Joy(VK_Button3));
}

TEST_F(Bindings, SticksDriveTheDirectionKeys) {
  PlugController(0);
  ASys.JoyState[50] = 0.6f;    // left stick right
  ASys.JoyState[51] = -0.25f;  // not beyond the dead zone on its own
  ASys.JoyState[53] = 0.8f;    // right stick down
  ASys.PollRedef();
  EXPECT_FLOAT_EQ(0.6f, ThisGame.Joy(VK_Right));
  // The dead zone is measured on the stick's distance from centre, not per axis: (0.6, -0.25) lies
  // far enough out, so the small y reading still reaches Up.
  EXPECT_FLOAT_EQ(0.25f, ThisGame.Joy(VK_Up));  // the left stick is off centre as a whole
  EXPECT_FLOAT_EQ(0.0f, ThisGame.Joy(VK_Left));
  EXPECT_FLOAT_EQ(0.8f, ThisGame.Joy(VK_RightStickDown));
  EXPECT_FLOAT_EQ(0.0f, ThisGame.Joy(VK_RightStickUp));
}

TEST_F(Bindings, ButtonNames) {
  KeyName[81] = "Q";
  EXPECT_EQ("[ Q ]", ThisGame.KeyName(81));
  EXPECT_EQ("N/A", ThisGame.KeyName(0));
  EXPECT_EQ("N/A", ThisGame.KeyName(-5));
  EXPECT_EQ("N/A", ThisGame.KeyName(400));
  EXPECT_EQ("N/A", ThisGame.KeyName(705));  // controller 2 not live
  PlugController(2);
  EXPECT_EQ("Joy 3 Button 5", ThisGame.KeyName(705));
  EXPECT_EQ("Joy 3 Axis 1", ThisGame.KeyName(751));
}

TEST(Controllers, SilentUntilSeenAtRestThenLive) {
  memset(ASys.JoyState, 0, sizeof(ASys.JoyState));
  float pushed[4] = {0.9f, 0, 0, 0};
  unsigned char none[2] = {0, 0};
  // The first reading has an axis at 0.9, so the controller is marked present but not at rest, and
  // its axes are withheld until a resting reading comes.
  ASys.ReadController(0, "pad", pushed, 4, none, 2, 0);
  EXPECT_EQ(1.0f, ASys.JoyState[99]);
  EXPECT_EQ(0.0f, ASys.JoyState[98]);
  EXPECT_EQ(0.0f, ASys.JoyState[50]) << "a controller never seen at rest must stay silent";

  float rest[4] = {0.1f, -0.2f, 0, 0};
  ts::StdoutCapture out;
  ASys.ReadController(0, "pad", rest, 4, none, 2, 0);
  EXPECT_NE(std::string::npos, out.Text().find(LOG_ControllerId "pad'"));
  EXPECT_EQ(1.0f, ASys.JoyState[98]);

  ASys.ReadController(0, "pad", pushed, 4, none, 2, 0);
  EXPECT_FLOAT_EQ(0.9f, ASys.JoyState[50]);
}

TEST(Controllers, InvertedStickTurnsUpIntoDown) {
  memset(ASys.JoyState, 0, sizeof(ASys.JoyState));
  unsigned char none[1] = {0};
  float rest[4] = {0, 0, 0, 0};
  ASys.ReadController(0, "pad", rest, 4, none, 1, 1);
  float up[4] = {0, -1.0f, 0, -0.5f};
  // With the invert flag set, y readings change sign: -1 becomes 1 at offset 51 and -0.5 becomes
  // 0.5 at 53, so pushing up drives Down.
  ASys.ReadController(0, "pad", up, 4, none, 1, 1);
  EXPECT_FLOAT_EQ(1.0f, ASys.JoyState[51]);
  EXPECT_FLOAT_EQ(0.5f, ASys.JoyState[53]);
  ThisGame.FlushKeys();
  ASys.PollRedef();
  EXPECT_FLOAT_EQ(1.0f, ThisGame.Joy(VK_Down));
  EXPECT_FLOAT_EQ(0.0f, ThisGame.Joy(VK_Up));
}

TEST(Controllers, ReadingsBeyondFortyFiveAreIgnored) {
  memset(ASys.JoyState, 0, sizeof(ASys.JoyState));
  float axes[60] = {};
  unsigned char buttons[60] = {};
  axes[59] = 0.7f;
  buttons[59] = GLFW_PRESS;
  ASys.ReadController(3, "big", axes, 60, buttons, 60, 0);
  for (int i = 0; i < 98; i++) {
    EXPECT_EQ(0.0f, ASys.JoyState[300 + i]) << i;
  }
  EXPECT_EQ(0.0f, ASys.JoyState[0]) << "no write into the neighbouring record";
}

TEST(HardWiredKeys, ControllerFallbackOnlyWhenMixed) {
  memset(ASys.Keyv, 0, sizeof(ASys.Keyv));
  PlugController(0);
  ASys.JoyState[6] = 1.0f;    // button 6 is Escape
  ASys.JoyState[50] = -0.7f;  // stick left
  // With MixJoy set, a hard-wired key can read as pressed from the controller even though its Keyv
  // entry is zero.
  ThisGame.MixJoy = 1;
  EXPECT_EQ(1, ThisGame.PlayKey(HK_Escape));
  EXPECT_EQ(1, ThisGame.PlayKey(HK_Left));
  EXPECT_EQ(0, ThisGame.PlayKey(HK_Right));
  EXPECT_EQ(0, ThisGame.PlayKey(100)) << "codes above 99 have no controller fallback";
  ThisGame.MixJoy = 0;
  EXPECT_EQ(0, ThisGame.PlayKey(HK_Escape));
  ASys.Keyv[99] = 1;
  EXPECT_EQ(1, ThisGame.PlayKeyAll(99));
  EXPECT_EQ(0, ThisGame.PlayKey(500)) << "outside the table reads as up";
}

TEST(VirtualKeys, SetJoyClamps) {
  ThisGame.SetJoy(VK_Button1, 1.7f);
  EXPECT_FLOAT_EQ(1.0f, ThisGame.Joy(VK_Button1));
  ThisGame.SetJoy(VK_Button1, -3);
  EXPECT_FLOAT_EQ(0.0f, ThisGame.Joy(VK_Button1));
  ThisGame.SetJoy(200, 1);  // ignored, no write past the table
  EXPECT_FLOAT_EQ(0.0f, ThisGame.Joy(200));
}

TEST(Pointer, HitTestsSkipPointersAtTheOrigin) {
  memset(ASys.Touch, 0, sizeof(ASys.Touch));
  EXPECT_EQ(0, ThisGame.MouseIn(-10, -10, 20, 20)) << "a pointer at (0, 0) is ignored";
  // Pointers are 10 floats apart, with x and y at offsets 1 and 2. MouseIn returns the pointer's
  // number plus one, so Touch[31] belongs to pointer 3, which reports 4.
  ASys.Touch[1] = 100;
  ASys.Touch[2] = 50;
  EXPECT_EQ(1, ThisGame.MouseIn(100, 50, 10, 10)) << "edges count";
  EXPECT_EQ(1, ThisGame.MouseIn(90, 40, 10, 10));
  EXPECT_EQ(0, ThisGame.MouseIn(101, 50, 10, 10));
  EXPECT_EQ(1, ThisGame.MouseIn_Centered(105, 55, 10, 10));
  // Edges count: from (103, 54) the pointer is 3 and 4 away, exactly 5, while from (104, 54) it is
  // about 5.66.
  EXPECT_EQ(1, ThisGame.MouseIn_Radius(103, 54, 5));
  EXPECT_EQ(0, ThisGame.MouseIn_Radius(104, 54, 5));
  ASys.Touch[30 + 1] = 10;
  ASys.Touch[30 + 2] = 10;
  EXPECT_EQ(4, ThisGame.MouseIn(0, 0, 20, 20)) << "pointer 3 reports as 4";
  EXPECT_EQ(0, ThisGame.mdall());
  ASys.Touch[90 + 5] = 1;
  EXPECT_EQ(1, ThisGame.mdall());
}
