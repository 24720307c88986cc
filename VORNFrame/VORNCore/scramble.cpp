// Text scrambling, checksums and the 64-symbol encodings of the save files
// and score submissions.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "VORNCore.h"

// Remainder that never goes below zero, for table entries and alphabet
// positions.
static int Wrap(int v, int n) {
  int r = v % n;
  return r < 0 ? r + n : r;
}

void VORNCore::SetTitle(std::string title) {
  snprintf(GameTitle, sizeof(GameTitle), "%s", title.c_str());
  Rescramble();
}

std::string VORNCore::GetTitle() { return std::string(GameTitle); }

void VORNCore::SetKeyword(std::string key) {
  snprintf(GameKey, sizeof(GameKey), "%s", key.c_str());
  Rescramble();
}

void VORNCore::Rescramble() {
  int len = (int)strnlen(GameKey, sizeof(GameKey));
  // Without a keyword or a game number the previous table stays in force.
  if (len == 0 || GameNum <= 0) return;
  for (int i = 0; i < 64; i++) {
    int ch = (signed char)GameKey[i % len];
    GameScramble[i] = (signed char)Wrap(ch + i + GameNum, 92);
  }
}

// Keyed substitution over the 92 printable characters from space to "{".
// The running key depends only on the position, so one changed character
// changes one output character.
std::string VORNCore::ScrambleTxt(std::string text) {
  std::string out(text.size(), ' ');
  int acc = 0;
  for (size_t i = 0; i < text.size(); i++) {
    int v = (signed char)text[i] - 32;
    if (v < 0 || v > 91) v = 0;
    acc = Wrap(GameScramble[i % 64] + acc, 92);
    out[i] = (char)(Wrap(v + acc, 92) + 32);
  }
  return out;
}

std::string VORNCore::UnscrambleTxt(std::string /*text*/) {
  return "I haven't coded this bit yet!";
}

int VORNCore::Checksum(std::string text, int seed) {
  uint32_t s = 0;
  uint32_t k = (uint32_t)seed;
  for (size_t n = 0; n < text.size(); n++) {
    uint32_t i = (uint32_t)n;
    uint32_t w = k * (i + 1) + (i + 73) / 7 + i + 1;
    uint32_t ch = (uint32_t)(int32_t)(signed char)text[n];
    s = (s + w * ch) % 3717u;
  }
  return (int)s;
}

int VORNCore::Checksum(std::string text) { return Checksum(text, GameNum); }

// The 64 symbols: "_" "-" 0-9 A-Z a-z, reached from "." "/" by stepping over
// the gaps of the character table.
static char Symbol64(int n, char zero) {
  int v = Wrap(n, 64);
  int c = v + 46;
  if (c > '9') c = v + 53;
  if (c >= 91) c += 6;
  if (c == '.') return zero;
  if (c == '/') return '-';
  return (char)c;
}

char VORNCore::Char64(int n) { return Symbol64(n, '_'); }
char VORNCore::Char64b(int n) { return Symbol64(n, ' '); }

int VORNCore::Int64(char ch) {
  int c = (signed char)ch;
  if (c == '_') c = '.';
  if (c == '-') c = '/';
  if (c >= 91) c -= 6;
  if (c >= 58) c -= 7;
  return Wrap(c - 46, 64);
}

int VORNCore::Int64b(char ch) {
  if ((signed char)ch <= 32) return 0;
  return Int64(ch);
}

std::string VORNCore::Char64x4(long n) {
  std::string out;
  for (int k = 0; k < 4; k++) {
    out += Char64((int)(n % 64));
    n >>= 6;
  }
  return out;
}

int VORNCore::Int64x4(const char* p) {
  if (!p) return 0;
  // A text shorter than four symbols reads as if padded with value 0, never
  // past its end.
  size_t len = strnlen(p, 4);
  int v = 0;
  for (int k = 0; k < 4; k++) {
    size_t at = (size_t)(3 - k);
    v = v * 64 + (at < len ? Int64(p[at]) : 0);
  }
  return v;
}

// Count letters: A..Z for 1..26, a..z for 27..52.
static char CountLetter(int count) { return (char)(count + 64 + (count > 26 ? 6 : 0)); }

std::string VORNCore::JNKrunch(std::string text) {
  std::string out;
  if (text.empty()) return out;
  char cur = text[0];
  int count = 1;
  int pairs = 0;
  auto emit = [&](int n, char c) {
    out += CountLetter(n);
    out += c;
    if (++pairs % 10 == 0) out += ' ';
  };
  for (size_t i = 1; i < text.size(); i++) {
    char c = text[i];
    if (c == cur) {
      if (count + 1 > 52) {
        emit(52, cur);
        count = 1;
      } else {
        count++;
      }
    } else {
      emit(count, cur);
      cur = c;
      count = 1;
    }
  }
  out += CountLetter(count);
  out += cur;
  return out;
}

std::string VORNCore::JuNKrunch(std::string text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    int c = (unsigned char)text[i];
    if (c >= 65 && c <= 122) {
      // A count letter with nothing after it ends the text.
      if (i + 1 >= text.size()) break;
      int count = c > 90 ? c - 70 : c - 64;
      out.append((size_t)count, text[i + 1]);
      i += 2;
    } else {
      i++;
    }
  }
  return out;
}
