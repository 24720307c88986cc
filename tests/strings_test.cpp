/*
 * Tests the text and number helpers: the ring of temporary strings, log numbering, hex and binary,
 * decimal reading, ordinal suffixes, cutting, trimming and padding text, key/value halves, field
 * splitting, packing six letters into 30 bits, and date texts. time() is defined here so a test
 * can pin the clock and move it on by a fixed step at every reading. This makes dates exact and
 * shows whether a text is built from one reading or several. PinnedClock sets the time zone to UTC
 * and unpins the clock after each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "TestSupport.h"

// ---- A clock the date helpers can be pinned to ----------------------------------
// While FakeNow is set, time() reads it and then moves it on by FakeStep
// seconds, so a test can show what a text does when the clock turns over
// between two readings.
namespace {
// A negative value means the clock is not pinned, and time() reads the real clock.
long long FakeNow = -1;
// Seconds added to FakeNow after each reading while pinned.
long long FakeStep = 0;
}  // namespace

// When pinned, returns FakeNow and then advances it by FakeStep, so each further reading sees a
// later second. Otherwise it reads CLOCK_REALTIME. In both cases the value is also written through
// out when out is not null.
time_t time(time_t* out) noexcept {
  time_t now;
  if (FakeNow >= 0) {
    now = (time_t)FakeNow;
    FakeNow += FakeStep;
  } else {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    now = ts.tv_sec;
  }
  if (out) *out = now;
  return now;
}

namespace {
class PinnedClock : public ::testing::Test {
 protected:
  void SetUp() override {
    // Local time equals UTC here, so a pinned second maps to fixed calendar fields on any machine.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  // Unpins so later tests get the real clock.
  void TearDown() override { FakeNow = -1; }
  void Pin(long long t, long long step) {
    FakeNow = t;
    FakeStep = step;
  }
};

// One second after this reading, the day, month and year all change together.
const long long NewYearsEveLastSecond = 1735689599;  // 2024-12-31 23:59:59 UTC
// Every field here has one digit, so the texts must show their zero padding.
const long long EarlyMorning = 1741064767;           // 2025-03-04 05:06:07 UTC
}  // namespace

// ---- Temporary strings ----------------------------------------------------------------

TEST(TempStrings, RingKeepsTheLastThirtyTexts) {
  // fstr formats into a ring of 30 buffers. Thirty texts live together, and the 31st call reuses
  // the first buffer and overwrites its text.
  char* p[31];
  for (int i = 0; i < 30; i++) p[i] = ThisGame.fstr("text %d", i);
  for (int i = 0; i < 30; i++) EXPECT_EQ("text " + std::to_string(i), std::string(p[i]));
  p[30] = ThisGame.fstr("newest");
  EXPECT_EQ(p[0], p[30]) << "the 31st call reuses the oldest buffer";
  EXPECT_STREQ("newest", p[0]);
  for (int i = 1; i < 30; i++) EXPECT_EQ("text " + std::to_string(i), std::string(p[i]));
}

TEST(TempStrings, TstrLeavesTheTextInTheCurrentBuffer) {
  // tstr formats into the ring slot chosen by TempstrUse. The next fstr returns that same slot, so
  // tstr's text lasts only until the next fstr.
  ThisGame.tstr("%03d-%s", 7, "seven");
  EXPECT_STREQ("007-seven", ThisGame.Tempstr[TempstrUse]);
  char* next = ThisGame.fstr("after");
  EXPECT_EQ(ThisGame.Tempstr[TempstrUse], next);
}

TEST(TempStrings, LongTextIsCutAtTheBufferEnd) {
  std::string big(20000, 'q');
  char* p = ThisGame.fstr("%s", big.c_str());
  // Each ring buffer holds at most 16383 characters, and longer output is cut.
  EXPECT_EQ(16383u, strlen(p));
}

// ---- Log --------------------------------------------------------------------------------

TEST(Log, LinesAreNumberedFromOne) {
  // All four log calls return 1 and share one line counter. Each number is right-aligned in eight
  // columns before "> ".
  ts::StdoutCapture out;
  EXPECT_EQ(1, ThisGame.Debuglog("first"));
  EXPECT_EQ(1, ThisGame.DebugLog("second"));
  EXPECT_EQ(1, ThisGame.Debug("third"));
  EXPECT_EQ(1, ThisGame.Print("fourth"));
  EXPECT_EQ(
      "       1> first\n"
      "       2> second\n"
      "       3> third\n"
      "       4> fourth\n",
      out.Text());
}

// ---- Numbers ----------------------------------------------------------------------------

TEST(Numbers, HexIsCapitalDigitsOfTheUnsignedForm) {
  // Hex writes the 32-bit unsigned form in capitals. HexToInt accepts lower case, gives 0 for text
  // with no hex digits, and round-trips every int, INT_MIN included.
  EXPECT_EQ("0", ThisGame.Hex(0));
  EXPECT_EQ("FF", ThisGame.Hex(255));
  EXPECT_EQ("FFFFFFFF", ThisGame.Hex(-1));
  EXPECT_EQ("80000000", ThisGame.Hex(INT_MIN));
  EXPECT_EQ(255, ThisGame.HexToInt("ff"));
  EXPECT_EQ(0x1A2B, ThisGame.HexToInt("1A2B"));
  EXPECT_EQ(0, ThisGame.HexToInt("zz"));
  for (int v : {0, 1, 4660, -1, -123456, INT_MAX, INT_MIN})
    EXPECT_EQ(v, ThisGame.HexToInt(ThisGame.Hex(v))) << v;
}

TEST(Numbers, BinWritesBinaryDigitsThatReadBack) {
  EXPECT_EQ("0", ThisGame.Bin(0));
  EXPECT_EQ("101", ThisGame.Bin(5));
  EXPECT_EQ("11111111111111111111111111111111", ThisGame.Bin(-1));
  EXPECT_EQ(5, ThisGame.BinToInt("101"));
  // Reading stops at the first character that is not a binary digit, so "102" reads as "10", which
  // is 2.
  EXPECT_EQ(2, ThisGame.BinToInt("102"));
  for (int v : {0, 1, 6, 1023, -7, INT_MAX, INT_MIN})
    EXPECT_EQ(v, ThisGame.BinToInt(ThisGame.Bin(v))) << v;
}

struct IntCase {
  const char* text;
  int value;
};

// Lets gtest print the case's text when a check fails.
void PrintTo(const IntCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class DecimalText : public ::testing::TestWithParam<IntCase> {};

// StrToInt and ToInt must agree. They skip leading blanks, take an optional sign, and stop at the
// first non-digit. VORN_MISSING reads as 0, and values out of range clamp to INT_MAX or INT_MIN.
TEST_P(DecimalText, ReadsLikeAtoi) {
  EXPECT_EQ(GetParam().value, ThisGame.StrToInt(GetParam().text)) << GetParam().text;
  EXPECT_EQ(GetParam().value, ThisGame.ToInt(GetParam().text)) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalText,
                         ::testing::Values(IntCase{"42", 42}, IntCase{"  -42abc", -42},
                                           IntCase{"+7", 7}, IntCase{" 12 34", 12},
                                           IntCase{"abc", 0}, IntCase{"", 0},
                                           IntCase{VORN_MISSING, 0}, IntCase{"2147483647", INT_MAX},
                                           IntCase{"99999999999", INT_MAX},
                                           IntCase{"-99999999999", INT_MIN}));

// Most numbers take the suffix of their last digit. The numbers 11, 12 and 13 themselves take
// "th".
TEST(Numbers, OrdinalSuffixes) {
  const struct {
    int n;
    const char* text;
  } cases[] = {{0, "0th"},   {1, "1st"},     {2, "2nd"},     {3, "3rd"},   {4, "4th"},
               {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"}, {22, "22nd"},
               {23, "23rd"}, {101, "101st"}, {111, "111st"}, {-1, "-1th"}};
  for (const auto& c : cases) EXPECT_EQ(c.text, ThisGame.nth(c.n)) << c.n;
}

// ---- Cutting text -------------------------------------------------------------------------

TEST(CutText, LeftRightMid) {
  // Counts beyond the length give the whole text, and zero or negative counts give "". Mid counts
  // from a zero-based start: Mid("abcdef", 2, 2) is "cd". A negative start reads from position 0,
  // and a start at or past the end gives "".
  EXPECT_EQ("abc", ThisGame.Left("abc", 5));
  EXPECT_EQ("ab", ThisGame.Left("abc", 2));
  EXPECT_EQ("", ThisGame.Left("abc", 0));
  EXPECT_EQ("", ThisGame.Left("abc", -3));
  EXPECT_EQ("bc", ThisGame.Right("abc", 2));
  EXPECT_EQ("abc", ThisGame.Right("abc", 9));
  EXPECT_EQ("", ThisGame.Right("abc", 0));
  EXPECT_EQ("", ThisGame.Right("abc", -1));
  EXPECT_EQ("cd", ThisGame.Mid("abcdef", 2, 2));
  EXPECT_EQ("ef", ThisGame.Mid("abcdef", 4, 10));
  EXPECT_EQ("", ThisGame.Mid("abcdef", 6, 2));
  EXPECT_EQ("", ThisGame.Mid("abcdef", 60, 2));
  EXPECT_EQ("", ThisGame.Mid("abcdef", 1, -2));
  EXPECT_EQ("ab", ThisGame.Mid("abcdef", -4, 2));
}

// Trim cuts from both ends every byte at or below a space and every byte above 0x7F. Bytes inside
// the text stay, and 0x7F itself is kept.
TEST(CutText, TrimCutsBlanksControlsAndHighBytes) {
  EXPECT_EQ("", ThisGame.Trim("     "));
  EXPECT_EQ("", ThisGame.Trim(""));
  EXPECT_EQ("a b", ThisGame.Trim("  a b \t\r\n"));
  EXPECT_EQ("abc", ThisGame.Trim("\xC3\xA9"
                                 "abc\xC3\xA9"));
  EXPECT_EQ("a\xC3\xA9z", ThisGame.Trim(" a\xC3\xA9z "));
  EXPECT_EQ("x", ThisGame.Trim(std::string("\0x\0", 3)));
  EXPECT_EQ("\x7F", ThisGame.Trim("\x7F"));
}

TEST(CutText, StripRemovesSpacesOnly) {
  // Every space goes, wherever it is, but tabs stay.
  EXPECT_EQ("ab\tc", ThisGame.Strip(" a b\tc "));
  EXPECT_EQ("", ThisGame.Strip("   "));
}

// Text, width and fill character, with the expected LeftPad and RightPad results.
struct PadCase {
  std::string text;
  unsigned width;
  char fill;
  std::string left, right;
};

void PrintTo(const PadCase& c, std::ostream* os) {
  *os << c.text.size() << " chars to " << c.width;
}

class Pads : public ::testing::TestWithParam<PadCase> {};

// LeftPad keeps the text on the left and fills to its right, and RightPad does the opposite. When
// the text is wider than the field, LeftPad keeps its start and RightPad its end: "abcdef" at
// width 3 gives "abc" and "def".
TEST_P(Pads, FixedWidthFields) {
  const PadCase& c = GetParam();
  EXPECT_EQ(c.left, ThisGame.LeftPad(c.text, c.width, c.fill));
  EXPECT_EQ(c.right, ThisGame.RightPad(c.text, c.width, c.fill));
}

INSTANTIATE_TEST_SUITE_P(Fields, Pads,
                         ::testing::Values(PadCase{"abc", 6, '.', "abc...", "...abc"},
                                           PadCase{"abcdef", 3, '.', "abc", "def"},
                                           PadCase{"abc", 3, '.', "abc", "abc"},
                                           PadCase{"abc", 0, '.', "", ""},
                                           PadCase{"", 4, '0', "0000", "0000"},
                                           // The text and its fill never pass 1023 bytes together.
                                           PadCase{std::string(1000, 'x'), 50, '.',
                                                   std::string(23, 'x'), std::string(23, 'x')},
                                           PadCase{"abc", 5000, ' ', "abc" + std::string(1017, ' '),
                                                   std::string(1017, ' ') + "abc"},
                                           PadCase{std::string(1023, 'x'), 5, '.', "", ""},
                                           PadCase{std::string(3000, 'x'), 5, '.', "", ""}));

// Splits at the first '=' only, so "a=b=c" has the right half "b=c". An empty side gives "", and
// text with no '=' gives VORN_MISSING for both halves.
TEST(KeyValue, HalvesAroundTheFirstEquals) {
  EXPECT_EQ("name", ThisGame.iniLeft("name=value"));
  EXPECT_EQ("value", ThisGame.iniRight("name=value"));
  EXPECT_EQ("a", ThisGame.iniLeft("a=b=c"));
  EXPECT_EQ("b=c", ThisGame.iniRight("a=b=c"));
  EXPECT_EQ("", ThisGame.iniLeft("=v"));
  EXPECT_EQ("", ThisGame.iniRight("k="));
  EXPECT_EQ(VORN_MISSING, ThisGame.iniLeft("novalue"));
  EXPECT_EQ(VORN_MISSING, ThisGame.iniRight("novalue"));
  EXPECT_EQ(VORN_MISSING, ThisGame.iniRight(""));
}

struct SplitCase {
  std::string text;
  int field;
  std::string want;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.text << " field " << c.field; }

class Fields : public ::testing::TestWithParam<SplitCase> {};

// Fields are numbered from 1. Field 0, negative fields, fields past the end and empty text give
// VORN_MISSING. Two adjacent separators give an empty field.
TEST_P(Fields, SplitOnBrace) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(c.want, ThisGame.Split(c.text, '{', c.field)) << c.text << " field " << c.field;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Fields,
    ::testing::Values(SplitCase{"a{b{c", 1, "a"}, SplitCase{"a{b{c", 2, "b"},
                      SplitCase{"a{b{c", 3, "c"}, SplitCase{"a{b{c", 4, VORN_MISSING},
                      SplitCase{"a{b{c", 0, VORN_MISSING}, SplitCase{"a{b{c", -1, VORN_MISSING},
                      SplitCase{"a{{c", 2, ""}, SplitCase{"{a", 1, ""}, SplitCase{"{a", 2, "a"},
                      // A separator that ends the text stays on the last field.
                      SplitCase{"a{b{", 2, "b{"}, SplitCase{"a{b{", 3, VORN_MISSING},
                      SplitCase{"{", 1, "{"}, SplitCase{"{", 2, VORN_MISSING},
                      SplitCase{"abc", 1, "abc"}, SplitCase{"abc", 2, VORN_MISSING},
                      SplitCase{"", 1, VORN_MISSING}, SplitCase{"OnlineScores{AB{12", 3, "12"}));

// The count is the number of separators plus one, so empty text and text without the separator
// count as one field.
TEST(FieldsCount, OneMoreThanTheSeparators) {
  EXPECT_EQ(1, ThisGame.SplitCount("", '|'));
  EXPECT_EQ(1, ThisGame.SplitCount("abc", '|'));
  EXPECT_EQ(3, ThisGame.SplitCount("a|b|c", '|'));
  EXPECT_EQ(3, ThisGame.SplitCount("a||", '|'));
  EXPECT_EQ(1, ThisGame.SplitCount("a,b", '|'));
}

// ---- Six letters in 30 bits --------------------------------------------------------------

TEST(SixLetters, PacksLettersFirstHighest) {
  // Each letter takes five bits, with the first letter in bits 25..29. 'A' is 1 and 'b' is 2, and
  // the digit adds nothing. (2^30-1)/31 is 1 in each of the six groups, so "ZZZZZZ" is 26 times
  // that.
  EXPECT_EQ((1L << 25) | (2L << 20), ThisGame.SixDigitString(std::string("Ab1")));
  EXPECT_EQ("AB    ", ThisGame.SixDigitString((1L << 25) | (2L << 20)));
  EXPECT_EQ(0, ThisGame.SixDigitString(std::string("")));
  EXPECT_EQ(26, ThisGame.SixDigitString(std::string("     z")));
  EXPECT_EQ(26L * ((1L << 30) - 1) / 31, ThisGame.SixDigitString(std::string("ZZZZZZ")));
  // Only six letters fit; the rest is ignored.
  EXPECT_EQ(ThisGame.SixDigitString(std::string("ABCDEF")),
            ThisGame.SixDigitString(std::string("abcdefGHI")));
  // Characters just outside the letters count as nothing.
  EXPECT_EQ(0, ThisGame.SixDigitString(std::string("@[`{\xC1\xE1")));
}

TEST(SixLetters, UnpacksToCapitalsAndSpaces) {
  EXPECT_EQ("THORNS", ThisGame.SixDigitString(ThisGame.SixDigitString(std::string("thorns"))));
  // Groups 1..26 unpack to capitals, and 0 or any non-letter gives a space, so "A-Z" comes back as
  // "A Z   ". The two- and three-argument forms join the six-character groups in order.
  EXPECT_EQ("A Z   ", ThisGame.SixDigitString(ThisGame.SixDigitString(std::string("A-Z"))));
  EXPECT_EQ("      ", ThisGame.SixDigitString(0L));
  // Groups of 27..31 are not letters.
  EXPECT_EQ("      ", ThisGame.SixDigitString((long)((1L << 30) - 1)));
  long a = ThisGame.SixDigitString(std::string("ABCDEF"));
  long b = ThisGame.SixDigitString(std::string("GHIJKL"));
  long c = ThisGame.SixDigitString(std::string("MN"));
  EXPECT_EQ("ABCDEFGHIJKL", ThisGame.SixDigitString(a, b));
  EXPECT_EQ("ABCDEFGHIJKLMN    ", ThisGame.SixDigitString(a, b, c));
}

// ---- Dates ----------------------------------------------------------------------------------

TEST_F(PinnedClock, ReadersGiveTheLocalDateAndTime) {
  // Each reader gives a local field of the pinned second, and with TZ set to UTC these are its UTC
  // fields.
  Pin(EarlyMorning, 0);
  EXPECT_EQ(4, ThisGame.Date_Day());
  EXPECT_EQ(3, ThisGame.Date_Month());
  EXPECT_EQ(2025, ThisGame.Date_Year());
  EXPECT_EQ(5, ThisGame.Time_Hour());
  EXPECT_EQ(6, ThisGame.Time_Minute());
  EXPECT_EQ(7, ThisGame.Time_Second());
}

// The slash form is day/month/year and every part is zero-padded. The file form replaces the
// separators with '-' and '_', and the b form puts the year first.
TEST_F(PinnedClock, TextsPadTheirParts) {
  Pin(EarlyMorning, 0);
  EXPECT_EQ("04/03/2025", ThisGame.Date_str());
  EXPECT_EQ("05:06:07", ThisGame.Time_str());
  EXPECT_EQ("04/03/2025 05:06:07", ThisGame.DateTime_str());
  EXPECT_EQ("04-03-2025_05-06-07", ThisGame.DateTime_file());
  EXPECT_EQ("2025-03-04_05-06-07", ThisGame.DateTime_fileb());
}

// With the clock moving on a second at every reading, a text built from
// several readings would mix the old year's day with the new year's month.
TEST_F(PinnedClock, EachTextNamesOneMoment) {
  // Pin is repeated before each text because every reading moves the clock on. A text passes only
  // if it reads the clock once, since a second reading would already see the next year.
  Pin(NewYearsEveLastSecond, 1);
  EXPECT_EQ("31/12/2024", ThisGame.Date_str());
  Pin(NewYearsEveLastSecond, 1);
  EXPECT_EQ("23:59:59", ThisGame.Time_str());
  Pin(NewYearsEveLastSecond, 1);
  EXPECT_EQ("31/12/2024 23:59:59", ThisGame.DateTime_str());
  Pin(NewYearsEveLastSecond, 1);
  EXPECT_EQ("31-12-2024_23-59-59", ThisGame.DateTime_file());
  Pin(NewYearsEveLastSecond, 1);
  EXPECT_EQ("2024-12-31_23-59-59", ThisGame.DateTime_fileb());
}

TEST_F(PinnedClock, RealClockGivesThePresent) {
  // Unpinned, time() reads the real clock, so the year must match gmtime of a fresh reading under
  // TZ set to UTC.
  time_t now = time(nullptr);
  struct tm parts;
  gmtime_r(&now, &parts);
  EXPECT_EQ(parts.tm_year + 1900, ThisGame.Date_Year());
  EXPECT_GE(ThisGame.Date_Year(), 2024);
}
