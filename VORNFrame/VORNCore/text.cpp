#include "VORNCore.h"

int NewFontStyle;
int fontw[262];

// Placeholder bodies: this area is not built yet.
void VORNCore::LoadFont(int /*slot*/, std::string /*name*/) {}
void VORNCore::NewLoadFont(int /*slot*/, std::string /*name*/, std::string /*widths*/) {}
int VORNCore::SetFont(int /*slot*/) { return 0; }
void VORNCore::Text(float /*x*/, float /*y*/, std::string /*s*/, float /*a*/, float /*k*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, std::string /*s*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, std::string /*s*/, float /*a*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, int /*n*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, int /*n*/, float /*a*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, int /*n*/, float /*a*/, float /*k*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, float /*f*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, float /*f*/, float /*a*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, float /*f*/, float /*a*/, float /*k*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, char /*ch*/, float /*a*/, float /*k*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, char /*ch*/) {}
void VORNCore::Text(float /*x*/, float /*y*/, char /*ch*/, float /*a*/) {}
float VORNCore::StringWidth(std::string /*s*/) { return 0; }
float VORNCore::StringWidth(char /*ch*/) { return 0; }
float VORNCore::CharWidth(char /*ch*/) { return 0; }
