#include "VORNSys.h"

FILE* MyOpenFile;
int FileOpen;
int OutBufTo;

// Placeholder bodies: this area is not built yet.
int VORNSys::WriteFile_Sys(const char* /*path*/) { return 0; }
int VORNSys::ReadFile_Sys(const char* /*path*/) { return 0; }
void VORNSys::WriteInt_Sys(int /*v*/) {}
void VORNSys::WriteByte_Sys(char /*c*/) {}
void VORNSys::WriteBytes_Sys(const char* /*p*/, int /*n*/) {}
void VORNSys::WriteString_Sys(const char* /*s*/) {}
void VORNSys::BulkClear_Sys() {}
void VORNSys::BulkInt_Sys(int /*v*/) {}
void VORNSys::BulkWrite_Sys() {}
int VORNSys::ReadInt_Sys() { return 0; }
int VORNSys::ReadByte_Sys() { return 0; }
char* VORNSys::ReadString_Sys() { return nullptr; }
int VORNSys::FilePos_Sys() { return 0; }
void VORNSys::FileSeek_Sys(int /*offset*/) {}
void VORNSys::CloseFile_Sys() {}
int VORNSys::ReadIntb_Sys() { return 0; }
