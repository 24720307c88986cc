#include "VORNCore.h"

// Every file name is taken relative to the base directory, so the game finds
// its files wherever it was started from.
static std::string HomePath(const char* home, const std::string& name) {
  return std::string(home) + "/" + name;
}

int VORNCore::WriteFile(std::string name) {
  return ASys.WriteFile_Sys(HomePath(home, name).c_str());
}

int VORNCore::ReadFile(std::string name) { return ASys.ReadFile_Sys(HomePath(home, name).c_str()); }

void VORNCore::WriteInt(int v) { ASys.WriteInt_Sys(v); }
void VORNCore::WriteByte(char c) { ASys.WriteByte_Sys(c); }
void VORNCore::WriteBytes(char* p, int n) { ASys.WriteBytes_Sys(p, n); }
void VORNCore::WriteString(std::string s) { ASys.WriteString_Sys(s.c_str()); }
void VORNCore::WriteLine(std::string s) { ASys.WriteString_Sys(s.c_str()); }
void VORNCore::BulkClear() { ASys.BulkClear_Sys(); }
void VORNCore::BulkInt(int v) { ASys.BulkInt_Sys(v); }
void VORNCore::BulkWrite() { ASys.BulkWrite_Sys(); }
int VORNCore::ReadInt() { return ASys.ReadInt_Sys(); }
int VORNCore::ReadByte() { return ASys.ReadByte_Sys(); }
std::string VORNCore::ReadLine() { return std::string(ASys.ReadString_Sys()); }

int VORNCore::ReadString() {
  tstr("%s", ASys.ReadString_Sys());
  return TempstrUse;
}

int VORNCore::FilePos() { return ASys.FilePos_Sys(); }
void VORNCore::FileSeek(int offset) { ASys.FileSeek_Sys(offset); }
void VORNCore::CloseFile() { ASys.CloseFile_Sys(); }
