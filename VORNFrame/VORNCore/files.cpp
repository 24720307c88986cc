#include "VORNCore.h"

// Placeholder bodies: this area is not built yet.
int VORNCore::WriteFile(std::string /*name*/) { return 0; }
int VORNCore::ReadFile(std::string /*name*/) { return 0; }
void VORNCore::WriteInt(int /*v*/) {}
void VORNCore::WriteByte(char /*c*/) {}
void VORNCore::WriteBytes(char* /*p*/, int /*n*/) {}
void VORNCore::WriteString(std::string /*s*/) {}
void VORNCore::WriteLine(std::string /*s*/) {}
void VORNCore::BulkClear() {}
void VORNCore::BulkInt(int /*v*/) {}
void VORNCore::BulkWrite() {}
int VORNCore::ReadInt() { return 0; }
int VORNCore::ReadByte() { return 0; }
std::string VORNCore::ReadLine() { return std::string(); }
int VORNCore::ReadString() { return 0; }
int VORNCore::FilePos() { return 0; }
void VORNCore::FileSeek(int /*offset*/) {}
void VORNCore::CloseFile() {}
