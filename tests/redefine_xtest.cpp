// The key redefinition page with a real window and real key presses:
// capturing a key binds it to the chosen part, moves it off any other, and
// the part's binding list shows it first.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ShellSupport.h"

namespace {

class RedefineWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      ts::StdoutCapture quiet;
      ThisGame.Begin(604, "Classic Thornhop");
    }
    ts::PumpEvents(50);
    shell::PlainScreen();
    ThisGame.KeyDefaults();
    ThisGame.Overlay = OV_Redefine;
    ThisGame.RedefRow = -1;
    ThisGame.RedefColumn = 0;
    ThisGame.TestTimer = 0;
    ThisGame.CaptureTimer = 0;
    ThisGame.LockKeys();
  }
  void TearDown() override {
    ts::Xdo("keyup q z Down");
    ts::StdoutCapture quiet;
    ASys.Close();
  }
  // One update of the page as the frame update runs it.
  static void Step() {
    glfwPollEvents();
    ThisGame.PollInput(0);
    ThisGame.MouseDownAll = ThisGame.mdall();
    shell::ClearDraws();
    ThisGame.RedefineKeys();
  }
  // Runs updates about 16 ms apart until pred() holds or ms pass.
  static bool StepUntil(bool (*pred)(), int ms) {
    int start = ThisGame.Mills();
    while (ThisGame.Mills() - start < ms) {
      Step();
      if (pred()) return true;
      ThisGame.Rest(16);
    }
    return pred();
  }
};

TEST_F(RedefineWindow, CapturedKeyMovesToThePartAndIsListedFirst) {
  ThisGame.SetKey(11, GLFW_KEY_Q);  // Q drives "Button 2" before the capture
  ASSERT_EQ(GLFW_KEY_Q, ThisGame.KeyValue(11, 63));
  Step();
  // Down twice: from "Test" to the shoulders, then to "Up".
  for (int i = 0; i < 2; i++) {
    int row = ThisGame.RedefRow;
    ts::Xdo("keydown Down");
    ASSERT_TRUE(StepUntil([] { return ASys.Keyv[8] == 1; }, 3000));
    ts::Xdo("keyup Down");
    ASSERT_TRUE(StepUntil([] { return ASys.Keyv[8] == 0; }, 3000));
    ASSERT_EQ(row + 1, ThisGame.RedefRow);
  }
  ASSERT_EQ(1, ThisGame.RedefRow);
  ASSERT_EQ(0, ThisGame.RedefColumn);

  ts::Xdo("keydown z");
  ASSERT_TRUE(StepUntil([] { return ThisGame.KeyLock[66] == 2; }, 3000));
  ts::Xdo("keyup z");
  // The prompt ignores what is pressed during its first two updates.
  ASSERT_TRUE(StepUntil([] { return ThisGame.CaptureDelay < 0; }, 3000));
  // A developer key (here the screenshot key) binds nothing.
  ts::Xdo("key F10 F1");
  for (int i = 0; i < 10; i++) {
    Step();
    ThisGame.Rest(16);
  }
  ASSERT_EQ(2, ThisGame.KeyLock[66]) << "still waiting for a key";
  ts::StdoutCapture out;
  ts::Xdo("keydown q");
  bool caught = StepUntil([] { return ThisGame.KeyLock[66] == 0; }, 5000);
  ts::Xdo("keyup q");
  std::string text = out.Text();
  ASSERT_TRUE(caught);
  EXPECT_NE(std::string::npos, text.find(LOG_ButtonCaught "81\n")) << text;
  EXPECT_EQ(GLFW_KEY_Q, ThisGame.KeyValue(0, 63)) << "Q now drives Up";
  for (int v = 1; v < 16; v++)
    for (int r = 0; r < 64; r++) ASSERT_NE(GLFW_KEY_Q, ThisGame.KeyValue(v, r)) << v;

  // The list of Up's bindings, newest first, at the left edge.
  Step();
  std::vector<std::string> names;
  for (const shell::DrawnText& t : shell::TextsDrawn())
    if (t.x < 300) names.push_back(t.text);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ("[ Q ]", names[0]);
  ts::Xdo("keyup q");
}

}  // namespace
