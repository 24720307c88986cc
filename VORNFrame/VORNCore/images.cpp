// Images in numbered slots: loading by name from the game's data folder and
// recording image frames (plain, blurred, on four free corners).
#include <algorithm>

#include "../platform/VORNSysInternal.h"
#include "VORNCore.h"

namespace {

// A slot number out of range is caught before ImgFrames is indexed; a slot whose entry is -1 also
// counts as absent.
bool Missing(int img) { return img < 0 || img >= kImageSlots || ImgFrames[img] == -1; }

// Starts an image record of the given kind on the image's slot and frame, or
// returns nullptr once this update's list is full.
double* ImageRecord(int kind, int img, int frame) {
  // A negative count is reset to zero so the record never lands before the list's start. The count
  // is not advanced here: each caller fills its own fields and then increments it, so a record
  // left unfinished is overwritten by the next one.
  if (ASys.DrawCount < 0) ASys.DrawCount = 0;
  if (ASys.DrawCount >= kDrawListMax) return nullptr;
  // Record n starts n * kDrawSlots doubles into the list; fields 0, 28 and 29 are set here for
  // every kind.
  double* r = &ASys.DrawList[ASys.DrawCount * kDrawSlots];
  r[0] = kind;
  r[28] = img;
  r[29] = frame;
  return r;
}

}  // namespace

void VORNCore::LoadImg(int slot, std::string name, int size) {
  std::replace(name.begin(), name.end(), '\\', '/');
  Debuglog(fstr(LOG_LoadImage "%s ", name.c_str()));
  // Names shorter than four characters are compared whole, never match an extension and get ".png"
  // added. Only three spellings are recognised, so "a.pNg" becomes "a.pNg.png".
  std::string ext = name.size() >= 4 ? name.substr(name.size() - 4) : name;
  const char* path;
  if (ext == ".png" || ext == ".Png" || ext == ".PNG")
    path = fstr("%s/Data/%i/%s", home, GameNum, name.c_str());
  else
    path = fstr("%s/Data/%i/%s.png", home, GameNum, name.c_str());
  // A negative size is passed on as 0.
  ASys.GetPNG(slot, path, size < 0 ? 0 : (unsigned)size);
}

void VORNCore::LoadImgFull(int slot, std::string name, int size) { LoadImg(slot, name, size); }

void VORNCore::DrawImg(int img, float x, float y) { DrawImg(img, x, y, 0); }
void VORNCore::DrawImg(int img, float x, float y, int frame) { DrawImg(img, x, y, frame, 0.5f); }

int VORNCore::DrawImg(int img, float x, float y, int frame, float /*k*/) {
  if (Missing(img)) return -1;
  double* r = ImageRecord(DK_Image, img, frame);
  // With the list full nothing is recorded and the current count comes back instead of a new one.
  if (!r) return ASys.DrawCount;
  // Positions are stored relative to the screen centre: x 400 with rw2 at 400 is stored as 0.
  r[1] = x - (float)rw2;
  r[2] = y - (float)rh2;
  r[3] = ASys.PortraitScale * ASys.DrawState[DS_SizeX];
  r[4] = ASys.PortraitScale * ASys.DrawState[DS_SizeY];
  r[27] = frame;
  Getdef(ASys.DrawCount * kDrawSlots);
  return ++ASys.DrawCount;
}

void VORNCore::DrawBlur(int img, float x, float y) { DrawBlur(img, x, y, 0); }

void VORNCore::DrawBlur(int img, float x, float y, int frame) {
  if (Missing(img)) {
    Debuglog(fstr(LOG_MissingImage "%i", img));
    return;
  }
  double* r = ImageRecord(DK_ImageBlur, img, frame);
  if (!r) return;
  r[1] = x - (float)rw2;
  r[2] = y - (float)rh2;
  r[3] = ASys.PortraitScale * ASys.DrawState[DS_SizeX];
  r[4] = ASys.PortraitScale * ASys.DrawState[DS_SizeY];
  Getdef(ASys.DrawCount * kDrawSlots);
  ASys.DrawCount++;
}

int VORNCore::QuadImg(int img, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                      float y4, int frame) {
  if (Missing(img)) {
    Debuglog(fstr(LOG_MissingImage "%i", img));
    return -1;
  }
  double* r = ImageRecord(DK_QuadImage, img, frame);
  if (!r) return ASys.DrawCount;
  float cx = (float)rw2, cy = (float)rh2;
  r[1] = x1 - cx;
  r[2] = y1 - cy;
  r[3] = x2 - cx;
  r[4] = y2 - cy;
  r[5] = x3 - cx;
  r[6] = y3 - cy;
  r[7] = x4 - cx;
  r[8] = y4 - cy;
  Getdef(ASys.DrawCount * kDrawSlots);
  return ++ASys.DrawCount;
}

void VORNCore::Smooth(int n) { ASys.DrawState[DS_Smooth] = (float)n; }
void VORNCore::SetSmooth(int n) { Smooth(n); }
