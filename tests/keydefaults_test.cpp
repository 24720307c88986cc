// The default key and controller bindings a new player starts with.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstring>

#include "ShellSupport.h"

namespace {

// Key codes of the keyboard keys the defaults use.
enum {
  // Written as plain numbers, each equal to the window library's code for the key named, which is
  // what a stored binding holds.
  kSpace = 32,
  kA = 65,
  kB = 66,
  kC = 67,
  kD = 68,
  kI = 73,
  kJ = 74,
  kK = 75,
  kL = 76,
  kN = 78,
  kO = 79,
  kS = 83,
  kU = 85,
  kV = 86,
  kW = 87,
  kX = 88,
  kZ = 90,
  kEscape = 256,
  kEnter = 257,
  kBackspace = 259,
  kRight = 262,
  kLeft = 263,
  kDown = 264,
  kUp = 265,
  kPad4 = 324,
  kPad5 = 325,
  kPad6 = 326,
  kPad8 = 328,
  kPadEnter = 335,
  kLeftShift = 340,
  kLeftCtrl = 341,
  kLeftAlt = 342,
  kRightShift = 344,
  kRightCtrl = 345,
  kRightAlt = 346,
};

// Controller button of each virtual key (-1: none).
int PadButton(int v) {
  // Indexed by virtual key 0 to 15 with no range check; keys 4 to 7 have no button. For example
  // virtual key 10 maps to button 0 and virtual key 8 to button 7.
  static const int buttons[16] = {10, 11, 12, 13, -1, -1, -1, -1, 7, 6, 0, 1, 2, 3, 4, 5};
  return buttons[v];
}

// Both tests start from this pair; the history test expects 0 in every row the defaults leave, so
// the table is flushed before the defaults are laid in.
void Defaults() {
  ThisGame.FlushKeys();
  ThisGame.KeyDefaults();
}

TEST(KeyDefaults, EveryVirtualKeyHoldsItsBindingsInHistoryOrder) {
  // Oldest first, keyboard before controllers.
  const std::vector<int> keys[16] = {
      {kUp, kPad8, kW},
      {kRight, kPad6, kD},
      {kDown, kPad5, kS},
      {kLeft, kPad4, kA},
      {},
      {},
      {},
      {},
      {kEscape},
      {kBackspace},
      {kZ, kK, kSpace, kEnter, kPadEnter},
      {kX, kL, kLeftCtrl, kRightCtrl},
      {kC, kJ, kLeftAlt, kRightAlt},
      {kV, kI, kLeftShift, kRightShift},
      {kB, kU},
      {kN, kO},
  };
  Defaults();
  for (int v = 0; v < 16; v++) {
    SCOPED_TRACE("virtual key " + std::to_string(v));
    std::vector<int> expect = keys[v];
    // Each of the four controllers adds one binding 500 + 100 * j + button after the keyboard
    // ones; for virtual key 10 (button 0) that is 500, 600, 700 and 800, so its nine bindings fill
    // rows 55 to 63 with kZ in row 55.
    if (PadButton(v) >= 0)
      for (int j = 0; j < 4; j++) expect.push_back(500 + 100 * j + PadButton(v));
    // The newest binding sits in row 63.
    int row = 63;
    for (auto it = expect.rbegin(); it != expect.rend(); ++it, --row)
      EXPECT_EQ(*it, ThisGame.KeyValue(v, row)) << "row " << row;
    // Every row below the oldest binding must hold 0; virtual keys 4 to 7 have no bindings at all,
    // so all 64 of their rows are checked.
    for (; row >= 0; row--) EXPECT_EQ(0, ThisGame.KeyValue(v, row)) << "row " << row;
  }
}

TEST(KeyDefaults, EveryControllerButtonDrivesItsVirtualKey) {
  Defaults();
  for (int j = 0; j < 4; j++) {
    for (int v = 0; v < 16; v++) {
      if (PadButton(v) < 0) continue;
      SCOPED_TRACE("controller " + std::to_string(j) + " virtual key " + std::to_string(v));
      // Cleared for each case so the previous button is not still down; each controller owns a
      // block of 100 floats, so controller 2 starts at index 200.
      memset(ASys.JoyState, 0, sizeof(ASys.JoyState));
      float* pad = &ASys.JoyState[j * 100];
      pad[98] = 1;  // seen at rest
      pad[99] = 1;  // present
      pad[PadButton(v)] = 1;
      ASys.PollRedef();
      // Only the pressed button's virtual key may read 1; every other of the 16 must read 0.
      for (int w = 0; w < 16; w++) EXPECT_FLOAT_EQ(w == v ? 1.0f : 0.0f, ThisGame.Joy(w)) << w;
    }
  }
  // Leaves no controller present or pressed for the tests that run after this one.
  memset(ASys.JoyState, 0, sizeof(ASys.JoyState));
}

}  // namespace

// A binding stores the window library's key code, so every named key code
// must be that library's value or saved bindings would change meaning.
TEST(KeyCodes, EveryNamedKeyIsTheWindowLibrarysCode) {
  // A sample from each range of codes plus the last code, so a shifted block shows up in at least
  // one pair.
  const struct {
    int named, library;
  } kCases[] = {
      {Key_Space, GLFW_KEY_SPACE},
      {Key_0, GLFW_KEY_0},
      {Key_A, GLFW_KEY_A},
      {Key_I, GLFW_KEY_I},
      {Key_Q, GLFW_KEY_Q},
      {Key_Z, GLFW_KEY_Z},
      {Key_Escape, GLFW_KEY_ESCAPE},
      {Key_Enter, GLFW_KEY_ENTER},
      {Key_Tab, GLFW_KEY_TAB},
      {Key_Backspace, GLFW_KEY_BACKSPACE},
      {Key_Right, GLFW_KEY_RIGHT},
      {Key_Left, GLFW_KEY_LEFT},
      {Key_Down, GLFW_KEY_DOWN},
      {Key_Up, GLFW_KEY_UP},
      {Key_F1, GLFW_KEY_F1},
      {Key_F4, GLFW_KEY_F4},
      {Key_F12, GLFW_KEY_F12},
      {Key_KP0, GLFW_KEY_KP_0},
      {Key_KP5, GLFW_KEY_KP_5},
      {Key_KP9, GLFW_KEY_KP_9},
      {Key_KPEnter, GLFW_KEY_KP_ENTER},
      {Key_LeftShift, GLFW_KEY_LEFT_SHIFT},
      {Key_LeftControl, GLFW_KEY_LEFT_CONTROL},
      {Key_LeftAlt, GLFW_KEY_LEFT_ALT},
      {Key_RightShift, GLFW_KEY_RIGHT_SHIFT},
      {Key_RightControl, GLFW_KEY_RIGHT_CONTROL},
      {Key_RightAlt, GLFW_KEY_RIGHT_ALT},
      {Key_Last, GLFW_KEY_LAST},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.named, c.library);
}
