#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
void VORNCore::SetTitle(std::string /*title*/) {}
std::string VORNCore::GetTitle() { return std::string(); }
void VORNCore::SetKeyword(std::string /*key*/) {}
void VORNCore::Rescramble() {}
std::string VORNCore::ScrambleTxt(std::string /*text*/) { return std::string(); }
std::string VORNCore::UnscrambleTxt(std::string /*text*/) { return std::string(); }
int VORNCore::Checksum(std::string /*text*/, int /*seed*/) { return 0; }
int VORNCore::Checksum(std::string /*text*/) { return 0; }
char VORNCore::Char64(int /*n*/) { return 0; }
char VORNCore::Char64b(int /*n*/) { return 0; }
int VORNCore::Int64(char /*ch*/) { return 0; }
int VORNCore::Int64b(char /*ch*/) { return 0; }
std::string VORNCore::Char64x4(long /*n*/) { return std::string(); }
int VORNCore::Int64x4(const char* /*p*/) { return 0; }
std::string VORNCore::JNKrunch(std::string /*text*/) { return std::string(); }
std::string VORNCore::JuNKrunch(std::string /*text*/) { return std::string(); }
