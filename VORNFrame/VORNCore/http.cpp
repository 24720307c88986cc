#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
std::string VORNCore::GetURL(std::string /*host*/, std::string /*path*/, std::string /*payload*/) {
  return std::string();
}
int VORNCore::OpenBrowser(std::string /*url*/) { return 0; }
std::string VORNCore::MyName() { return ASys.SystemUsername(); }
