// Input devices: keyboard, mouse and controllers into the hard-wired keys,
// the pointer records and the rebindable virtual keys.
#include <GLFW/glfw3.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "VORNSysInternal.h"

int ignorePress[1024];
int Wireframe;
int UpdateCountLive;
int DebugToggle;
int ScreenshotToggle;

// Key and button events arrive in glfwPollEvents, after each presented frame,
// while the game reads its input once per update. A key pressed and released
// between two polls leaves no trace in GLFW's key state, so every press is
// latched here until the next poll takes it. The poll then takes one reading
// of every key, and all reads until the next poll agree with it.
static const int kKeyCount = GLFW_KEY_LAST + 1;
static const int kButtonCount = GLFW_MOUSE_BUTTON_LAST + 1;
static unsigned char KeyLatch[kKeyCount];  // pressed since the last poll
static unsigned char KeyFresh[kKeyCount];  // newly pressed since the last poll
static unsigned char KeyHeld[kKeyCount];   // pressed, not yet released
static double KeyLastPress[kKeyCount];     // time of the last press or repeat
static unsigned char KeyState[kKeyCount];  // this poll's reading
static unsigned char KeyNew[kKeyCount];    // this poll: newly pressed
static unsigned char ButtonLatch[kButtonCount];

// X repeats a held key about every 40 ms after a delay of at most about
// 660 ms, and a window created while the key is held gets the repeat as a
// first press. A press that follows a press of the same key by less than
// this, with no release in between, is that repeat and not a new press.
static const double kRepeatGap = 1.0;

static void OnKey(GLFWwindow*, int key, int, int action, int) {
  if (key < 0 || key >= kKeyCount) return;
  if (action == GLFW_RELEASE) {
    KeyHeld[key] = 0;
    return;
  }
  double now = glfwGetTime();
  bool repeat = action == GLFW_REPEAT || (KeyHeld[key] && now - KeyLastPress[key] < kRepeatGap);
  if (!repeat) KeyFresh[key] = 1;
  KeyLatch[key] = 1;
  KeyHeld[key] = 1;
  KeyLastPress[key] = now;
}

// The pointer as the events so far placed it (asking the window system
// would give where it is now), and where the left button last went down, in
// window pixels.
static double EventX, EventY, PressX, PressY;

static void OnCursor(GLFWwindow*, double x, double y) {
  EventX = x;
  EventY = y;
}

static void OnButton(GLFWwindow*, int button, int action, int) {
  if (button < 0 || button >= kButtonCount || action != GLFW_PRESS) return;
  ButtonLatch[button] = 1;
  if (button == GLFW_MOUSE_BUTTON_LEFT) {
    PressX = EventX;
    PressY = EventY;
  }
}

void VORNSys::WatchInput() {
  if (!window) return;
  glfwSetKeyCallback(window, OnKey);
  glfwSetMouseButtonCallback(window, OnButton);
  glfwSetCursorPosCallback(window, OnCursor);
  glfwGetCursorPos(window, &EventX, &EventY);
}

// Takes this poll's reading of every key and empties the latches.
static void ReadKeys() {
  for (int k = 0; k < kKeyCount; k++) {
    bool down = window && k >= GLFW_KEY_SPACE && glfwGetKey(window, k) == GLFW_PRESS;
    KeyState[k] = down || KeyLatch[k];
    KeyNew[k] = KeyFresh[k];
    KeyLatch[k] = 0;
    KeyFresh[k] = 0;
  }
}

static float ReadButton(int b) {
  bool down = glfwGetMouseButton(window, b) == GLFW_PRESS || ButtonLatch[b];
  ButtonLatch[b] = 0;
  return down ? 1.0f : 0.0f;
}

// Codes outside GLFW's key range simply read as up.
static int KeyDown(int code) {
  if (code < GLFW_KEY_SPACE || code > GLFW_KEY_LAST) return 0;
  return KeyState[code];
}

static int AnyDown(std::initializer_list<int> keys) {
  for (int k : keys)
    if (KeyDown(k)) return 1;
  return 0;
}

static float* Joystick(int j) { return &ASys.JoyState[j * 100]; }

static bool Live(int j) {
  if (j < 0 || j > 3) return false;
  const float* js = Joystick(j);
  return js[98] == 1.0f && js[99] == 1.0f;
}

void VORNSys::FlushKeys() {
  for (int i = 0; i < 127; i++) Keyv[i] = 0;
}

int VORNSys::IsBut(int i) { return (i >= 0 && i < 128) ? Keyv[i] : 0; }

float VORNSys::vKey(int v) { return (v >= 0 && v < 128) ? VKeys[v] : 0.0f; }

float VORNSys::vKey(int v, int p) { return vKey(p * 16 + v); }

void VORNSys::SetJoy_Sys(int i, float x) {
  if (i >= 0 && i < 128) VKeys[i] = x;
}

static void PollMouse() {
  float* t = ASys.Touch;
  float scale = ASys.VirtualW / (float)(ASys.RealW > 0 ? ASys.RealW : 1);
  bool leftHeld = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
  t[5] = ReadButton(GLFW_MOUSE_BUTTON_LEFT);
  t[6] = ReadButton(GLFW_MOUSE_BUTTON_RIGHT);
  t[3] = t[1];
  t[4] = t[2];
  t[7] += 1;
  if (t[5] == 0.0f) {
    t[7] = 0;
    t[3] = -100;
    t[4] = -100;
  }
  double cx = 0, cy = 0;
  glfwGetCursorPos(window, &cx, &cy);
  // A click that came and went since the last poll acts where it was made,
  // not where the pointer has moved to since.
  if (t[5] != 0.0f && !leftHeld) {
    cx = PressX;
    cy = PressY;
  }
  t[1] = (float)(ASys.CentreX + (cx - ASys.RealW / 2) * (double)OverscanScaleX * scale);
  t[2] = (float)(ASys.CentreY + (cy - ASys.RealH / 2) * (double)OverscanScaleY * scale);
  t[8] = t[1] - t[3];
  t[9] = t[2] - t[4];
  if (t[3] < 0) {
    t[8] = 0;
    t[9] = 0;
  }
}

static void PollKeys() {
  int* k = ASys.Keyv;
  k[0] = AnyDown({GLFW_KEY_UP, GLFW_KEY_W, GLFW_KEY_KP_8});
  k[3] = AnyDown({GLFW_KEY_LEFT, GLFW_KEY_A, GLFW_KEY_KP_4});
  k[5] = AnyDown({GLFW_KEY_RIGHT, GLFW_KEY_D, GLFW_KEY_KP_6});
  k[8] = AnyDown({GLFW_KEY_DOWN, GLFW_KEY_S, GLFW_KEY_KP_5, GLFW_KEY_KP_2});
  k[10] = AnyDown({GLFW_KEY_Z, GLFW_KEY_J, GLFW_KEY_SPACE, GLFW_KEY_ENTER, GLFW_KEY_KP_7});
  k[11] = AnyDown(
      {GLFW_KEY_X, GLFW_KEY_K, GLFW_KEY_LEFT_CONTROL, GLFW_KEY_RIGHT_CONTROL, GLFW_KEY_KP_9});
  k[12] = AnyDown({GLFW_KEY_C, GLFW_KEY_L, GLFW_KEY_LEFT_SHIFT, GLFW_KEY_RIGHT_SHIFT});
  k[13] = AnyDown({GLFW_KEY_V, GLFW_KEY_I, GLFW_KEY_LEFT_ALT, GLFW_KEY_RIGHT_ALT});
  k[14] = AnyDown({GLFW_KEY_B, GLFW_KEY_U});
  k[15] = AnyDown({GLFW_KEY_N, GLFW_KEY_O});

  k[63] -= 1;
  if (glfwGetWindowAttrib(window, GLFW_FOCUSED)) k[63] = 1;

  k[64] = KeyDown(GLFW_KEY_F2);
  k[65] = KeyDown(GLFW_KEY_F11);
  k[66] = KeyDown(GLFW_KEY_F10);
  // The request stays until a presented frame has taken it: updates can run
  // twice before the next frame, and a tapped F10 must still save one.
  if (k[66]) ASys.ScreenshotRequest = 1;
  Wireframe = 0;
  k[67] = KeyDown(GLFW_KEY_F9);
  if (k[67]) Wireframe = 1;
  k[68] = KeyDown(GLFW_KEY_F1);
  k[98] = KeyDown(GLFW_KEY_ENTER);
  k[99] = KeyDown(GLFW_KEY_ESCAPE);
  k[100] = KeyDown(GLFW_KEY_F4) || glfwWindowShouldClose(window);

  // F11 re-creates the window, so it switches once per press: a held key
  // would otherwise switch again whenever X repeats it to the new window.
  if (KeyNew[GLFW_KEY_F11]) ASys.FlipFull();
}

// Q with a digit of the top row switches to one of the test window shapes,
// once per press of the digit.
static void PollDisplayKeys() {
  if (!window || !KeyDown(GLFW_KEY_Q)) return;
  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
  if (!mode) return;
  static const double ratio[7] = {1.3333, 1.77777, 0.75, 1.775, 0.5633, 2.16, 0.4618};
  for (int d = 0; d < 7; d++) {
    if (!KeyNew[GLFW_KEY_1 + d]) continue;
    int h = mode->height - 128;
    if (d == 5 && h * 2.16 > mode->width) h -= 64;
    isFullscreen = 0;
    ASys.SetScreen((int)(h * ratio[d]), h);
  }
}

void VORNSys::ReadController(int j, const char* name, const float* axes, int na,
                             const unsigned char* buttons, int nb, int invertY) {
  if (j < 0 || j > 3) return;
  float* js = Joystick(j);
  js[99] = 1;
  if (!axes) na = 0;
  if (!buttons) nb = 0;
  if (na > 45) na = 45;
  if (nb > 45) nb = 45;

  bool atRest = true;
  for (int a = 0; a < na; a++) {
    js[50 + a] = axes[a];
    if (a < 4 && (axes[a] > 0.3f || axes[a] < -0.3f)) atRest = false;
  }
  if (invertY == 1) {
    js[51] = -js[51];
    js[53] = -js[53];
  }
  for (int b = 0; b < nb; b++) {
    js[b] = buttons[b] == GLFW_PRESS ? 1.0f : 0.0f;
    if (buttons[b] == GLFW_PRESS) atRest = false;
  }
  if (atRest && js[98] == 0.0f) {
    printf("\n\n--=--\n" LOG_ControllerId "%s'\n--=--\n\n", name ? name : "");
    fflush(stdout);
  }
  if (atRest) js[98] = 1;
  // A controller first seen with a stick pushed or a button held stays
  // silent until it has once been at rest, so a stuck input cannot drive
  // the game.
  if (js[98] == 0.0f) {
    for (int a = 0; a < na; a++) js[50 + a] = 0;
    for (int b = 0; b < nb; b++) js[b] = 0;
  }
}

static void PollControllers(int invertY) {
  for (int j = 0; j < 4; j++) {
    ASys.JoyState[j * 100 + 99] = 0;
    if (!glfwJoystickPresent(GLFW_JOYSTICK_1 + j)) continue;
    int na = 0, nb = 0;
    const float* axes = glfwGetJoystickAxes(GLFW_JOYSTICK_1 + j, &na);
    const unsigned char* buttons = glfwGetJoystickButtons(GLFW_JOYSTICK_1 + j, &nb);
    ASys.ReadController(j, glfwGetJoystickName(GLFW_JOYSTICK_1 + j), axes, na, buttons, nb,
                        invertY);
  }
}

void VORNSys::PollInputB(int invertY) {
  FlushKeys();
  ReadKeys();
  if (window) {
    PollMouse();
    PollKeys();
    PollDisplayKeys();
  }
  PollControllers(invertY);
  PollRedef();
}

void VORNSys::PollRedef() {
  for (int v = 0; v < 16; v++) {
    float value = 0;
    for (int row = 48; row < 64; row++) {
      int code = redef[row * 16 + v];
      if (code >= 1 && code <= 499) {
        if (KeyDown(code)) value = 1.0f;
      } else if (code >= 500 && code <= 899) {
        int j = code / 100 - 5, k = code % 100;
        if (k > 97 || !Live(j)) continue;
        float r = Joystick(j)[k];
        if ((r > 0.25f || r < -0.25f) && (int)std::fabs(r) > (int)std::fabs(value)) value = r;
      }
    }
    for (int j = 0; j < 4; j++) {
      if (!Live(j)) continue;
      const float* js = Joystick(j);
      float ax0 = js[50], ax1 = js[51], ax2 = js[52], ax3 = js[53];
      auto off = [](float a) { return a > 0.25f || a < -0.25f; };
      if (v < 4 && (off(ax1) || off(ax0))) {
        const float dir[4] = {-ax1, ax0, ax1, -ax0};
        if (dir[v] > value) value = dir[v];
      }
      if (v >= 4 && v < 8 && (off(ax2) || off(ax3))) {
        const float dir[4] = {-ax3, ax2, ax3, -ax2};
        if (dir[v - 4] > value) value = dir[v - 4];
      }
    }
    VKeys[v] = value;
  }
}

void VORNSys::ClearKeys() { memset(redef, 0, sizeof(redef)); }

void VORNSys::DefineKey(int v, int code) {
  if (v < 0 || v > 15) return;
  // One input drives at most one virtual key.
  for (int i = 0; i < 1024; i++)
    if (redef[i] == code) redef[i] = 0;
  for (int row = 48; row < 63; row++) {
    int moved = redef[(row + 1) * 16 + v];
    // A column keeps one binding per controller.
    if (code >= 500 && moved / 100 == code / 100) moved = 0;
    redef[row * 16 + v] = moved;
  }
  redef[63 * 16 + v] = code;
}

void VORNSys::LockAll() {
  for (int i = 0; i < 1000; i++) ignorePress[i] = 1;
}

int VORNSys::AnyKey() {
  for (int code = 32; code <= 348; code++) {
    if (!KeyDown(code))
      ignorePress[code] = 0;
    else if (!ignorePress[code])
      return code;
  }
  for (int j = 0; j < 4; j++) {
    if (!Live(j)) continue;
    const float* js = Joystick(j);
    for (int k = 0; k < 50; k++) {
      int code = 500 + 100 * j + k;
      if (js[k] > -0.25f && js[k] < 0.25f)
        ignorePress[code] = 0;
      else if (!ignorePress[code])
        return code;
    }
  }
  return -1;
}

std::string VORNSys::ButtonName(int code) {
  if (code >= 1 && code <= 349) return "[ " + KeyName[code] + " ]";
  if (code >= 500 && code <= 899) {
    int j = code / 100 - 5, k = code % 100;
    if (Live(j)) {
      char buf[64];
      if (k < 50)
        snprintf(buf, sizeof(buf), "Joy %i Button %i", j + 1, k);
      else
        snprintf(buf, sizeof(buf), "Joy %i Axis %i", j + 1, k - 50);
      return buf;
    }
  }
  return "N/A";
}

void VORNSys::BumpCursorSys() {
  if (window) glfwSetCursorPos(window, RealW + 16, RealH / 2);
}
