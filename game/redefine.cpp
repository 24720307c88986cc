#include <GLFW/glfw3.h>

#include "MyGame.h"

// Placeholder body: this area is not built yet.
void MyGame::RedefineKeys() {}

// The bindings a new player starts with: arrows, the number pad, WASD and
// the letter rows for the keyboard, then every controller. The order is the
// binding history (newest last), so it decides which bindings a seventeenth
// one would push out.
void MyGame::KeyDefaults() {
  SetKey(0, GLFW_KEY_UP);
  SetKey(1, GLFW_KEY_RIGHT);
  SetKey(2, GLFW_KEY_DOWN);
  SetKey(3, GLFW_KEY_LEFT);

  SetKey(0, GLFW_KEY_KP_8);
  SetKey(1, GLFW_KEY_KP_6);
  SetKey(2, GLFW_KEY_KP_5);
  SetKey(3, GLFW_KEY_KP_4);

  SetKey(10, GLFW_KEY_Z);
  SetKey(11, GLFW_KEY_X);
  SetKey(12, GLFW_KEY_C);
  SetKey(13, GLFW_KEY_V);
  SetKey(14, GLFW_KEY_B);
  SetKey(15, GLFW_KEY_N);

  SetKey(0, GLFW_KEY_W);
  SetKey(1, GLFW_KEY_D);
  SetKey(2, GLFW_KEY_S);
  SetKey(3, GLFW_KEY_A);

  SetKey(10, GLFW_KEY_K);
  SetKey(11, GLFW_KEY_L);

  SetKey(12, GLFW_KEY_J);
  SetKey(13, GLFW_KEY_I);
  SetKey(14, GLFW_KEY_U);
  SetKey(15, GLFW_KEY_O);

  SetKey(10, GLFW_KEY_SPACE);
  SetKey(10, GLFW_KEY_ENTER);
  SetKey(10, GLFW_KEY_KP_ENTER);

  SetKey(11, GLFW_KEY_LEFT_CONTROL);
  SetKey(11, GLFW_KEY_RIGHT_CONTROL);
  SetKey(12, GLFW_KEY_LEFT_ALT);
  SetKey(12, GLFW_KEY_RIGHT_ALT);

  SetKey(13, GLFW_KEY_LEFT_SHIFT);
  SetKey(13, GLFW_KEY_RIGHT_SHIFT);

  SetKey(8, GLFW_KEY_ESCAPE);
  SetKey(9, GLFW_KEY_BACKSPACE);

  // Controllers: the pad's direction buttons, the face buttons in order,
  // the shoulders, then Start and Back.
  for (int j = 0; j < 4; j++) {
    int b = 500 + 100 * j;
    for (int v = 0; v < 4; v++) SetKey(v, b + 10 + v);
    SetKey(10, b + 0);
    for (int v = 11; v <= 15; v++) SetKey(v, b + v - 10);
    SetKey(8, b + 7);
    SetKey(9, b + 6);
  }
}
