// assetgen DIR                   writes the whole data set into DIR (Data/604)
// assetgen --contact-sheet FILE  writes one PNG showing every picture
// assetgen --icons DIR           writes the desktop icon at every size into DIR
// They may be given together.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "AssetGen.h"

namespace ag {

static Picture Pic(const std::string& file, int frame, Image im) {
  return Picture{file, frame, std::move(im)};
}

// Pads the number to two digits, so Num("fl", 3) gives "fl03.png" and Num("fl", 10) gives
// "fl10.png".
static std::string Num(const char* prefix, int n) {
  char b[32];
  std::snprintf(b, sizeof b, "%s%02d.png", prefix, n);
  return b;
}

// The frame sizes given here match the grids the makers draw, such as 32-pixel frames in the ball
// sheet and 64 in the sparkles.
std::vector<Picture> MakeAllPictures() {
  std::vector<Picture> set;
  set.push_back(Pic("01-1.png", 32, MakeBallSheet()));
  for (int n = 1; n <= 10; ++n) set.push_back(Pic(Num("fl", n), 128, MakeFloor(n)));
  for (int n = 1; n <= 10; ++n) set.push_back(Pic(Num("fla", n), 128, MakeBackFloor(n)));
  for (int n = 1; n <= 10; ++n) set.push_back(Pic(Num("bg", n), 128, MakeBackdrop(n)));
  set.push_back(Pic("icons.png", 64, MakeIcons()));
  set.push_back(Pic("particles.png", 32, MakeParticles()));
  set.push_back(Pic("options.png", 32, MakeOptionIcons()));
  set.push_back(Pic("menu_back.png", 512, MakeMenuBack()));
  set.push_back(Pic("menu_front.png", 512, MakeMenuFront()));
  set.push_back(Pic("logo.png", 1024, MakeLogo()));
  set.push_back(Pic("VORNLogo.png", 32, MakeFrameworkLogo()));
  set.push_back(Pic("stars.png", 64, MakeSparkles()));
  set.push_back(Pic("bandwidth.png", 16, MakeFont()));
  return set;
}

}  // namespace ag

static bool MakeDir(const std::string& path) {
  // Creates every missing directory along the path.
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string part = path.substr(0, i);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Reports errno, so it must be called straight after the failing step; its result becomes the exit
// status.
static int Fail(const std::string& what) {
  std::fprintf(stderr, "assetgen: cannot write %s: %s\n", what.c_str(), std::strerror(errno));
  return 1;
}

int main(int argc, char** argv) {
  std::string dir, sheet, icons;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // A flag without a following value, an unknown option or a second directory falls through to
    // the reset below, which leads to the usage message.
    if (a == "--contact-sheet" && i + 1 < argc) {
      sheet = argv[++i];
    } else if (a == "--icons" && i + 1 < argc) {
      icons = argv[++i];
    } else if (!a.empty() && a[0] != '-' && dir.empty()) {
      dir = a;
    } else {
      dir.clear();
      sheet.clear();
      icons.clear();
      break;
    }
  }
  if (dir.empty() && sheet.empty() && icons.empty()) {
    std::fprintf(stderr,
                 "usage: assetgen DIR                   write the game data into DIR\n"
                 "       assetgen --contact-sheet FILE  write an overview of every picture\n"
                 "       assetgen --icons DIR           write the desktop icon at every size\n");
    return 2;
  }
  // Icons do not need the picture set, so a run with only --icons stops here without building
  // anything else.
  if (!icons.empty() && !ag::SaveAppIcons(icons)) return Fail(icons);
  if (dir.empty() && sheet.empty()) return 0;
  if (!dir.empty()) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // Making the audio folder also creates DIR itself.
    if (!MakeDir(dir + "/audio")) return Fail(dir + "/audio");
  }
  // Built once and shared by the data files and the contact sheet.
  std::vector<ag::Picture> pictures = ag::MakeAllPictures();
  if (!dir.empty()) {
    for (const ag::Picture& p : pictures)
      if (!ag::SavePng(p.image, dir + "/" + p.file)) return Fail(dir + "/" + p.file);
    for (const ag::Sound& s : ag::MakeAllSounds()) {
      char name[32];
      std::snprintf(name, sizeof name, "/audio/%02d.wav", s.slot);
      if (!ag::SaveWav(s.s, dir + name, 0.89f)) return Fail(dir + name);
    }
    if (!ag::SaveOgg(ag::MakeMusic(), dir + "/audio/pressured.ogg"))
      return Fail(dir + "/audio/pressured.ogg");
  }
  // The sheet is written last, so any earlier data failure returns before it.
  if (!sheet.empty() && !ag::SavePng(ag::MakeContactSheet(pictures), sheet)) return Fail(sheet);
  return 0;
}
