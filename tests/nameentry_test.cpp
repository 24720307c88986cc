/*
 * Tests the player name kept as twelve 6-bit symbols packed two per setting into six settings, and
 * the on-screen page that edits it. PackName writes symbols directly, and ShowName reads them
 * back, showing "Enter Your Name" when all are zero. The NamePage fixture opens the name-entry
 * overlay on a plain screen and drives EnterYourName one frame at a time through the shell's
 * pointer, key and control helpers. At turns a keyboard character into its screen position, and
 * each click or press is a frame with the input held followed by a frame with it released.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ShellSupport.h"

namespace {

// Packs a 12-symbol name the way the settings hold it: two 6-bit symbols per
// slot, the even character in bits 0..5 and the odd one in bits 8..13.
void PackName(const int symbols[12]) {
  // All six slots are cleared first because the loop below only ORs bits in.
  for (int i = 0; i < 6; i++) ThisGame.Setting[SET_PlayerName + i] = 0;
  // Symbols 12 and 39 give slot 0 = 12 | 39 << 8 = 9996.
  for (int i = 0; i < 12; i++)
    ThisGame.Setting[SET_PlayerName + i / 2] |= (i % 2 == 0) ? symbols[i] : (symbols[i] << 8);
}

}  // namespace

TEST(PlayerName, NoSymbolsMeansNoName) {
  int none[12] = {};
  PackName(none);
  EXPECT_EQ("Enter Your Name", ThisGame.ShowName());
}

TEST(PlayerName, ShowsTwelveCharactersWithSpaces) {
  // A=12, b=39, 7=9, then spaces (0), and z=63 at the end.
  int name[12] = {12, 39, 9, 0, 0, 0, 0, 0, 0, 0, 0, 63};
  PackName(name);
  EXPECT_EQ("Ab7        z", ThisGame.ShowName());
}

TEST(PlayerName, IgnoresBitsOutsideTheSymbolFields) {
  int none[12] = {};
  PackName(none);
  ThisGame.Setting[SET_PlayerName] = 0x40 | 0x4000 | (1 << 20);  // bits 6, 14 and 20 only
  EXPECT_EQ("Enter Your Name", ThisGame.ShowName());
}

TEST(PlayerName, PlatformUserNameAsksForOne) {
  // This platform has no user name to offer: both the platform call and the
  // framework call that passes it on ask the player for one.
  EXPECT_EQ("Enter Your Name", ASys.SystemUsername());
  EXPECT_EQ("Enter Your Name", ThisGame.MyName());
}

// ---- The name-entry page --------------------------------------------------------

namespace {

using shell::Hold;

// Key centres on an 800 x 600 screen: x0 = 190, y0 = 400, 42 apart.
struct KeyAt {
  char key;
  float x, y;
};
// Gives a key's screen centre: row 2 is indented half a key (21), row 4 a full key (42), and row
// 4's columns start at 3. '<' and '>' move four more keys right (168), '*' one more. For example,
// 'e' is row 1, column 2, so x = 190 + 84 = 274 and y = 442. An unknown key lands at -1000, off
// the screen.
KeyAt At(char key) {
  const char* rows[5] = {"1234567890+", "qwertyuiop", "asdfghjkl", "^zxcvbnm*", "(<>"};
  const int offset[5] = {0, 0, 21, 0, 42};
  const int first[5] = {0, 0, 0, 0, 3};
  for (int r = 0; r < 5; r++) {
    const char* p = strchr(rows[r], key);
    if (!p) continue;
    int col = first[r] + (int)(p - rows[r]);
    float x = 190 + offset[r] + col * 42;
    if (key == '<' || key == '>') x += 168;
    if (key == '*') x += 42;
    return {key, x, 400.0f + r * 42};
  }
  return {key, -1000, -1000};
}

class NamePage : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::PlainScreen();
    int none[12] = {};
    PackName(none);
    ThisGame.Overlay = OV_NameEntry;
    ThisGame.AskName = 1;
    ThisGame.KeyboardState = 1;
    ThisGame.KeyboardShift = 0;
    ThisGame.ScreenCursor = 5;  // left over from the options list
    ThisGame.SavePending = 0;
    // Two frames, the second with everything released, so no test starts with an input still held
    // from opening the page.
    Step();  // the first frame of the visit
    shell::ReleaseAll();
    Step();
  }
  void Step() {
    shell::ClearDraws();
    ThisGame.EnterYourName();
  }
  void Click(char key) {
    KeyAt k = At(key);
    // Clicking 5 right of and 5 above the centre still has to hit the key.
    shell::Pointer(k.x + 5, k.y - 5, true);
    Step();
    shell::PointerUp();
    Step();
  }
  void Type(const std::string& keys) {
    for (char c : keys) Click(c);
  }
  void Press(int control) {
    Hold(control);
    Step();
    shell::ReleaseAll();
    Step();
  }
  shell::Sounds sounds_;
};

TEST_F(NamePage, TypedNamePacksIntoTheSettingsWithItsSpaces) {
  EXPECT_EQ(0, ThisGame.ScreenCursor) << "an empty name starts at the first box";
  Type("^ab(7");
  EXPECT_EQ("Ab 7        ", ThisGame.ShowName());
  // "^ab(7": shift makes A = 12, then b = 39, '(' types a space (0) and 7 = 9, so the slots hold
  // 12 | 39 << 8 and 0 | 9 << 8, and four boxes were typed.
  EXPECT_EQ(12 | (39 << 8), ThisGame.Setting[SET_PlayerName]);
  EXPECT_EQ(0 | (9 << 8), ThisGame.Setting[SET_PlayerName + 1]);
  EXPECT_EQ(4, ThisGame.ScreenCursor);
  EXPECT_EQ(OV_NameEntry, ThisGame.Overlay) << "typing never leaves the page";
}

TEST_F(NamePage, ShiftIsOneShot) {
  Type("^ab");
  EXPECT_EQ("Ab", ThisGame.ShowName().substr(0, 2));
  // The second shift cancels the first, so c is typed in lower case.
  Type("^^c");
  EXPECT_EQ("Abc", ThisGame.ShowName().substr(0, 3)) << "shift twice types nothing";
  Click('^');
  EXPECT_TRUE(shell::FindText(shell::TextsDrawn(), "Q")) << "capitals shown";
  Click('^');
  EXPECT_TRUE(shell::FindText(shell::TextsDrawn(), "q"));
  // Shift clicks do not move the cursor, so it stays after the third character.
  EXPECT_EQ(3, ThisGame.ScreenCursor);
}

TEST_F(NamePage, DeleteClearsAndStepsBack) {
  Type("ab");
  ASSERT_EQ(2, ThisGame.ScreenCursor);
  Click('+');
  EXPECT_EQ(1, ThisGame.ScreenCursor) << "first del clears the empty box and steps back";
  EXPECT_EQ("ab", ThisGame.ShowName().substr(0, 2));
  Click('+');
  EXPECT_EQ(0, ThisGame.ScreenCursor);
  EXPECT_EQ("a           ", ThisGame.ShowName()) << "the second clears the typed one";
  Click('+');
  EXPECT_EQ(0, ThisGame.ScreenCursor);
  EXPECT_EQ("Enter Your Name", ThisGame.ShowName()) << "del at 0 clears the first and stays";
  EXPECT_EQ(OV_NameEntry, ThisGame.Overlay);
}

TEST_F(NamePage, CursorArrowsWrapWithinTheBoxes) {
  Click('<');
  // '<' from box 0 wraps to box 11, and '>' wraps back to 0.
  EXPECT_EQ(11, ThisGame.ScreenCursor);
  Click('>');
  EXPECT_EQ(0, ThisGame.ScreenCursor);
  Type("abcdefghijkl");
  EXPECT_EQ(0, ThisGame.ScreenCursor) << "after the twelfth the cursor wraps";
  Click('m');
  EXPECT_EQ("mbcdefghijkl", ThisGame.ShowName());
}

TEST_F(NamePage, FullNameStartsPastTheLastBoxAndTypingThereChangesNothing) {
  int full[12] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  PackName(full);
  std::string name = ThisGame.ShowName();
  ThisGame.KeyboardState = 1;
  Step();
  shell::ReleaseAll();
  Step();
  // A full name opens with the cursor at 12, past the last box, where typing and space change
  // nothing.
  EXPECT_EQ(12, ThisGame.ScreenCursor);
  Type("x(");
  EXPECT_EQ(name, ThisGame.ShowName());
  EXPECT_EQ(12, ThisGame.ScreenCursor);
  Click('+');
  EXPECT_EQ(name, ThisGame.ShowName()) << "del from past the end clears nothing";
  EXPECT_EQ(11, ThisGame.ScreenCursor);
  ThisGame.ScreenCursor = 12;
  Click('<');
  EXPECT_EQ(11, ThisGame.ScreenCursor);
}

// Controls 0 to 3 move up, right, down and left. Two frames with the control held must move the
// cursor only one key.
TEST_F(NamePage, KeyboardCursorMovesOncePerPressAndWraps) {
  struct Case {
    int x, y, control, endX, endY;
  };
  const Case cases[] = {
      {3, 4, 2, 3, 0},   // down from the space bar wraps to the top row
      {3, 0, 0, 3, 4},   // and back up
      {0, 3, 2, 5, 4},   // onto the short row before its start: its last key
      {10, 0, 2, 0, 1},  // past the end of a shorter row: its first key
      {0, 0, 3, 10, 0},  // left wraps within the row
      {10, 0, 1, 0, 0},  // right wraps within the row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " control " +
                 std::to_string(c.control));
    ThisGame.KeyboardX = c.x;
    ThisGame.KeyboardY = c.y;
    Hold(c.control);
    Step();
    Step();
    EXPECT_EQ(c.endX, ThisGame.KeyboardX);
    EXPECT_EQ(c.endY, ThisGame.KeyboardY);
    shell::ReleaseAll();
    Step();
  }
}

TEST_F(NamePage, ConfirmTypesTheCursorKeyAndShortcutsEdit) {
  ThisGame.KeyboardX = 2;  // "e"
  ThisGame.KeyboardY = 1;
  // The confirm control held over three frames types one character.
  Hold(10);
  Step();
  Step();
  Step();
  EXPECT_EQ("e           ", ThisGame.ShowName()) << "one character per press";
  shell::ReleaseAll();
  Step();
  // Control 14 moves the cursor back, 15 moves it forward, and 11 deletes.
  Press(14);
  EXPECT_EQ(0, ThisGame.ScreenCursor);
  Press(15);
  EXPECT_EQ(1, ThisGame.ScreenCursor);
  Press(11);
  EXPECT_EQ(0, ThisGame.ScreenCursor);
  EXPECT_EQ("e           ", ThisGame.ShowName());
  Press(11);
  EXPECT_EQ("Enter Your Name", ThisGame.ShowName());
  EXPECT_EQ(OV_NameEntry, ThisGame.Overlay);
}

TEST_F(NamePage, ReturnFinishesWithoutTyping) {
  ThisGame.KeyboardX = 2;
  ThisGame.KeyboardY = 1;
  Hold(10);  // Return drives the confirm control too
  shell::Key(98, true);
  Step();
  EXPECT_EQ("Enter Your Name", ThisGame.ShowName());
  EXPECT_EQ(OV_None, ThisGame.Overlay);
}

TEST_F(NamePage, LeavingGoesBackWhereThePageWasOpenedFrom) {
  struct Case {
    const char* what;
    int askName;
    int control;  // -1 Escape, -2 Return, -3 the on-screen "enter"
    int overlay, saved;
  };
  const Case cases[] = {
      {"menu, Escape", 1, -1, 0, 1},          {"menu, Return", 1, -2, 0, 1},
      {"menu, enter key", 1, -3, 0, 1},       {"options, Escape", 0, -1, 1, 0},
      {"options, third button", 0, 12, 1, 0}, {"options, fourth button", 0, 13, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's SetUp runs only once per test, so each case restarts the page itself.
    SetUp();
    ThisGame.AskName = c.askName;
    Type("z");
    if (c.control == -1) shell::Key(99, true);
    if (c.control == -2) shell::Key(98, true);
    if (c.control >= 0) Hold(c.control);
    // 30 right of the '*' centre lands on the on-screen enter key.
    if (c.control == -3) shell::Pointer(At('*').x + 30, At('*').y, true);
    Step();
    EXPECT_EQ(c.overlay, ThisGame.Overlay);
    // Only leaving a page opened from the menu (AskName 1) sets SavePending; all cases go back to
    // overlay 0 or 1 with AskName cleared.
    EXPECT_EQ(c.saved, ThisGame.SavePending);
    EXPECT_EQ(0, ThisGame.AskName);
    EXPECT_EQ(0, ThisGame.ScreenCursor);
    EXPECT_EQ(1, ThisGame.KeyboardState);
    EXPECT_EQ("z           ", ThisGame.ShowName());
  }
}

// Return and confirm held as the page opens must neither type nor close it over five frames; only
// a fresh Return after release closes it.
TEST_F(NamePage, EnterHeldWhenThePageOpensDoesNotCloseIt) {
  ThisGame.KeyboardState = 1;
  shell::Key(98, true);
  Hold(10);
  for (int i = 0; i < 5; i++) Step();
  EXPECT_EQ(OV_NameEntry, ThisGame.Overlay);
  EXPECT_EQ("Enter Your Name", ThisGame.ShowName());
  shell::ReleaseAll();
  Step();
  shell::Key(98, true);
  Step();
  EXPECT_EQ(OV_None, ThisGame.Overlay);
}

}  // namespace
