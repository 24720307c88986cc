#include <cstdarg>
#include <cstring>

#include "VORNCore.h"

int TempstrUse;

// Takes the next buffer of the ring, so a returned text stays valid for the
// next 29 formatting calls.
static char* NextTempstr(VORNCore& core, const char* format, va_list args) {
  TempstrUse = (TempstrUse + 1) % 30;
  char* buf = core.Tempstr[TempstrUse];
  memset(buf, 0, 1023);
  vsnprintf(buf, sizeof(core.Tempstr[0]), format, args);
  return buf;
}

char* VORNCore::fstr(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char* buf = NextTempstr(*this, format, args);
  va_end(args);
  return buf;
}

void VORNCore::tstr(const char* format, ...) {
  va_list args;
  va_start(args, format);
  NextTempstr(*this, format, args);
  va_end(args);
}

// Placeholder bodies: this area is not built yet.
std::string VORNCore::Hex(int /*v*/) { return std::string(); }
int VORNCore::HexToInt(std::string /*s*/) { return 0; }
std::string VORNCore::Bin(int /*v*/) { return std::string(); }
int VORNCore::BinToInt(std::string /*s*/) { return 0; }
int VORNCore::StrToInt(std::string /*s*/) { return 0; }
int VORNCore::ToInt(std::string /*s*/) { return 0; }
std::string VORNCore::nth(int /*n*/) { return std::string(); }
std::string VORNCore::Left(std::string /*s*/, int /*n*/) { return std::string(); }
std::string VORNCore::Right(std::string /*s*/, int /*n*/) { return std::string(); }
std::string VORNCore::Mid(std::string /*s*/, int /*start*/, int /*n*/) { return std::string(); }
std::string VORNCore::Trim(std::string /*s*/) { return std::string(); }
std::string VORNCore::Strip(std::string /*s*/) { return std::string(); }
std::string VORNCore::LeftPad(std::string /*s*/, unsigned /*n*/, char /*fill*/) { return std::string(); }
std::string VORNCore::RightPad(std::string /*s*/, unsigned /*n*/, char /*fill*/) { return std::string(); }
std::string VORNCore::iniLeft(std::string /*s*/) { return std::string(); }
std::string VORNCore::iniRight(std::string /*s*/) { return std::string(); }
std::string VORNCore::Split(std::string /*s*/, char /*sep*/, int /*n*/) { return std::string(); }
int VORNCore::SplitCount(std::string /*s*/, char /*sep*/) { return 0; }
long VORNCore::SixDigitString(std::string /*s*/) { return 0; }
std::string VORNCore::SixDigitString(long /*a*/) { return std::string(); }
std::string VORNCore::SixDigitString(long /*a*/, long /*b*/) { return std::string(); }
std::string VORNCore::SixDigitString(long /*a*/, long /*b*/, long /*third*/) { return std::string(); }
int VORNCore::Date_Day() { return 0; }
int VORNCore::Date_Month() { return 0; }
int VORNCore::Date_Year() { return 0; }
int VORNCore::Time_Hour() { return 0; }
int VORNCore::Time_Minute() { return 0; }
int VORNCore::Time_Second() { return 0; }
std::string VORNCore::Date_str() { return std::string(); }
std::string VORNCore::Time_str() { return std::string(); }
std::string VORNCore::DateTime_str() { return std::string(); }
std::string VORNCore::DateTime_file() { return std::string(); }
std::string VORNCore::DateTime_fileb() { return std::string(); }
