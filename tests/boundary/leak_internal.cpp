// A game source that includes the platform's internal header: the audio
// headers arrive one level down, and the boundary check must still see them.
#include "MyGame.h"
#include "VORNSysInternal.h"

int LeakInternal() { return (int)ALChannel; }
