#include "VORNSys.h"

int CanConnect = 1;
int ConnectRetry;
std::string website_HTML;

// Placeholder bodies: this area is not built yet.
int VORNSys::URLData(std::string /*host*/, std::string /*pathAndPayload*/) { return 0; }
int VORNSys::URLDataOld(std::string /*host*/, std::string /*pathAndPayload*/) { return 0; }
std::string VORNSys::SystemUsername() { return std::string(); }
