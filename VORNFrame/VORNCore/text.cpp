// Bitmap fonts and text. A font is an image sheet whose frame k holds the
// glyph of character 32 + k; fontw holds each glyph's advance plus one. Text
// records one image frame per character, so it takes the current colour,
// size and rotation like any other drawing.
#include <algorithm>

#include "../platform/VORNSysInternal.h"
#include "VORNCore.h"

int NewFontStyle;

// Built-in advances (plus one) for characters 32..126.
int fontw[262] = {
    // space ! " # $ % & ' ( ) * + , - . /
    15, 5, 12, 19, 15, 22, 15, 5, 10, 10, 15, 15, 5, 15, 5, 15,
    // 0..9
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16,
    // : ; < = > ? @
    5, 5, 15, 15, 15, 15, 25,
    // A..Z
    15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 22, 15, 15, 15, 15, 15, 15, 15, 15, 16, 22, 15,
    15, 15,
    // [ \ ] ^ _ `
    10, 15, 10, 12, 16, 5,
    // a..z
    15, 15, 15, 15, 15, 15, 15, 15, 5, 10, 15, 5, 25, 15, 15, 15, 15, 15, 15, 15, 15, 15, 22, 15,
    15, 15,
    // { | } ~
    11, 5, 12, 25};

namespace {

const int kLastGlyph = 219;

// The same path rules as images: a ".png" name in any of its three usual
// spellings is taken as it is, anything else gets ".png" added.
const char* FontPath(VORNCore& core, std::string& name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  std::string ext = name.size() >= 4 ? name.substr(name.size() - 4) : name;
  if (ext == ".png" || ext == ".Png" || ext == ".PNG")
    return core.fstr("%s/Data/%i/%s", core.home, core.GameNum, name.c_str());
  return core.fstr("%s/Data/%i/%s.png", core.home, core.GameNum, name.c_str());
}

// While the new font style is on, text doubles the size factors for the
// duration of one call; the exact previous values come back afterwards.
class StyleSize {
 public:
  StyleSize() : sx_(ASys.DrawState[DS_SizeX]), sy_(ASys.DrawState[DS_SizeY]) {
    if (NewFontStyle == 1) {
      ASys.DrawState[DS_SizeX] = sx_ * 2;
      ASys.DrawState[DS_SizeY] = sy_ * 2;
    }
  }
  ~StyleSize() {
    ASys.DrawState[DS_SizeX] = sx_;
    ASys.DrawState[DS_SizeY] = sy_;
  }
  StyleSize(const StyleSize&) = delete;
  StyleSize& operator=(const StyleSize&) = delete;

 private:
  float sx_, sy_;
};

// Horizontal pen step at the current size, doubled in the new style.
float PenStep() {
  float step = ViewScale * ASys.DrawState[DS_SizeX];
  return NewFontStyle == 1 ? step * 2 : step;
}

}  // namespace

void VORNCore::LoadFont(int slot, std::string name) {
  Debuglog(fstr(LOG_LoadFont "%s ", name.c_str()));
  ASys.GetPNG(slot, FontPath(*this, name), 32);
  ASys.CurrentFont = slot;
}

void VORNCore::NewLoadFont(int slot, std::string name, std::string widths) {
  NewFontStyle = 1;
  Debuglog(fstr(LOG_LoadFontNew "%s ", name.c_str()));
  ASys.GetPNG(slot, FontPath(*this, name), 16);
  ASys.CurrentFont = slot;
  int n = std::min(SplitCount(widths, ','), 262);
  for (int i = 0; i < n; i++) fontw[i] = StrToInt(Split(widths, ',', i + 1)) + 1;
}

int VORNCore::SetFont(int slot) {
  ASys.CurrentFont = slot;
  return slot;
}

void VORNCore::Text(float x, float y, std::string s, float a, float /*k*/) {
  float half = StringWidth(s) / 2;
  StyleSize style;
  float step = ViewScale * ASys.DrawState[DS_SizeX];
  float rot = ASys.DrawState[DS_Rot];
  x += half * a * Sin(rot - 90);
  y -= half * a * Cos(rot - 90);
  double lead = (double)(fontw[0] - 1) * step;
  x = (float)(x + lead * Sin(rot + 90));
  y = (float)(y - lead * Cos(rot + 90));
  float ax = Sin(rot + 90), ay = Cos(rot + 90);
  for (size_t i = 0; i < s.size() && s[i] != 0; i++) {
    int g = (signed char)s[i] - 32;
    DrawImg(ASys.CurrentFont, x, y, g);
    if (g >= 0 && g <= kLastGlyph) {
      x += (fontw[g] - 1) * step * ax;
      y -= (fontw[g] - 1) * step * ay;
    }
  }
}

void VORNCore::Text(float x, float y, std::string s) { Text(x, y, s, 0, 1); }
void VORNCore::Text(float x, float y, std::string s, float a) { Text(x, y, s, a, 1); }
void VORNCore::Text(float x, float y, int n) { Text(x, y, n, 0, 1); }
void VORNCore::Text(float x, float y, int n, float a) { Text(x, y, n, a, 1); }

void VORNCore::Text(float x, float y, int n, float a, float k) {
  Text(x, y, std::string(fstr("%i", n)), a, k);
}

void VORNCore::Text(float x, float y, float f) { Text(x, y, f, 0, 1); }
void VORNCore::Text(float x, float y, float f, float a) { Text(x, y, f, a, 1); }

void VORNCore::Text(float x, float y, float f, float a, float k) {
  Text(x, y, std::string(fstr("%f", f)), a, k);
}

void VORNCore::Text(float x, float y, char ch, float a, float /*k*/) {
  StyleSize style;
  int g = (signed char)ch - 32;
  float step = ViewScale * ASys.DrawState[DS_SizeX];
  float rot = ASys.DrawState[DS_Rot];
  float off = (g >= 0 && g <= kLastGlyph) ? fontw[g] - 0.5f : 0;
  x += off * a * Sin(rot - 90);
  y -= off * a * Cos(rot - 90);
  float lead = 0.5f * (fontw[0] - 1) * step;
  x += lead * Sin(rot + 90);
  y -= lead * Cos(rot + 90);
  DrawImg(ASys.CurrentFont, x, y, g);
}

void VORNCore::Text(float x, float y, char ch) { Text(x, y, ch, 1, 1); }
void VORNCore::Text(float x, float y, char ch, float a) { Text(x, y, ch, a, 1); }

float VORNCore::StringWidth(std::string s) {
  float step = PenStep();
  float w = 0;
  for (size_t i = 0; i < s.size() && s[i] != 0; i++) {
    int g = (signed char)s[i] - 32;
    if (g >= 0) w += (fontw[g] - 1) * step;
  }
  return w;
}

float VORNCore::StringWidth(char ch) {
  int g = (signed char)ch - 32;
  if (g < 0 || g > kLastGlyph) return 0;
  return (fontw[g] - 1) * PenStep();
}

float VORNCore::CharWidth(char ch) {
  float w = StringWidth(ch);
  return NewFontStyle == 1 ? w * 2 : w;
}
