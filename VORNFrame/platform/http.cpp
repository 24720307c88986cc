#include "VORNSys.h"

int CanConnect = 1;
int ConnectRetry;
std::string website_HTML;

// Placeholder bodies: this area is not built yet.
int VORNSys::URLData(std::string /*host*/, std::string /*pathAndPayload*/) { return 0; }
int VORNSys::URLDataOld(std::string /*host*/, std::string /*pathAndPayload*/) { return 0; }
// This platform offers the game no user name of its own, so the player is
// asked for one.
std::string VORNSys::SystemUsername() { return "Enter Your Name"; }
