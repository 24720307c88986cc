// The application icon shown by desktop menus: the game's ball inside the
// title screen's wreath of thorns, over its violet nebula, on a dark rounded
// tile. Drawn once large from the game's own pictures and boxed down to every
// size a desktop asks for.
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "AssetGen.h"

namespace ag {

static const int AppIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

static Image MakeAppIconLarge() {
  const int S = 256;
  Image art(S, S);
  art.Fill(Col(0.05f, 0.04f, 0.12f));
  art.Blit(MakeMenuBack(), -64, -64, 0.75f);
  art.Blit(MakeMenuFront(), 0, 0, 0.5f);
  // The ball, the first frame of the sprite sheet, enlarged to fill the
  // inside of the wreath.
  Image sheet = MakeBallSheet(), ball(32, 32);
  ball.Copy(sheet, 0, 0, 32, 32, 0, 0);
  art.Blit(ball, S / 2 - 56, S / 2 - 56, 3.5f);

  // The rounded tile: everything outside it is transparent.
  Image tile(S, S);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      float a =
          Cover(SdBox(x + 0.5f, y + 0.5f, S / 2.0f, S / 2.0f, S / 2.0f - 4, S / 2.0f - 4, 40));
      Rgba c = art.Get(x, y);
      if (a > 0) tile.Set(x, y, WithAlpha(c, c.a * a));
    }
  return tile;
}

// Creates every missing folder along path.
static bool MakeDirs(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    if (mkdir(path.substr(0, i).c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool SaveAppIcons(const std::string& dir) {
  Image large = MakeAppIconLarge();
  for (int size : AppIconSizes) {
    std::string sub = dir + "/" + std::to_string(size) + "x" + std::to_string(size);
    if (!MakeDirs(sub + "/apps")) return false;
    Image im(size, size);
    im.Blit(large, 0, 0, (float)size / large.W());
    if (!SavePng(im, sub + "/apps/classic-thornhop.png")) return false;
  }
  return true;
}

}  // namespace ag
