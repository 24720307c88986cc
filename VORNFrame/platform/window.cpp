// The window and display modes, and the platform's start-up and shut-down.
#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VORNSysInternal.h"

// Starts and stops the platform layer and owns its one window. SysInit resets input and draw
// state, allocates the output buffer, starts GLFW, opens a small window while audio starts, then
// the 800x600 game window, and fills the key-name table. SetScreen always destroys the current
// window before creating the next, either windowed and centred on the primary monitor or
// fullscreen at that monitor's mode, as isFullscreen says. FlipFull toggles that flag. Close stops
// audio, then destroys the window and terminates GLFW.
VORNSys ASys;

GLFWwindow* window;
int isFullscreen;
char GameTitleSys[1024];
ALCdevice* ALdev;
ALCcontext* ALctx;
ALuint ALsource[kSources];
ALuint MusicBuffer[kMusicBuffers];
std::string KeyName[kKeyNames];
unsigned char* OutBuf;
int NETWORK_TIMEOUT;
std::vector<unsigned char> WhiteBlock;

void error_callback(int /*code*/, const char* text) { fprintf(stderr, "Error: %s\n", text); }

static void FillKeyNames() {
  for (int i = 0; i < kKeyNames; i++) KeyName[i] = "???";
  KeyName[32] = "Space";
  KeyName[39] = "'";
  KeyName[44] = ",";
  KeyName[45] = "-";
  KeyName[46] = ".";
  KeyName[47] = "/";
  for (int i = 0; i <= 9; i++) KeyName[48 + i] = std::string(1, (char)('0' + i));
  KeyName[59] = ";";
  KeyName[61] = "=";
  for (int i = 0; i < 26; i++) KeyName[65 + i] = std::string(1, (char)('A' + i));
  KeyName[91] = "[";
  KeyName[92] = "\\";
  KeyName[93] = "]";
  KeyName[96] = "`";
  const char* named[] = {"Escape", "Return", "Tab", "Backspace", "Insert",    "Delete", "Right",
                         "Left",   "Down",   "Up",  "Page Up",   "Page Down", "Home",   "End"};
  for (int i = 0; i < 14; i++) KeyName[256 + i] = named[i];
  const char* locks[] = {"Caps Lock", "Scroll Lock", "Num Lock", "Print Screen", "Pause"};
  for (int i = 0; i < 5; i++) KeyName[280 + i] = locks[i];
  // F1 to F25 fill codes 290 to 314.
  for (int i = 0; i < 25; i++) KeyName[290 + i] = "F" + std::to_string(i + 1);
  for (int i = 0; i <= 9; i++) KeyName[320 + i] = "Num " + std::to_string(i);
  const char* pad[] = {"Num .", "Num /", "Num *", "Num -", "Num +", "Num Enter", "Num ="};
  for (int i = 0; i < 7; i++) KeyName[330 + i] = pad[i];
  const char* mods[] = {"Left Shift",  "Left Ctrl",  "Left Alt",  "Left Super",
                        "Right Shift", "Right Ctrl", "Right Alt", "Right Super"};
  for (int i = 0; i < 8; i++) KeyName[340 + i] = mods[i];
  KeyName[348] = "Menu";
}

void VORNSys::SysInit(const char* title) {
  // A null title becomes empty, and a longer title is cut to 1023 characters.
  snprintf(GameTitleSys, sizeof(GameTitleSys), "%s", title ? title : "");

  FlushKeys();
  NETWORK_TIMEOUT = 7;

  VirtualW = 800.0f;
  PortraitScale = 1.0f;

  // Installed first so that a failing start-up says why on standard error.
  glfwSetErrorCallback(error_callback);
  // A failure is only logged; start-up carries on.
  if (!glfwInit()) Debuglog("Initialisation Failed");

  WhiteBlock.assign(256, 0xFF);
  memset(DrawState, 0, sizeof(DrawState));
  DrawState[DS_ClsFade] = 1.0f;
  memset(Keyv, 0, sizeof(Keyv));
  SnapshotRequest = 0;
  memset(Touch, 0, sizeof(Touch));
  memset(JoyState, 0, sizeof(JoyState));
  for (int i = 0; i < 100; i++) ImgFrames[i] = -1;

  // The buffer is zero-filled on the first call only and kept by later calls.
  if (!OutBuf) OutBuf = new unsigned char[kOutBufSize]();
  isFullscreen = 0;

  // A small window exists while audio starts.
  SetScreen(256, 128);
  StartAudio();
  SetScreen(800, 600);

  FillKeyNames();
}

void VORNSys::SetScreen(int w, int h) {
  // Hints apply to the next glfwCreateWindow, so they are set before each one to request an OpenGL
  // 2.0 context.
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);

  if (window) {
    glfwDestroyWindow(window);
    window = nullptr;
  }

  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;

  if (isFullscreen == 0 || !mode) {
    window = glfwCreateWindow(w, h, GameTitleSys, nullptr, nullptr);
    if (window) {
      // The window is centred on the monitor; on 1920x1080 an 800x600 window goes to 560,240.
      if (mode) glfwSetWindowPos(window, mode->width / 2 - w / 2, mode->height / 2 - h / 2);
      Debuglog(LOG_OpenedWindow);
    }
  } else {
    // The fullscreen window takes the monitor's size, yet RealW and RealH below still record the
    // requested w and h.
    window = glfwCreateWindow(mode->width, mode->height, GameTitleSys, monitor, nullptr);
    if (window) Debuglog("Opened Fullscreen");
  }

  RealW = w;
  RealH = h;

  if (!window && isFullscreen && mode) {
    // A monitor that refuses the switch leaves the game in a window.
    isFullscreen = 0;
    window = glfwCreateWindow(w, h, GameTitleSys, nullptr, nullptr);
    if (window) Debuglog(LOG_OpenedWindow);
  }

  if (!window) {
    Debuglog("ERRORRZ");
    // Everything the game does goes through its window: without one it
    // could neither be seen nor be stopped.
    Debuglog("No window could be opened; the game stops");
    Close();
    fflush(stdout);
    exit(1);
  }

  // GL calls such as glViewport need this window's context to be current, because the previous
  // context went with the destroyed window.
  glfwMakeContextCurrent(window);
  glViewport(0, 0, w, h);
  glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_NORMAL);
  glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_FALSE);
  glfwSetInputMode(window, GLFW_STICKY_MOUSE_BUTTONS, GLFW_FALSE);
  WatchInput();
}

void VORNSys::FlipFull() {
  // The flag alternates between 0 and 1, and the new window is always 800x600.
  isFullscreen = 1 - isFullscreen;
  SetScreen(800, 600);
}

void VORNSys::HiResRender() {
  if (window) glfwMakeContextCurrent(window);
}

void VORNSys::Force1920() {}

void VORNSys::Close() {
  StopAudio();
  Debuglog("Closing OpenGL Window");
  if (window) {
    glfwDestroyWindow(window);
    window = nullptr;
  }
  // After this, GLFW needs glfwInit again, so SysInit must run before any further SetScreen.
  glfwTerminate();
}
