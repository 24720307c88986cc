// Keyed text scrambling, the positional checksum, the 64-symbol alphabet and
// the run-length packer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport.h"

namespace {

// SetKeyword receives this text. Every expected table entry and scrambled text below depends on it
// and on game number 604.
const char kKeyword[] = "Tw0 R3d C4ts and 4 B1g gR3y D0g 0n 4 M4t.";

// GameNum is set before SetKeyword because the table depends on both. SetNum(605) shows that a
// different number gives a different table.
void UseGameKey() {
  ThisGame.GameNum = 604;
  ThisGame.SetKeyword(kKeyword);
}

}  // namespace

// ---- Table and scrambling ------------------------------------------------------

TEST(Scramble, TableFollowsKeywordPositionAndGameNumber) {
  // Pins the first eight entries of the table and keeps all 64 within 0..91.
  UseGameKey();
  const int expected[8] = {44, 80, 10, 87, 46, 16, 66, 91};
  for (int i = 0; i < 8; i++) EXPECT_EQ(ThisGame.GameScramble[i], expected[i]) << i;
  for (int i = 0; i < 64; i++) {
    EXPECT_GE(ThisGame.GameScramble[i], 0);
    EXPECT_LE(ThisGame.GameScramble[i], 91);
  }
}

TEST(Scramble, KnownTextsScrambleToKnownResults) {
  UseGameKey();
  EXPECT_EQ(ThisGame.ScrambleTxt("Hello, World! 0604"), "t):5f3iC\":. =&.#%F");
  // Past position 63 the table starts over.
  EXPECT_EQ(ThisGame.ScrambleTxt(std::string(70, 'A')).substr(60), "^HiDpdni;K");
  // Empty text scrambles to empty text.
  EXPECT_EQ(ThisGame.ScrambleTxt(""), "");
}

// Scrambling works one position at a time: changing the fifth character changes only the fifth
// output character.
TEST(Scramble, OneChangedCharacterChangesOnlyItsPosition) {
  UseGameKey();
  std::string a = ThisGame.ScrambleTxt("ABCDEFGHIJ");
  std::string b = ThisGame.ScrambleTxt("ABCDxFGHIJ");
  ASSERT_EQ(a.size(), 10u);
  for (size_t i = 0; i < a.size(); i++) {
    if (i == 4)
      EXPECT_NE(a[i], b[i]);
    else
      EXPECT_EQ(a[i], b[i]) << i;
  }
}

TEST(Scramble, OutputStaysInThePrintableRangeAndOddCharactersCountAsSpaces) {
  UseGameKey();
  // Control bytes, DEL, high bytes and the three characters '|', '}' and '~' all scramble as a
  // space would. The output stays within 32..123.
  std::string odd = "\x01\x7f\xff|}~";
  std::string spaces(odd.size(), ' ');
  EXPECT_EQ(ThisGame.ScrambleTxt(odd), ThisGame.ScrambleTxt(spaces));
  for (char c : ThisGame.ScrambleTxt(std::string(200, 'z'))) {
    EXPECT_GE(c, 32);
    EXPECT_LE(c, 123);
  }
}

// An empty keyword leaves the table as it was, here all zero. A zero table passes ordinary
// characters through but still turns control bytes into spaces: "ab\x01 c" gives "ab  c".
// SetNum(0) keeps the table, while any other number rebuilds it.
TEST(Scramble, WithoutKeywordOrGameNumberTheTableIsKept) {
  memset(ThisGame.GameScramble, 0, sizeof(ThisGame.GameScramble));  // no table yet
  ThisGame.GameNum = 604;
  ThisGame.SetKeyword("");
  for (int i = 0; i < 64; i++) ASSERT_EQ(ThisGame.GameScramble[i], 0);
  EXPECT_EQ(ThisGame.ScrambleTxt("ab\x01 c"), "ab  c");

  UseGameKey();
  signed char before[64];
  memcpy(before, ThisGame.GameScramble, 64);
  ThisGame.SetNum(0);
  EXPECT_EQ(memcmp(before, ThisGame.GameScramble, 64), 0);
  ThisGame.SetNum(605);
  EXPECT_NE(memcmp(before, ThisGame.GameScramble, 64), 0);
}

// Title and keyword are each kept to 1023 characters, and a short title reads back unchanged.
TEST(Scramble, TitleAndKeywordAreCutTo1023Characters) {
  ThisGame.SetTitle(std::string(2000, 't'));
  EXPECT_EQ(ThisGame.GetTitle(), std::string(1023, 't'));
  ThisGame.SetKeyword(std::string(1500, 'k'));
  EXPECT_EQ(strlen(ThisGame.GameKey), 1023u);
  ThisGame.SetTitle("Classic Thornhop");
  EXPECT_EQ(ThisGame.GetTitle(), "Classic Thornhop");
}

TEST(Scramble, UnscrambleAlwaysGivesItsFixedText) {
  EXPECT_EQ(ThisGame.UnscrambleTxt("anything"), "I haven't coded this bit yet!");
  EXPECT_EQ(ThisGame.UnscrambleTxt(""), "I haven't coded this bit yet!");
}

// ---- Checksum ------------------------------------------------------------------------

TEST(Checksum, UnsignedPositionalSumsMatchKnownValues) {
  // The cases pin the positional sum for given seeds. High bytes count as negative, a negative
  // seed wraps as unsigned, and empty text gives 0 for any seed.
  struct Case {
    const char* text;
    int seed;
    int expected;
  };
  const Case cases[] = {
      {"Classic Thornhop", 604, 2939},
      {"abc", 0, 3530},
      {"\xff\x80z", 604, 2316},  // high bytes count as negative
      {"x", -5, 720},            // the seed wraps as an unsigned number
      {"", 604, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ThisGame.Checksum(c.text, c.seed), c.expected) << c.text;
}

// The one-argument form equals the two-argument form with GameNum as the seed.
TEST(Checksum, TheShortFormUsesTheGameNumber) {
  ThisGame.GameNum = 604;
  EXPECT_EQ(ThisGame.Checksum("Classic Thornhop"), 2939);
  ThisGame.GameNum = 7;
  EXPECT_EQ(ThisGame.Checksum("abc"), ThisGame.Checksum("abc", 7));
}

// ---- Alphabet ------------------------------------------------------------------------

TEST(Alphabet, SymbolsRunUnderscoreHyphenDigitsCapitalsSmallLetters) {
  // Char64 and Int64 are inverse over 0..63. Values outside that range wrap modulo 64: -1 gives
  // 'z', and both 64 and -64 give '_'. The b form writes value 0 as a space instead of '_'.
  const std::string alphabet = "_-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (int v = 0; v < 64; v++) {
    EXPECT_EQ(ThisGame.Char64(v), alphabet[v]) << v;
    EXPECT_EQ(ThisGame.Int64(alphabet[v]), v) << v;
    EXPECT_EQ(ThisGame.Int64b(ThisGame.Char64b(v)), v) << v;
  }
  EXPECT_EQ(ThisGame.Char64(-1), 'z');
  EXPECT_EQ(ThisGame.Char64(64), '_');
  EXPECT_EQ(ThisGame.Char64(-64), '_');
  EXPECT_EQ(ThisGame.Char64b(0), ' ');
  EXPECT_EQ(ThisGame.Char64b(1), '-');
}

// Int64b reads blanks, control bytes and high bytes as 0, so stray characters never raise a value.
TEST(Alphabet, BlankControlAndHighCharactersReadAsZeroInTheSpaceForm) {
  EXPECT_EQ(ThisGame.Int64b(' '), 0);
  EXPECT_EQ(ThisGame.Int64b('\n'), 0);
  EXPECT_EQ(ThisGame.Int64b((char)0xC3), 0);
  EXPECT_EQ(ThisGame.Int64('_'), 0);
  EXPECT_EQ(ThisGame.Int64('-'), 1);
}

// Four symbols give 24 bits, least significant first. 64 is 1·64¹, so it writes "_-__", and
// 16777215 = 64⁴-1 writes "zzzz".
TEST(Alphabet, FourSymbolIntegersRoundTripLeastSignificantFirst) {
  EXPECT_EQ(ThisGame.Char64x4(0), "____");
  EXPECT_EQ(ThisGame.Char64x4(1), "-___");
  EXPECT_EQ(ThisGame.Char64x4(64), "_-__");
  EXPECT_EQ(ThisGame.Char64x4(16777215), "zzzz");
  const long values[] = {0, 1, 63, 64, 4095, 123456, 9999999, 16777215};
  for (long v : values) EXPECT_EQ(ThisGame.Int64x4(ThisGame.Char64x4(v).c_str()), v) << v;
}

// Missing symbols count as zero, so "_-" still reads as 64, and a null pointer reads as 0.
TEST(Alphabet, AShortFourSymbolTextIsNeverReadPastItsEnd) {
  EXPECT_EQ(ThisGame.Int64x4("-"), 1);
  EXPECT_EQ(ThisGame.Int64x4("_-"), 64);
  EXPECT_EQ(ThisGame.Int64x4(""), 0);
  EXPECT_EQ(ThisGame.Int64x4(nullptr), 0);
}

// ---- Run-length packing -------------------------------------------------------

TEST(Krunch, PacksRunsAsCountLetterAndCharacter) {
  // Each run is written as a count letter and then the character: 'A'..'Z' stand for 1..26 and
  // 'a'..'z' for 27..52. Longer runs split, so 60 = 52 + 8 gives "zq" then "Hq".
  struct Case {
    std::string plain, packed;
  };
  const Case cases[] = {
      {"aaab", "CaAb"},
      {"a", "Aa"},
      {std::string(26, 'x'), "Zx"},
      {std::string(27, 'x'), "ax"},
      {std::string(52, 'x'), "zx"},
      {std::string(53, 'x'), "zxAx"},
      {std::string(60, 'q'), "zqHq"},
      {"  ", "B "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ThisGame.JNKrunch(c.plain), c.packed) << c.plain;
    EXPECT_EQ(ThisGame.JuNKrunch(c.packed), c.plain) << c.packed;
  }
}

// A space follows each tenth pair. Unpacking skips spaces, so the text still reads back exactly.
TEST(Krunch, ASpaceFollowsEveryTenthPairAndIsSkippedWhenUnpacking) {
  std::string plain = "abcdefghijklmnopqrstuv";  // 22 runs of one
  std::string packed = ThisGame.JNKrunch(plain);
  EXPECT_EQ(packed, "AaAbAcAdAeAfAgAhAiAj AkAlAmAnAoApAqArAsAt AuAv");
  EXPECT_EQ(ThisGame.JuNKrunch(packed), plain);
}

// A count letter with no character after it gives nothing: "CaB" unpacks to "aaa". Leading spaces
// are skipped, and the lone trailing '1' adds nothing.
TEST(Krunch, EmptyTextsAndADanglingCountLetter) {
  EXPECT_EQ(ThisGame.JNKrunch(""), "");
  EXPECT_EQ(ThisGame.JuNKrunch(""), "");
  EXPECT_EQ(ThisGame.JuNKrunch("CaB"), "aaa");
  EXPECT_EQ(ThisGame.JuNKrunch("  Ba 1"), "aa");
}
