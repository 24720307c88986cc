// Text records one image frame per character along its baseline; widths come
// from the built-in table or from the list given with a new-style font.
#include <gtest/gtest.h>

#include <cstring>

#include "RenderSupport.h"
#include "TestSupport.h"
#include "VORNSysInternal.h"

namespace {

MyGame& G = ThisGame;

using rs::Rec;

// Landscape virtual screen, font in slot 51 marked present, size 1.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Font loads change the width table and the font style: every test
    // starts from the table the program starts with.
    static int pristine[262];
    static bool kept = false;
    if (!kept) memcpy(pristine, fontw, sizeof(pristine));
    kept = true;
    memcpy(fontw, pristine, sizeof(pristine));
    NewFontStyle = 0;
    rs::LandscapeRecording();
    ImgFrames[51] = 95;
    G.SetFont(51);
    G.SetSize(1);
  }
  // Glyph i as (frame, x, y) in game coordinates.
  int Frame(int i) { return (int)Rec(i)[29]; }
  double X(int i) { return Rec(i)[1] + 400; }
  double Y(int i) { return Rec(i)[2] + 300; }
};

TEST_F(TextTest, BuiltInWidths) {
  EXPECT_FLOAT_EQ(G.StringWidth("AB"), 28);
  EXPECT_FLOAT_EQ(G.StringWidth("Mi"), 21 + 4);
  EXPECT_FLOAT_EQ(G.StringWidth(" 0~"), 14 + 15 + 24);
  EXPECT_FLOAT_EQ(G.StringWidth('W'), 21);
  EXPECT_FLOAT_EQ(G.CharWidth('W'), 21);
  EXPECT_FLOAT_EQ(G.StringWidth('\n'), 0);
  EXPECT_FLOAT_EQ(G.StringWidth("A\nB"), 28);  // control bytes add nothing
  G.SetSize(0.5f);
  EXPECT_FLOAT_EQ(G.StringWidth("AB"), 14);
  // Every printable character has a width; nothing beyond ~ does.
  for (int c = 32; c <= 126; c++) EXPECT_GT(fontw[c - 32], 1) << c;
  for (int i = 95; i < 262; i++) EXPECT_EQ(fontw[i], 0) << i;
}

TEST_F(TextTest, AlignmentPlacesTheStringAroundX) {
  struct Case {
    float align;
    double first, second;
  } cases[] = {{0, 114, 128}, {1, 100, 114}, {2, 86, 100}};
  for (const Case& c : cases) {
    ASys.DrawCount = 0;
    G.Text(100, 50, std::string("AB"), c.align);
    ASSERT_EQ(ASys.DrawCount, 2) << c.align;
    EXPECT_EQ(Frame(0), 33);
    EXPECT_EQ(Frame(1), 34);
    EXPECT_NEAR(X(0), c.first, 1e-3) << c.align;
    EXPECT_NEAR(X(1), c.second, 1e-3) << c.align;
    EXPECT_NEAR(Y(0), 50, 1e-3);
    EXPECT_EQ(Rec(0)[0], DK_Image);
    EXPECT_EQ(Rec(0)[28], 51);
  }
}

TEST_F(TextTest, NumbersEmptyStringsAndZeroBytes) {
  G.Text(0, 0, std::string());
  EXPECT_EQ(ASys.DrawCount, 0);
  G.Text(0, 0, 42);
  ASSERT_EQ(ASys.DrawCount, 2);
  EXPECT_EQ(Frame(0), '4' - 32);
  EXPECT_EQ(Frame(1), '2' - 32);
  ASys.DrawCount = 0;
  G.Text(0, 0, 1.5f);
  ASSERT_EQ(ASys.DrawCount, 8);  // 1.500000
  EXPECT_EQ(Frame(1), '.' - 32);
  ASys.DrawCount = 0;
  G.Text(0, 0, std::string("AB\0CD", 5));
  EXPECT_EQ(ASys.DrawCount, 2);
  EXPECT_FLOAT_EQ(G.StringWidth(std::string("AB\0CD", 5)), 28);
}

TEST_F(TextTest, BytesOutsideTheFontDrawFrameZeroInPlace) {
  G.Text(0, 0, std::string("A\nB"));
  ASSERT_EQ(ASys.DrawCount, 3);
  EXPECT_EQ(Frame(1), '\n' - 32);  // negative: shown as frame 0
  EXPECT_NEAR(X(1), X(0) + 14, 1e-3);
  EXPECT_NEAR(X(2), X(1), 1e-3);  // the pen did not move
  ASys.DrawCount = 0;
  G.Text(0, 0, std::string("\xe9"));
  EXPECT_EQ(Frame(0), (signed char)'\xe9' - 32);
}

TEST_F(TextTest, RotatedTextRunsAlongItsBaseline) {
  G.SetRot(90);
  G.Text(100, 100, std::string("AB"));
  ASSERT_EQ(ASys.DrawCount, 2);
  EXPECT_NEAR(X(0), 100, 1e-3);
  EXPECT_NEAR(Y(0), 114, 1e-3);
  EXPECT_NEAR(X(1), 100, 1e-3);
  EXPECT_NEAR(Y(1), 128, 1e-3);
  EXPECT_EQ(Rec(1)[18], 90);  // each glyph turned with it
}

TEST_F(TextTest, SingleCharacterForm) {
  G.Text(100, 50, 'A');  // alignment 1
  G.Text(100, 50, 'A', 0);
  G.Text(100, 50, '\t', 1);
  ASSERT_EQ(ASys.DrawCount, 3);
  EXPECT_NEAR(X(0), 100 - 14.5 + 7, 1e-3);
  EXPECT_NEAR(X(1), 107, 1e-3);
  EXPECT_NEAR(X(2), 107, 1e-3);
  EXPECT_EQ(Frame(0), 33);
}

TEST_F(TextTest, MissingFontDrawsNothing) {
  ImgFrames[51] = -1;
  G.Text(10, 10, std::string("Hello"));
  G.Text(10, 10, 'x');
  EXPECT_EQ(ASys.DrawCount, 0);
}

class FontFiles : public TextTest {
 protected:
  ts::TempDir dir;
  std::string data;
  void SetUp() override {
    TextTest::SetUp();
    data = rs::MakeAssetTree(dir.Path());
    rs::WritePng(data + "/big.png", rs::Pixels(32 * 16, 32 * 6, 255, 255, 255, 255));
    rs::WritePng(data + "/small.png", rs::Pixels(16 * 16, 16 * 6, 255, 255, 255, 255));
  }
};

TEST_F(FontFiles, LoadFontKeepsTheWidthTable) {
  ts::StdoutCapture out;
  G.LoadFont(7, "big");
  std::string log = out.Text();
  EXPECT_NE(log.find("> " LOG_LoadFont "big \n"), std::string::npos) << log;
  EXPECT_EQ(ASys.CurrentFont, 7);
  EXPECT_EQ(ImgFramePx[7], 32);
  EXPECT_EQ(ImgFrames[7], 96);
  EXPECT_EQ(fontw[33], 15);
  EXPECT_EQ(NewFontStyle, 0);
}

TEST_F(FontFiles, NewStyleReadsWidthsAndDoublesTheSize) {
  ts::StdoutCapture out;
  G.NewLoadFont(9, "small.png", "3, 3,5,x");
  std::string log = out.Text();
  EXPECT_NE(log.find("> " LOG_LoadFontNew "small.png \n"), std::string::npos) << log;
  EXPECT_EQ(NewFontStyle, 1);
  EXPECT_EQ(ASys.CurrentFont, 9);
  EXPECT_EQ(ImgFramePx[9], 16);
  EXPECT_EQ(fontw[0], 4);
  EXPECT_EQ(fontw[1], 4);
  EXPECT_EQ(fontw[2], 6);
  EXPECT_EQ(fontw[3], 1);   // not a number: 0 plus one
  EXPECT_EQ(fontw[4], 15);  // beyond the list: kept

  // A space advances the pen 3 units doubled.
  G.Text(100, 50, std::string("  "));
  ASSERT_EQ(ASys.DrawCount, 2);
  EXPECT_NEAR(X(1) - X(0), 6, 1e-3);
  EXPECT_NEAR(X(0), 106, 1e-3);       // lead-in doubled too
  EXPECT_NEAR(Rec(0)[3], 800, 1e-3);  // glyphs drawn at double size
  // ...and the size comes back afterwards.
  EXPECT_FLOAT_EQ(ASys.DrawState[DS_SizeX], 400);
  EXPECT_FLOAT_EQ(ASys.DrawState[DS_SizeY], -400);

  float unit = (fontw[33] - 1) * ViewScale * ASys.DrawState[DS_SizeX];
  EXPECT_FLOAT_EQ(G.StringWidth("A"), 2 * unit);
  EXPECT_FLOAT_EQ(G.CharWidth('A'), 4 * unit);
  G.Text(0, 0, 'A');
  EXPECT_FLOAT_EQ(ASys.DrawState[DS_SizeX], 400);
}

TEST_F(FontFiles, MissingFontFileLeavesTheSlotMissing) {
  G.LoadFont(8, "nothere");
  EXPECT_EQ(ImgFrames[8], -1);
  EXPECT_EQ(ASys.CurrentFont, 8);
  G.Text(1, 1, std::string("abc"));
  EXPECT_EQ(ASys.DrawCount, 0);
}

}  // namespace
