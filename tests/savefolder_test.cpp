// The save folder: beside the program while that folder takes files,
// otherwise the player's data home, and the program folder again (with a
// log line) when no data home can be used.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "TestSupport.h"

namespace {

// Sets or removes an environment variable for the life of the object.
class EnvVar {
 public:
  // Records whether the variable was set and its old value. Only the pointer to the name is kept,
  // so the name must outlive the object.
  explicit EnvVar(const char* name) : name_(name) {
    const char* v = getenv(name);
    had_ = v != nullptr;
    if (had_) old_ = v;
  }
  // Puts back the recorded state, whether or not Set was called.
  ~EnvVar() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }
  // nullptr removes the variable.
  void Set(const char* v) {
    if (v)
      setenv(name_, v, 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

bool IsDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Counts the entries other than "." and "..". Returns -1 when the folder cannot be opened.
int Entries(const std::string& dir) {
  int n = 0;
  DIR* d = opendir(dir.c_str());
  if (!d) return -1;
  while (struct dirent* e = readdir(d))
    if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) n++;
  closedir(d);
  return n;
}

class SaveFolder : public ::testing::Test {
 protected:
  // The program folder exists and takes files. Both variables are removed so the host's
  // environment cannot choose the data home.
  void SetUp() override {
    prog = dir.File("prog");
    mkdir(prog.c_str(), 0755);
    ts::SetHome(prog);
    xdg.Set(nullptr);
    home.Set(nullptr);
  }
  // An empty SaveDir goes with saves in the program folder, as the first test shows. Clearing it
  // starts the next test from there.
  void TearDown() override { ThisGame.SaveDir[0] = 0; }

  // Picks the folder and returns the log it wrote.
  std::string Pick() {
    ts::StdoutCapture out;
    ThisGame.PickSaveDir();
    return out.Text();
  }

  // A program folder no file can be created in, whoever runs the test (root
  // included): it does not exist.
  void ReadOnlyProgram() { ts::SetHome(dir.File("gone/prog")); }

  ts::TempDir dir;
  std::string prog;
  // Declared after dir, so they are destroyed first and restore the variables before the scratch
  // folder goes.
  EnvVar xdg{"XDG_DATA_HOME"};
  EnvVar home{"HOME"};
};

}  // namespace

TEST_F(SaveFolder, AWritableProgramFolderKeepsTheSavesBesideTheProgram) {
  xdg.Set(dir.File("xdg").c_str());
  std::string log = Pick();
  EXPECT_STREQ(prog.c_str(), ThisGame.SaveHome());
  EXPECT_EQ('\0', ThisGame.SaveDir[0]);
  EXPECT_NE(std::string::npos, log.find("> " LOG_SaveFolder + prog + "\n")) << log;
  EXPECT_FALSE(IsDir(dir.File("xdg"))) << "no data folder is made when none is needed";
  EXPECT_EQ(0, Entries(prog)) << "the writability probe is removed again";
}

struct Case {
  const char* what;
  const char* xdgEnv;   // "@" stands for the scratch folder
  const char* homeEnv;  // likewise
  const char* expect;   // below the scratch folder; nullptr: the program folder is kept
};

TEST_F(SaveFolder, AReadOnlyProgramFolderSavesInTheDataHome) {
  const Case cases[] = {
      {"XDG_DATA_HOME, made when missing", "@/xdg/deep", "@/h", "xdg/deep/classic-thornhop"},
      {"no XDG_DATA_HOME: HOME's .local/share", nullptr, "@/h", "h/.local/share/classic-thornhop"},
      {"an empty XDG_DATA_HOME counts as unset", "", "@/h", "h/.local/share/classic-thornhop"},
      {"a relative XDG_DATA_HOME is ignored", "rel/xdg", "@/h", "h/.local/share/classic-thornhop"},
      {"neither set", nullptr, nullptr, nullptr},
      {"an empty HOME and no XDG_DATA_HOME", nullptr, "", nullptr},
      {"the data home cannot be made", "@/file/xdg", "@/h", nullptr},
  };
  // A plain file named "file", so "@/file/xdg" can never be made as a folder.
  ts::WriteBytes(dir.File("file"), {1});
  // A leading "@" becomes the scratch folder's path. nullptr gives an empty string, which is then
  // not passed to Set.
  auto fill = [this](const char* v) -> std::string {
    std::string s = v ? v : "";
    if (!s.empty() && s[0] == '@') s = dir.Path() + s.substr(1);
    return s;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string x = fill(c.xdgEnv), h = fill(c.homeEnv);
    xdg.Set(c.xdgEnv ? x.c_str() : nullptr);
    home.Set(c.homeEnv ? h.c_str() : nullptr);
    ReadOnlyProgram();
    std::string log = Pick();
    // With no usable data home, the program folder stays even though it cannot take files.
    std::string want = c.expect ? dir.File(c.expect) : dir.File("gone/prog");
    EXPECT_EQ(want, ThisGame.SaveHome());
    EXPECT_NE(std::string::npos, log.find("> " LOG_SaveFolder + want)) << log;
    if (c.expect) {
      EXPECT_TRUE(IsDir(want));
      EXPECT_EQ(0, Entries(want)) << "the writability probe is removed again";
    } else {
      EXPECT_NE(std::string::npos, log.find("read-only")) << log;
    }
  }
}

TEST_F(SaveFolder, TheSettingsAndScoreFilesGoToAndComeBackFromTheDataHome) {
  xdg.Set(dir.File("xdg").c_str());
  ReadOnlyProgram();
  Pick();
  gettimeofday(&starttick, nullptr);
  ThisGame.GameNum = 604;
  snprintf(ThisGame.GameTitle, sizeof(ThisGame.GameTitle), "Classic Thornhop");
  ThisGame.jscrWide = 800;
  ThisGame.jscrHigh = 600;
  // All other settings are zeroed, so the values found later can only come from the file.
  memset(ThisGame.Setting, 0, sizeof(ThisGame.Setting));
  ThisGame.Setting[SET_SFXVolume] = 3;
  ThisGame.Setting[SET_PlayCount] = 5;  // the play count
  ThisGame.Save();
  {
    ts::StdoutCapture out;
    for (int n = 0; n < 1000 && ThisGame.SavePending > 0; n++) ThisGame.SaveBit();
    EXPECT_EQ(std::string::npos, out.Text().find(LOG_WriteFileError));
  }
  std::string saves = dir.File("xdg/classic-thornhop");
  EXPECT_TRUE(ts::FileExists(saves + "/Settings.sav"));
  ASSERT_TRUE(ts::FileExists(saves + "/Save_604_Classic_Thornhop.sav"));
  // The score file starts with slot 100, the play count, and 5 fits in its low byte.
  EXPECT_EQ(5, ts::ReadBytes(saves + "/Save_604_Classic_Thornhop.sav")[0]);

  // Cleared again before loading, so the checks show the load read the data home.
  memset(ThisGame.Setting, 0, sizeof(ThisGame.Setting));
  {
    ts::StdoutCapture out;
    ThisGame.Load();
  }
  EXPECT_EQ(3, ThisGame.Setting[SET_SFXVolume]);
  EXPECT_EQ(5, ThisGame.Setting[SET_PlayCount]);
}
