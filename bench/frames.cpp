// Frame costs of every screen of the real game: the game's own start-up,
// window, renderer and assets, driven through its screens by real key
// presses (XTEST, through xdotool) the way a player would move through
// them. Run by bench/frames under Xvfb; see there.
//
// Each iteration is one update and one frame at the game's 16 ms pace. The
// update is timed alone; the frame from the hand-over to the renderer up to
// glFinish after the swap, so the pixel work is counted. An occlusion query
// around the frame counts the pixels it covered.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "MyGame.h"
#include "VORNSysInternal.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Sample {
  double update, render;
  int records, tris, uploads;
  long long bytes, pixels;
};

struct Screen {
  std::string name;
  std::vector<Sample> s;
};

struct LoadStep {
  int step;
  double ms;
  std::string asset;
};

Clock::time_point Start;
Clock::time_point Next;
GLuint Query;
std::vector<Screen> Screens;
std::vector<LoadStep> Steps;
double FirstMenuMs = -1;
double FirstStepMs = -1;  // start to the first loader step: the platform's start-up
FILE* Report;
FILE* GameLog;
long GameLogAt;

// The newest log line the game wrote about loading, since the last call.
std::string NewAsset() {
  fflush(stdout);
  std::string found;
  if (!GameLog) return found;
  fseek(GameLog, GameLogAt, SEEK_SET);
  char line[4096];
  while (fgets(line, sizeof(line), GameLog)) {
    const char* p = strstr(line, "> ");
    std::string text = p ? p + 2 : line;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.rfind("Load", 0) == 0 || text.rfind("Creat", 0) == 0) found = text;
  }
  GameLogAt = ftell(GameLog);
  return found;
}

bool OnMenu() {
  MyGame& g = ThisGame;
  return g.LoadTo == 0 && g.GameMode == GM_Menu && g.Overlay == OV_None && g.MenuPage == 0;
}

// One update and one frame, paced like the game's loop.
Sample Tick() {
  Next += std::chrono::milliseconds(16);
  auto now = Clock::now();
  if (Next > now)
    std::this_thread::sleep_until(Next);
  else
    Next = now;
  MyGame& g = ThisGame;
  Sample r{};
  int loading = g.LoadTo;
  auto t0 = Clock::now();
  if (FirstStepMs < 0 && loading > 0) FirstStepMs = Ms(Start, t0);
  g.Update();
  auto t1 = Clock::now();
  r.update = Ms(t0, t1);
  if (loading > 0) Steps.push_back({loading, r.update, NewAsset()});

  int uploads = TexUploads;
  long long bytes = TexBytes;
  glBeginQuery(GL_SAMPLES_PASSED, Query);
  auto t2 = Clock::now();
  g.Render();
  glFinish();
  auto t3 = Clock::now();
  glEndQuery(GL_SAMPLES_PASSED);
  GLuint passed = 0;
  glGetQueryObjectuiv(Query, GL_QUERY_RESULT, &passed);
  r.render = Ms(t2, t3);
  r.records = DrawToRT;
  r.tris = ASys.TriTotal;
  r.uploads = TexUploads - uploads;
  r.bytes = TexBytes - bytes;
  r.pixels = passed;
  if (FirstMenuMs < 0 && OnMenu()) FirstMenuMs = Ms(Start, t3);
  return r;
}

// Runs frames until cond holds; false after timeoutMs.
bool Until(const std::function<bool()>& cond, int timeoutMs = 8000) {
  auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!cond()) {
    if (Clock::now() > end) return false;
    Tick();
  }
  return true;
}

std::string ReplayDir;

// The last frame's list as bench/versus replays it: the records with the
// window size, overscan, clear colour and filter they were drawn with, and
// the texture of every image slot they draw, as the game holds it.
void Dump(const std::string& name) {
  static int n = 0;
  static bool written[kImageSlots];
  char path[4096];
  snprintf(path, sizeof(path), "%s/%02d.frame", ReplayDir.c_str(), n++);
  FILE* out = fopen(path, "wb");
  if (!out) return;
  char label[64] = {0};
  snprintf(label, sizeof(label), "%s", name.c_str());
  float overscan = ThisGame.OverscanLevel, smooth = ASys.DrawState[DS_Smooth];
  int count = DrawToRT;
  fwrite(label, 1, 64, out);
  fwrite(&ASys.RealW, sizeof(int), 1, out);
  fwrite(&ASys.RealH, sizeof(int), 1, out);
  fwrite(&overscan, sizeof(float), 1, out);
  fwrite(&ASys.DrawState[DS_ClsCol], sizeof(float), 3, out);
  fwrite(&smooth, sizeof(float), 1, out);
  fwrite(&count, sizeof(int), 1, out);
  fwrite(DrawR, sizeof(double), (size_t)count * kDrawSlots, out);
  fclose(out);
  for (int i = 0; i < count; i++) {
    const double* r = &DrawR[i * kDrawSlots];
    int kind = (int)r[0], s = (int)r[28];
    if (kind < 11 || kind > 13 || s < 0 || s >= kImageSlots || written[s]) continue;
    if (ImgFrames[s] < 0 || iSize[s] <= 0 || Image[s].size() < (size_t)iSize[s] * iSize[s] * 4)
      continue;
    written[s] = true;
    snprintf(path, sizeof(path), "%s/tex%d.bin", ReplayDir.c_str(), s);
    FILE* t = fopen(path, "wb");
    if (!t) continue;
    fwrite(&iSize[s], sizeof(int), 1, t);
    fwrite(&iFramesW[s], sizeof(int), 1, t);
    fwrite(&ImgFrames[s], sizeof(int), 1, t);
    fwrite(&iFramesWz[s], sizeof(float), 1, t);
    fwrite(&ImgScale[s], sizeof(float), 1, t);
    fwrite(Image[s].data(), 1, (size_t)iSize[s] * iSize[s] * 4, t);
    fclose(t);
  }
}

// Records up to n frames of a screen while it stays on it.
void Record(const std::string& name, int n, const std::function<bool()>& on) {
  Screen sc{name, {}};
  for (int i = 0; i < n && on(); i++) sc.s.push_back(Tick());
  if (sc.s.empty()) {
    fprintf(stderr, "frames: the screen \"%s\" was not reached\n", name.c_str());
    return;
  }
  if (name != "loading") Dump(name);
  Screens.push_back(sc);
}

void Where(const char* what) {
  MyGame& g = ThisGame;
  if (getenv("FRAMES_TRACE"))
    fprintf(stderr, "frames: %s: mode %d paused %d overlay %d page %d end %d/%.0f\n", what,
            g.GameMode, g.Paused, g.Overlay, g.MenuPage, g.EndCode, g.EndTimer);
}

void Xdo(const std::string& args) {
  std::string cmd = "xdotool " + args + " >/dev/null 2>&1";
  if (system(cmd.c_str()) != 0) fprintf(stderr, "frames: xdotool %s failed\n", args.c_str());
}

// A key tap as a person makes it: down for a few frames, then up, with
// frames running throughout so the game's polls see both.
void Tap(const char* key) {
  Xdo(std::string("keydown ") + key);
  for (int i = 0; i < 6; i++) Tick();
  Xdo(std::string("keyup ") + key);
  for (int i = 0; i < 10; i++) Tick();
}

void Taps(const char* key, int n) {
  for (int i = 0; i < n; i++) Tap(key);
}

// Statistics of one column over a screen's frames.
struct Stat {
  double med, p99, max;
};
Stat Of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  size_t p = (size_t)((n - 1) * 0.99 + 0.5);
  return {v[n / 2], v[std::min(p, n - 1)], v[n - 1]};
}
double Mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / v.size();
}

void Write(const std::string& dir) {
  std::string csvPath = dir + "/frames.csv";
  FILE* csv = fopen(csvPath.c_str(), "w");
  fprintf(Report,
          "| screen | frames | update ms med / p99 / max | render ms med / p99 / max "
          "| records | triangles | uploads | upload KB | Mpx covered |\n");
  fprintf(Report, "|---|---|---|---|---|---|---|---|---|\n");
  if (csv)
    fprintf(csv,
            "screen,frames,update_med_ms,update_p99_ms,update_max_ms,render_med_ms,"
            "render_p99_ms,render_max_ms,records,triangles,uploads,upload_bytes,pixels\n");
  for (const Screen& sc : Screens) {
    std::vector<double> u, r, rec, tri, up, by, px;
    for (const Sample& x : sc.s) {
      u.push_back(x.update);
      r.push_back(x.render);
      rec.push_back(x.records);
      tri.push_back(x.tris);
      up.push_back(x.uploads);
      by.push_back((double)x.bytes);
      px.push_back((double)x.pixels);
    }
    Stat su = Of(u), sr = Of(r);
    fprintf(Report,
            "| %s | %zu | %.2f / %.2f / %.2f | %.2f / %.2f / %.2f | %.0f | %.0f | %.1f | %.0f | "
            "%.2f |\n",
            sc.name.c_str(), sc.s.size(), su.med, su.p99, su.max, sr.med, sr.p99, sr.max, Mean(rec),
            Mean(tri), Mean(up), Mean(by) / 1024, Mean(px) / 1e6);
    if (csv)
      fprintf(csv, "%s,%zu,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.1f,%.1f,%.2f,%.0f,%.0f\n",
              sc.name.c_str(), sc.s.size(), su.med, su.p99, su.max, sr.med, sr.p99, sr.max,
              Mean(rec), Mean(tri), Mean(up), Mean(by), Mean(px));
  }

  // Loader steps, longest first, with the asset each loaded.
  std::vector<LoadStep> by = Steps;
  std::stable_sort(by.begin(), by.end(),
                   [](const LoadStep& a, const LoadStep& b) { return a.ms > b.ms; });
  double total = 0;
  int over = 0;
  for (const LoadStep& l : Steps) {
    total += l.ms;
    if (l.ms > 16) over++;
  }
  fprintf(Report, "\nLoader: %zu steps, %.1f ms in all, %d over 16 ms. Longest:\n\n", Steps.size(),
          total, over);
  fprintf(Report, "| step | ms | asset |\n|---|---|---|\n");
  for (size_t i = 0; i < by.size() && i < 12; i++)
    fprintf(Report, "| %d | %.1f | %s |\n", by[i].step, by[i].ms, by[i].asset.c_str());
  if (csv) {
    fprintf(csv, "\nloader_step,ms,asset\n");
    for (const LoadStep& l : Steps) fprintf(csv, "%d,%.3f,\"%s\"\n", l.step, l.ms, l.asset.c_str());
  }

  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  fprintf(Report,
          "\nStart to first title-menu frame: %.0f ms (start to first loader step %.0f ms). "
          "Peak resident memory: %.1f MB.\n",
          FirstMenuMs, FirstStepMs, ru.ru_maxrss / 1024.0);
  if (csv) {
    fprintf(csv, "\nstart_to_menu_ms,%.1f\nstart_to_loader_ms,%.1f\npeak_rss_kb,%ld\n", FirstMenuMs,
            FirstStepMs, ru.ru_maxrss);
    fclose(csv);
  }
  fprintf(Report, "\nCSV: %s\n", csvPath.c_str());
  fflush(Report);
}

}  // namespace

int main(int argc, char** argv) {
  Start = Clock::now();
  if (argc < 3) {
    fprintf(stderr, "usage: %s <game directory> <output directory>\n", argv[0]);
    return 2;
  }
  std::string dir = argv[2];
  ReplayDir = dir + "/replay";
  if (system(("rm -rf '" + ReplayDir + "' && mkdir -p '" + ReplayDir + "'").c_str()) != 0)
    return 1;
  // The game logs to standard output; the report keeps the real one.
  Report = fdopen(dup(1), "w");
  std::string logPath = dir + "/game.log";
  if (!freopen(logPath.c_str(), "w", stdout)) return 1;
  GameLog = fopen(logPath.c_str(), "r");

  // The game's own start-up, up to its loop.
  std::string exe = std::string(argv[1]) + "/thornhop";
  MyGame& g = ThisGame;
  g.StartUp(exe.c_str());
  g.ShowFPS = 0;
  glGenQueries(1, &Query);
  // Without a window manager the keyboard follows the pointer.
  Xdo("mousemove 400 300");
  Next = Clock::now();

  Record("loading", 1000, [] { return ThisGame.LoadTo > 0; });
  if (!Until(OnMenu)) fprintf(stderr, "frames: no title menu\n");
  Record("title menu", 300, OnMenu);
  if (getenv("FRAMES_LOADER_ONLY")) {
    // Loader figures only: the screens after the title menu are skipped.
    Write(dir);
    ThisGame.GameBreak = 1;
    ASys.Close();
    return 0;
  }

  MyGame& G = ThisGame;
  Tap("Return");  // "Start Game"
  auto modes = [&G] { return G.GameMode == GM_Menu && G.Overlay == OV_None && G.MenuPage == 1; };
  Until(modes);
  Record("mode list", 300, modes);
  Tap("Up");  // "Path A"
  Tap("Return");
  auto running = [&G] {
    return G.GameMode == GM_Playing && G.Paused == 0 && G.Overlay == OV_None && G.EndCode == 0;
  };
  Until(running);
  Where("run started");
  // Paused at once: a run with go held ends within a few seconds.
  Tap("Escape");
  auto paused = [&G] { return G.GameMode == GM_Playing && G.Paused == 1 && G.Overlay == OV_None; };
  Until(paused);
  Record("pause", 200, paused);
  Tap("Return");  // "Resume"
  Until(running);
  Where("resumed");
  Xdo("keydown Right");
  Record("run, go held", 300, running);
  auto banner = [&G] { return G.EndTimer > 0; };
  Until(banner);
  Xdo("keyup Right");
  Where("banner");
  Record("end banner", 300, banner);
  // A first run without a name asks for one once the banner is gone.
  auto naming = [&G] { return G.Overlay == OV_NameEntry; };
  Until(naming);
  Record("name entry", 200, naming);
  Tap("Escape");
  Until([&G] { return G.Overlay == OV_None; });
  if (G.MenuPage == 1) Tap("x");
  Until(OnMenu);
  while (G.MenuCursor > 2) Tap("Up");
  while (G.MenuCursor < 2) Tap("Down");
  Tap("Return");  // "Options"
  auto options = [&G] { return G.Overlay == OV_Options && G.GameMode == GM_Menu; };
  Until(options);
  Record("options", 200, options);
  Taps("Down", 7);  // "Controller"
  Tap("Return");
  auto redefine = [&G] { return G.Overlay == OV_Redefine; };
  Until(redefine);
  Record("key redefinition", 200, redefine);
  Tap("Escape");
  Until(options);
  Tap("Escape");
  Until(OnMenu);
  Tap("Down");  // "Credits"
  Tap("Return");
  auto credits = [&G] { return G.Overlay == OV_Credits; };
  Until(credits);
  Record("credits", 300, credits);

  Write(dir);
  G.GameBreak = 1;
  ASys.Close();
  return 0;
}
