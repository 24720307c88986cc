// String, number and date helpers and the ring of temporary strings.
#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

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

// ---- Numbers ------------------------------------------------------------------

std::string VORNCore::Hex(int v) {
  char buf[16];
  snprintf(buf, sizeof(buf), "%X", (unsigned)v);
  return buf;
}

// Reads to 32 bits, so the text of Hex(v) reads back as v even when v is
// negative.
int VORNCore::HexToInt(std::string s) { return (int)(uint32_t)strtoll(s.c_str(), nullptr, 16); }

// Binary digits of the 32-bit unsigned form, the counterpart of BinToInt.
std::string VORNCore::Bin(int v) {
  uint32_t u = (uint32_t)v;
  std::string out;
  do {
    out.insert(out.begin(), (char)('0' + (u & 1)));
    u >>= 1;
  } while (u);
  return out;
}

int VORNCore::BinToInt(std::string s) { return (int)(uint32_t)strtoll(s.c_str(), nullptr, 2); }

// Leading blanks and a sign are allowed, reading stops at the first
// non-digit, and a number too large for an int reads as the nearest int.
int VORNCore::StrToInt(std::string s) {
  long long v = strtoll(s.c_str(), nullptr, 10);
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return (int)v;
}

int VORNCore::ToInt(std::string s) { return StrToInt(s); }

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th, 21st, 111st.
std::string VORNCore::nth(int n) {
  int last = n % 10;
  bool big = n > 20;
  const char* suffix = "th";
  if (n == 1 || (big && last == 1)) suffix = "st";
  if (n == 2 || (big && last == 2)) suffix = "nd";
  if (n == 3 || (big && last == 3)) suffix = "rd";
  char buf[32];
  snprintf(buf, sizeof(buf), "%d%s", n, suffix);
  return buf;
}

// ---- Text -------------------------------------------------------------------------

std::string VORNCore::Left(std::string s, int n) {
  if (n <= 0) return std::string();
  return s.substr(0, (size_t)n);
}

std::string VORNCore::Right(std::string s, int n) {
  if (n <= 0) return std::string();
  if ((size_t)n >= s.size()) return s;
  return s.substr(s.size() - (size_t)n);
}

// A negative start counts from the beginning.
std::string VORNCore::Mid(std::string s, int start, int n) {
  if (start < 0) start = 0;
  if (n <= 0 || (size_t)start >= s.size()) return std::string();
  return s.substr((size_t)start, (size_t)n);
}

// Cuts blanks, control characters and bytes of 128 and above from both ends.
std::string VORNCore::Trim(std::string s) {
  int first = -1, last = -1;
  for (size_t i = 0; i < s.size(); i++) {
    if ((signed char)s[i] > 32) {
      if (first < 0) first = (int)i;
      last = (int)i;
    }
  }
  if (first < 0) return std::string();
  return s.substr((size_t)first, (size_t)(last - first + 1));
}

std::string VORNCore::Strip(std::string s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Padded fields are at most 1023 bytes of text and fill together, the size
// of the field buffers the rest of the framework works with.
static size_t PadWidth(const std::string& s, unsigned n) {
  if (s.size() >= 1023) return 0;
  return std::min((size_t)n, 1023 - s.size());
}

std::string VORNCore::LeftPad(std::string s, unsigned n, char fill) {
  size_t width = PadWidth(s, n);
  std::string field = s + std::string(width, fill);
  return field.substr(0, width);
}

std::string VORNCore::RightPad(std::string s, unsigned n, char fill) {
  size_t width = PadWidth(s, n);
  std::string field = std::string(width, fill) + s;
  return field.substr(field.size() - width);
}

std::string VORNCore::iniLeft(std::string s) {
  size_t eq = s.find('=');
  if (eq == std::string::npos) return VORN_MISSING;
  return s.substr(0, eq);
}

std::string VORNCore::iniRight(std::string s) {
  size_t eq = s.find('=');
  if (eq == std::string::npos) return VORN_MISSING;
  return s.substr(eq + 1);
}

// Fields end at each separator and at the last character; a separator that
// is itself the last character stays part of the last field.
std::string VORNCore::Split(std::string s, char sep, int n) {
  size_t start = 0;
  int field = 0;
  for (size_t i = 0; i < s.size(); i++) {
    bool end = i + 1 == s.size();
    if (s[i] != sep && !end) continue;
    if (++field == n) return s.substr(start, end ? i + 1 - start : i - start);
    start = i + 1;
  }
  return VORN_MISSING;
}

int VORNCore::SplitCount(std::string s, char sep) {
  int count = 1;
  for (char c : s)
    if (c == sep) count++;
  return count;
}

// ---- Six letters in 30 bits -------------------------------------------------------
// Used for the player identity: letters A..Z are 1..26 in 5-bit groups, the
// first letter highest; anything else is 0 and comes back as a space.

long VORNCore::SixDigitString(std::string s) {
  long packed = 0;
  for (size_t k = 0; k < 6 && k < s.size(); k++) {
    int v = (signed char)s[k] - 64;
    if (v > 26) v -= 32;
    if (v < 1 || v > 26) v = 0;
    packed += (long)v << (25 - 5 * k);
  }
  return packed;
}

std::string VORNCore::SixDigitString(long a) {
  std::string out;
  for (int k = 0; k < 6; k++) {
    int c = (int)((a >> (25 - 5 * k)) & 31) + 64;
    out += (c >= 'A' && c <= 'Z') ? (char)c : ' ';
  }
  return out;
}

std::string VORNCore::SixDigitString(long a, long b) {
  return SixDigitString(a) + SixDigitString(b);
}

std::string VORNCore::SixDigitString(long a, long b, long third) {
  return SixDigitString(a) + SixDigitString(b) + SixDigitString(third);
}

// ---- Dates ---------------------------------------------------------------------------

static struct tm LocalNow() {
  time_t now = time(nullptr);
  struct tm parts;
  if (!localtime_r(&now, &parts)) memset(&parts, 0, sizeof(parts));
  return parts;
}

int VORNCore::Date_Day() { return LocalNow().tm_mday; }
int VORNCore::Date_Month() { return LocalNow().tm_mon + 1; }
int VORNCore::Date_Year() { return LocalNow().tm_year + 1900; }
int VORNCore::Time_Hour() { return LocalNow().tm_hour; }
int VORNCore::Time_Minute() { return LocalNow().tm_min; }
int VORNCore::Time_Second() { return LocalNow().tm_sec; }

// Each composite text reads the clock once, so it names one moment even when
// a second, a day or a year turns over while it is being built.

std::string VORNCore::Date_str() {
  struct tm t = LocalNow();
  return fstr("%02i/%02i/%i", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900);
}

std::string VORNCore::Time_str() {
  struct tm t = LocalNow();
  return fstr("%02i:%02i:%02i", t.tm_hour, t.tm_min, t.tm_sec);
}

std::string VORNCore::DateTime_str() {
  struct tm t = LocalNow();
  return fstr("%02i/%02i/%i %02i:%02i:%02i", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour,
              t.tm_min, t.tm_sec);
}

std::string VORNCore::DateTime_file() {
  struct tm t = LocalNow();
  return fstr("%02i-%02i-%i_%02i-%02i-%02i", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour,
              t.tm_min, t.tm_sec);
}

std::string VORNCore::DateTime_fileb() {
  struct tm t = LocalNow();
  return fstr("%i-%02i-%02i_%02i-%02i-%02i", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
              t.tm_min, t.tm_sec);
}
