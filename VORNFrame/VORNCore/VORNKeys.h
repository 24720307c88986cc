// VORNKeys: the names of the input numbers the game reads. Virtual keys for
// Joy, hard-wired keys for PlayKey, and the input codes a binding holds.
#pragma once

// Virtual keys: the rebindable controls read with Joy and written with SetJoy,
// and the columns of the binding table.
enum VirtualKey {
  VK_Up = 0,
  VK_Right = 1,
  VK_Down = 2,
  VK_Left = 3,
  VK_RightStickUp = 4,
  VK_RightStickRight = 5,
  VK_RightStickDown = 6,
  VK_RightStickLeft = 7,
  VK_Start = 8,
  VK_Back = 9,  // "Back/Select"
  VK_Button1 = 10,
  VK_Button2 = 11,
  VK_Button3 = 12,
  VK_Button4 = 13,
  VK_LeftShoulder = 14,
  VK_RightShoulder = 15,
  kVirtualKeys = 16,
};

// Hard-wired keys: entries of the poll's fixed key table, read with PlayKey.
enum HardKey {
  HK_Up = 0,
  HK_Left = 3,
  HK_Right = 5,
  HK_Down = 8,
  HK_Button1 = 10,
  HK_Button2 = 11,
  HK_Button3 = 12,
  HK_Button4 = 13,
  HK_LeftShoulder = 14,
  HK_RightShoulder = 15,
  HK_Focus = 63,  // 1 while the window has input focus, -1 otherwise
  HK_F2 = 64,     // screenshot mode
  HK_F11 = 65,    // fullscreen
  HK_F10 = 66,    // screenshot
  HK_F9 = 67,     // wireframe while held
  HK_F1 = 68,     // rate overlay
  HK_Return = 98,
  HK_Escape = 99,
  HK_Quit = 100,  // F4 or the window's close request
};

// Keyboard input codes, as a binding stores them. The values are the window
// library's own key codes, so bindings saved by any build read the same.
enum KeyCode {
  Key_Space = 32,
  Key_0 = 48,  // Key_0 + n for the digit n of the top row
  Key_A = 65,
  Key_B,
  Key_C,
  Key_D,
  Key_E,
  Key_F,
  Key_G,
  Key_H,
  Key_I,
  Key_J,
  Key_K,
  Key_L,
  Key_M,
  Key_N,
  Key_O,
  Key_P,
  Key_Q,
  Key_R,
  Key_S,
  Key_T,
  Key_U,
  Key_V,
  Key_W,
  Key_X,
  Key_Y,
  Key_Z,
  Key_Escape = 256,
  Key_Enter = 257,
  Key_Tab = 258,
  Key_Backspace = 259,
  Key_Right = 262,
  Key_Left = 263,
  Key_Down = 264,
  Key_Up = 265,
  Key_F1 = 290,
  Key_F2,
  Key_F3,
  Key_F4,
  Key_F5,
  Key_F6,
  Key_F7,
  Key_F8,
  Key_F9,
  Key_F10,
  Key_F11,
  Key_F12,
  Key_KP0 = 320,  // keypad digits
  Key_KP1,
  Key_KP2,
  Key_KP3,
  Key_KP4,
  Key_KP5,
  Key_KP6,
  Key_KP7,
  Key_KP8,
  Key_KP9,
  Key_KPEnter = 335,
  Key_LeftShift = 340,
  Key_LeftControl = 341,
  Key_LeftAlt = 342,
  Key_RightShift = 344,
  Key_RightControl = 345,
  Key_RightAlt = 346,
  Key_Last = 348,
};

// Controller input codes: kJoyCode + kJoyStride * controller + k, where k
// below kJoyAxis is a button and kJoyAxis + a is axis a.
enum {
  kJoyCode = 500,
  kJoyStride = 100,
  kJoyAxis = 50,
  kJoyCodeEnd = 900,  // first code past controller 3
};
