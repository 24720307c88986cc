// A game source that reaches for the window library itself: the boundary
// check must name the header.
#include <GLFW/glfw3.h>

#include "MyGame.h"

int LeakDirect() { return GLFW_KEY_SPACE; }
