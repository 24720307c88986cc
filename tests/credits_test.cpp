// The credits page: the default list and its blocks, adding lines, closing
// by key and by touch, the scroll with its restart, and what a step draws.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioSupport.h"
#include "ShellSupport.h"

namespace {

using shell::Hold;

const char kSeparator[] = "-=-=-";

class CreditsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::PlainScreen();
    ThisGame.AddDefaultCredits();
    ThisGame.Overlay = OV_Credits;
    sounds_.Mark();
  }
  void Step() {
    shell::ClearDraws();
    ThisGame.Credits();
  }
  shell::Sounds sounds_;
};

TEST(DefaultCredits, EightyFiveLinesInTheirBlocks) {
  ThisGame.AddDefaultCredits();
  ASSERT_EQ(84, ThisGame.CreditCount);
  std::vector<std::string> lines(ThisGame.CreditLine, ThisGame.CreditLine + 85);

  // Blocks end with a separator; the list ends with one.
  std::vector<std::vector<std::string>> blocks(1);
  for (const std::string& l : lines) {
    if (l == kSeparator) {
      blocks.emplace_back();
    } else {
      blocks.back().push_back(l);
    }
  }
  EXPECT_EQ(kSeparator, lines.back());
  ASSERT_EQ(8u, blocks.size());
  EXPECT_TRUE(blocks.back().empty());
  blocks.pop_back();

  // The opening block names the maker; the second the language and the
  // framework; the others carry their headings.
  auto has = [](const std::vector<std::string>& b, const std::string& s) {
    for (const std::string& l : b)
      if (l == s) return true;
    return false;
  };
  EXPECT_TRUE(has(blocks[0], "Classic Thornhop"));
  EXPECT_TRUE(has(blocks[1], "VORNFrame"));
  EXPECT_TRUE(has(blocks[1], "Framework"));
  const char* headings[] = {"Graphics", "Fonts", "Audio", "Music", "Special Thanks"};
  for (int b = 2; b < 7; b++) EXPECT_EQ(headings[b - 2], blocks[b][0]);
  EXPECT_EQ("Sound Effects", blocks[4][2]);
  // The libraries the game is built on are all credited.
  for (const char* lib : {"GLFW", "OpenAL", "stb_vorbis", "lodepng"}) {
    bool found = false;
    for (const std::string& l : lines) found = found || l.find(lib) != std::string::npos;
    EXPECT_TRUE(found) << lib;
  }

  // Within a block: a heading or entry, an empty line, the next entry; an
  // entry is one to three lines; no block starts or ends with a gap.
  for (size_t b = 0; b < blocks.size(); b++) {
    SCOPED_TRACE("block " + std::to_string(b));
    const std::vector<std::string>& block = blocks[b];
    ASSERT_FALSE(block.empty());
    EXPECT_FALSE(block.front().empty());
    EXPECT_FALSE(block.back().empty());
    int run = 0;
    for (size_t i = 0; i < block.size(); i++) {
      if (block[i].empty()) {
        EXPECT_GT(run, 0) << "two gaps in a row at " << i;
        run = 0;
      } else {
        run++;
        EXPECT_LE(run, 3) << block[i];
      }
    }
  }
  // The heading stands alone, apart from its first entry.
  for (int b = 2; b < 7; b++) EXPECT_TRUE(blocks[b][1].empty()) << headings[b - 2];
}

TEST(DefaultCredits, EveryLineFitsAPortraitScreen) {
  shell::PortraitScreen(512, 900);
  // The game font's widths (the loader reads them even without the image).
  ts::TempDir empty;
  ts::SetHome(empty.Path());
  ts::LogOf([] {
    ThisGame.LoadTo = 1;
    ThisGame.Loader();
  });
  ThisGame.AddDefaultCredits();
  ThisGame.ResetDraw();
  ThisGame.SetSize(1.4f);  // the size the lines are drawn at
  for (int i = 0; i <= ThisGame.CreditCount; i++) {
    EXPECT_LT(ThisGame.StringWidth(ThisGame.CreditLine[i]), 512 - 32) << ThisGame.CreditLine[i];
  }
  shell::PlainScreen();
}

TEST(AddingCredits, LinesAreStoredUpToTheTableAndCountedOnceMore) {
  ThisGame.CreditCount = -1;
  ThisGame.AddCredits("first");
  EXPECT_EQ(0, ThisGame.CreditCount);
  EXPECT_EQ("first", ThisGame.CreditLine[0]);

  ThisGame.CreditScroll = -500;
  ThisGame.CreditWave = 70;
  ThisGame.AddCredits("second");
  EXPECT_EQ(0, ThisGame.CreditScroll);
  EXPECT_EQ(0, ThisGame.CreditWave);

  for (int i = 2; i < 1024; i++) ThisGame.AddCredits("line " + std::to_string(i));
  EXPECT_EQ(1023, ThisGame.CreditCount);
  ThisGame.AddCredits("one too many");
  EXPECT_EQ(1024, ThisGame.CreditCount);
  EXPECT_EQ("", ThisGame.CreditLine[1024]);
  for (int i = 0; i < 100; i++) ThisGame.AddCredits("refused");
  EXPECT_EQ(1024, ThisGame.CreditCount);
  EXPECT_EQ("line 1023", ThisGame.CreditLine[1023]);
  for (int i = 1024; i < kCreditLines; i++) EXPECT_EQ("", ThisGame.CreditLine[i]) << i;

  // The page still runs on a full list.
  shell::PlainScreen();
  ThisGame.Overlay = OV_Credits;
  ThisGame.Credits();
  EXPECT_EQ(OV_Credits, ThisGame.Overlay);
}

TEST_F(CreditsPage, AnyCloseControlClosesThePage) {
  struct Case {
    int control;  // virtual key, or -1
    int key;      // hard-wired key, or -1
  };
  const Case cases[] = {{8, -1}, {9, -1}, {10, -1}, {11, -1}, {-1, 99}, {-1, 98}};
  for (const Case& c : cases) {
    SCOPED_TRACE("control " + std::to_string(c.control) + " key " + std::to_string(c.key));
    SetUp();
    if (c.control >= 0) Hold(c.control);
    if (c.key >= 0) shell::Key(c.key, true);
    Step();
    EXPECT_EQ(OV_None, ThisGame.Overlay);
    EXPECT_EQ(1, ThisGame.KeyLock[15]);
    EXPECT_EQ(1, ThisGame.MouseLock[5]);
    std::vector<shell::Played> played = sounds_.Since();
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ(98, played[0].slot);
    EXPECT_GE(played[0].pitch, 0.8f);
    EXPECT_LE(played[0].pitch, 1.2f);
    // The closing step still draws the page.
    EXPECT_FALSE(shell::TextsDrawn().empty());
  }
}

TEST_F(CreditsPage, KeyHeldWhenOpeningClosesOnlyAfterARelease) {
  ThisGame.LockKeys();
  Hold(10);
  for (int i = 0; i < 3; i++) Step();
  EXPECT_EQ(OV_Credits, ThisGame.Overlay);
  Hold(10, 0.2f);
  Step();
  EXPECT_EQ(OV_Credits, ThisGame.Overlay);
  Hold(10);
  Step();
  EXPECT_EQ(OV_None, ThisGame.Overlay);
}

TEST_F(CreditsPage, DirectionsOnlyScrollFaster) {
  Hold(2);
  Step();
  EXPECT_EQ(OV_Credits, ThisGame.Overlay);
  EXPECT_FLOAT_EQ(-2.25f, ThisGame.CreditScroll);
  shell::ReleaseAll();
  Step();
  EXPECT_FLOAT_EQ(-3.0f, ThisGame.CreditScroll);
}

TEST_F(CreditsPage, TouchClosesThePageButALockedTouchMustLiftFirst) {
  ThisGame.LockKeys();
  shell::Pointer(300, 300, true);
  Step();
  Step();
  EXPECT_EQ(OV_Credits, ThisGame.Overlay);
  shell::PointerUp();
  Step();
  shell::Pointer(300, 300, true);
  Step();
  EXPECT_EQ(OV_None, ThisGame.Overlay);
}

TEST_F(CreditsPage, ScrollRestartsAfterTheLastLine) {
  ThisGame.CreditCount = -1;
  for (int i = 0; i < 60; i++) ThisGame.AddCredits("line " + std::to_string(i));
  // 0.75 per step: -2412 is reached at step 3216 and passed at the next.
  for (int s = 0; s < 3216; s++) ThisGame.Credits();
  EXPECT_FLOAT_EQ(-2412, ThisGame.CreditScroll);
  ThisGame.Credits();
  EXPECT_FLOAT_EQ(0, ThisGame.CreditScroll);
}

TEST_F(CreditsPage, LinesRiseThroughTheMiddleAndSpreadOut) {
  // Line 10 on the centre line: offset (10 + 4) * 36 + scroll = 0.
  ThisGame.CreditScroll = -14 * 36 + 0.75f;
  Step();
  std::vector<shell::DrawnText> texts = shell::TextsDrawn();
  auto lineAt = [&](int i) -> const shell::DrawnText* {
    for (const shell::DrawnText& t : texts)
      if (t.text == ThisGame.CreditLine[i]) return &t;
    return nullptr;
  };
  ASSERT_FALSE(ThisGame.CreditLine[10].empty());
  const shell::DrawnText* centre = lineAt(10);
  ASSERT_NE(nullptr, centre);
  EXPECT_NEAR(300, centre->y, 0.01);
  EXPECT_NEAR(255, centre->alpha, 0.6);

  // Within 50 of the centre the spacing holds; beyond, it spreads (line 12
  // is at offset 72: 2 * 0.72 * 72 = 103.68) and fades (3 - 0.0225 * 72).
  ASSERT_FALSE(ThisGame.CreditLine[12].empty());
  const shell::DrawnText* below = lineAt(12);
  ASSERT_NE(nullptr, below);
  EXPECT_NEAR(300 + 103.68, below->y, 0.05);
  EXPECT_NEAR(255 * 1.0, below->alpha, 0.6);

  // Lines 134 or more from the centre are not drawn at all: with 85 lines
  // only about eight show.
  EXPECT_LE(texts.size(), 3u + 8u);
}

TEST_F(CreditsPage, LinePatternAndStatusLines) {
  ThisGame.PlayCount = 17;
  ThisGame.ScreenW = 1024;
  ThisGame.ScreenH = 768;
  Step();
  EXPECT_EQ(40u, shell::Records(DK_Quad).size());
  std::vector<shell::DrawnText> texts = shell::TextsDrawn();
  struct Status {
    const char* text;
    float y;
  };
  const Status status[] = {{"Plays 17", 24}, {"Real 1024x768", 552}, {"Virtual 800x600", 576}};
  ThisGame.ResetDraw();
  ThisGame.SetSize(0.75f);
  float lead = ThisGame.StringWidth(" ");
  for (const Status& s : status) {
    const shell::DrawnText* t = shell::FindText(texts, s.text);
    ASSERT_NE(nullptr, t) << s.text;
    EXPECT_FLOAT_EQ(s.y, t->y);
    EXPECT_NEAR(776 - ThisGame.StringWidth(s.text) + lead, t->x, 0.01) << s.text;
  }
  EXPECT_EQ(10, ThisGame.CreditWave) << "the pattern moves 10 per step";
}

}  // namespace
