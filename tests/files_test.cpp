// The one-file-at-a-time reader and writer: byte encodings, in-place
// overwriting, the bulk buffer, lines and the end-of-file markers.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "VORNSysInternal.h"

using Bytes = std::vector<unsigned char>;

class Files : public ::testing::Test {
 protected:
  // Every file name the game opens is resolved under the home set here, so each test works in its
  // own empty temporary directory.
  void SetUp() override { ts::SetHome(dir.Path()); }
  // ThisGame is shared by all tests, so a test that stops on a failed assertion must not leave its
  // file open for the next one.
  void TearDown() override { ThisGame.CloseFile(); }
  // The full path of a name in the temporary directory, for checking files with helpers that
  // bypass the game.
  std::string Path(const std::string& name) { return dir.File(name); }
  ts::TempDir dir;
};

// ---- Integers and bytes --------------------------------------------------------

struct IntCase {
  // The integer written; bytes holds the exact four bytes it must produce on disk.
  int value;
  Bytes bytes;
};

TEST_F(Files, IntegersAreFourBytesLeastSignificantFirstAndReadBack) {
  // -37171 is written and read back here as an ordinary value, though the short-read test below
  // shows it is also what an incomplete read returns.
  const IntCase cases[] = {
      {1, {0x01, 0x00, 0x00, 0x00}},          {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
      {0x12345678, {0x78, 0x56, 0x34, 0x12}}, {INT_MIN, {0x00, 0x00, 0x00, 0x80}},
      {-37171, {0xCD, 0x6E, 0xFF, 0xFF}},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.value);
    // Each case reopens the same file for writing and overwrites its four bytes, so the file stays
    // four bytes long.
    ASSERT_EQ(ThisGame.WriteFile("int.bin"), 1);
    ThisGame.WriteInt(c.value);
    ThisGame.CloseFile();
    EXPECT_EQ(ts::ReadBytes(Path("int.bin")), c.bytes);
    ASSERT_EQ(ThisGame.ReadFile("int.bin"), 1);
    EXPECT_EQ(ThisGame.ReadInt(), c.value);
    ThisGame.CloseFile();
    // The file is read twice, through ReadInt and through ASys.ReadIntb_Sys, so both readers must
    // agree on byte order.
    ASSERT_EQ(ThisGame.ReadFile("int.bin"), 1);
    EXPECT_EQ(ASys.ReadIntb_Sys(), c.value);
    ThisGame.CloseFile();
  }
}

TEST_F(Files, ShortIntegerReadGivesTheEndMarkerEveryTime) {
  // Six bytes: one whole integer (1) and two leftover bytes, too few for a second.
  ts::WriteBytes(Path("short.bin"), {1, 0, 0, 0, 7, 8});
  ASSERT_EQ(ThisGame.ReadFile("short.bin"), 1);
  EXPECT_EQ(ThisGame.ReadInt(), 1);
  // With only bytes 7 and 8 left the read yields the end marker, and each later read at end of
  // file yields it again.
  EXPECT_EQ(ThisGame.ReadInt(), -37171);
  EXPECT_EQ(ThisGame.ReadInt(), -37171);

  // Reopening restarts at byte 0 without an explicit close, and the second reader behaves the
  // same.
  ASSERT_EQ(ThisGame.ReadFile("short.bin"), 1);
  EXPECT_EQ(ASys.ReadIntb_Sys(), 1);
  EXPECT_EQ(ASys.ReadIntb_Sys(), -37171);
  EXPECT_EQ(ASys.ReadIntb_Sys(), -37171);
}

TEST_F(Files, BytesAreTheLowEightBitsAndReadAsUnsignedThenMinusOne) {
  ASSERT_EQ(ThisGame.WriteFile("b.bin"), 1);
  ThisGame.WriteByte('A');
  // Only the low eight bits go out; on reading, 0xF0 comes back as 240, not as a negative char.
  ThisGame.WriteByte((char)0xF0);
  char raw[3] = {'x', 0, 'y'};
  ThisGame.WriteBytes(raw, 3);
  // A zero count and a null buffer both write nothing, so the file ends up exactly five bytes.
  ThisGame.WriteBytes(raw, 0);
  ThisGame.WriteBytes(nullptr, 5);
  ThisGame.CloseFile();
  EXPECT_EQ(ts::ReadBytes(Path("b.bin")), (Bytes{'A', 0xF0, 'x', 0, 'y'}));

  ASSERT_EQ(ThisGame.ReadFile("b.bin"), 1);
  EXPECT_EQ(ThisGame.ReadByte(), 'A');
  EXPECT_EQ(ThisGame.ReadByte(), 0xF0);
  EXPECT_EQ(ThisGame.ReadByte(), 'x');
  EXPECT_EQ(ThisGame.ReadByte(), 0);
  EXPECT_EQ(ThisGame.ReadByte(), 'y');
  // Past the end ReadByte gives -1, distinct from every byte value 0 to 255, and keeps giving it.
  EXPECT_EQ(ThisGame.ReadByte(), -1);
  EXPECT_EQ(ThisGame.ReadByte(), -1);
}

// ---- Opening -----------------------------------------------------------------------

TEST_F(Files, WritingAnExistingFileOverwritesInPlaceWithoutShortening) {
  ts::WriteBytes(Path("keep.bin"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // Opening for writing does not truncate: bytes 9 to 12 of the old file survive.
  ASSERT_EQ(ThisGame.WriteFile("keep.bin"), 1);
  ThisGame.WriteInt(-1);
  ThisGame.WriteInt(0);
  ThisGame.CloseFile();
  EXPECT_EQ(ts::ReadBytes(Path("keep.bin")),
            (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 9, 10, 11, 12}));
}

TEST_F(Files, SeekPatchesTheMiddleOfAFile) {
  ts::WriteBytes(Path("patch.bin"), Bytes(12, 0xAA));
  ASSERT_EQ(ThisGame.WriteFile("patch.bin"), 1);
  // FileSeek moves to absolute byte 4; the integer then covers bytes 4 to 7 and FilePos advances
  // by four to 8.
  ThisGame.FileSeek(4);
  EXPECT_EQ(ThisGame.FilePos(), 4);
  ThisGame.WriteInt(0x01020304);
  EXPECT_EQ(ThisGame.FilePos(), 8);
  ThisGame.CloseFile();
  EXPECT_EQ(ts::ReadBytes(Path("patch.bin")),
            (Bytes{0xAA, 0xAA, 0xAA, 0xAA, 4, 3, 2, 1, 0xAA, 0xAA, 0xAA, 0xAA}));
}

TEST_F(Files, AWriteAfterAReadOnTheSameFileLandsWhereTheReadStopped) {
  ts::WriteBytes(Path("rw.bin"), Bytes(12, 0));
  // A file opened for writing can also be read: ReadInt moves to 4, so WriteInt(5) lands on bytes
  // 4 to 7 and the next ReadInt reads bytes 8 to 11.
  ASSERT_EQ(ThisGame.WriteFile("rw.bin"), 1);
  EXPECT_EQ(ThisGame.ReadInt(), 0);
  ThisGame.WriteInt(5);
  EXPECT_EQ(ThisGame.ReadInt(), 0);
  ThisGame.CloseFile();
  EXPECT_EQ(ts::ReadBytes(Path("rw.bin")), (Bytes{0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Files, NamesAreTakenInTheBaseDirectory) {
  ASSERT_EQ(ThisGame.WriteFile("new.bin"), 1);
  ThisGame.WriteInt(3);
  ThisGame.CloseFile();
  // A relative name lands in the home set by SetUp; one integer makes four bytes.
  EXPECT_EQ(ts::FileSize(Path("new.bin")), 4);
}

TEST_F(Files, FailedOpensReportOnStandardOutputAndLeaveNothingOpen) {
  ts::StdoutCapture out;
  // The directory does not exist, so the open fails and prints the write-error line.
  EXPECT_EQ(ThisGame.WriteFile("no/such/dir/x.bin"), 0);
  ThisGame.WriteInt(1);  // ignored, must not crash
  EXPECT_EQ(ThisGame.ReadFile("missing.bin"), 0);
  // With nothing open, ReadInt and ReadByte give 0 rather than the end markers an open file gives
  // at its end.
  EXPECT_EQ(ThisGame.ReadInt(), 0);
  EXPECT_EQ(ThisGame.ReadByte(), 0);
  EXPECT_EQ(FileOpen, 0);
  // Each failed open prints exactly one line, in call order.
  EXPECT_EQ(out.Text(), LOG_WriteFileError "\n" LOG_ReadFileError "\n");
}

TEST_F(Files, OpeningAnotherFileClosesAndFlushesTheFirst) {
  int before = ts::OpenDescriptors();
  ASSERT_EQ(ThisGame.WriteFile("one.bin"), 1);
  ThisGame.WriteInt(11);
  // Opening two.bin must flush the pending integer of one.bin before the byte check below.
  ASSERT_EQ(ThisGame.WriteFile("two.bin"), 1);
  EXPECT_EQ(ts::ReadBytes(Path("one.bin")), (Bytes{11, 0, 0, 0}));
  ASSERT_EQ(ThisGame.ReadFile("one.bin"), 1);
  // Only one descriptor beyond the baseline is open, so each open closed the previous file.
  EXPECT_EQ(ts::OpenDescriptors(), before + 1);
  ThisGame.CloseFile();
  ThisGame.CloseFile();  // closing twice is harmless
  EXPECT_EQ(ts::OpenDescriptors(), before);
  EXPECT_EQ(FileOpen, 0);
}

TEST_F(Files, WithNoFileOpenWritesAreIgnoredAndReadsGiveZeroOrEmpty) {
  ThisGame.WriteInt(1);
  ThisGame.WriteString("x");
  EXPECT_EQ(ThisGame.ReadInt(), 0);
  EXPECT_EQ(ASys.ReadIntb_Sys(), 0);
  EXPECT_EQ(ThisGame.ReadByte(), 0);
  EXPECT_EQ(ThisGame.ReadLine(), "");
  int slot = ThisGame.ReadString();
  EXPECT_STREQ(ThisGame.Tempstr[slot], "");
}

// ---- Bulk buffer ------------------------------------------------------------------

TEST_F(Files, BulkBufferHoldsAtMost4998IntegersWrittenAsWriteIntWould) {
  ASSERT_EQ(ThisGame.WriteFile("bulk.bin"), 1);
  // Starts from an empty buffer whatever earlier calls left in it.
  ThisGame.BulkClear();
  // 5000 integers are added but only 4998 are kept: 4998 × 4 = 19992 bytes reach the file and the
  // last two are dropped.
  for (int i = 0; i < 5000; i++) ThisGame.BulkInt(i * 7 - 3);
  ThisGame.BulkWrite();
  ThisGame.BulkWrite();  // the buffer was emptied: writes nothing more
  ThisGame.CloseFile();
  EXPECT_EQ(ts::FileSize(Path("bulk.bin")), 19992);

  ASSERT_EQ(ThisGame.WriteFile("plain.bin"), 1);
  // The same first 4998 values through WriteInt must give byte-identical output.
  for (int i = 0; i < 4998; i++) ThisGame.WriteInt(i * 7 - 3);
  ThisGame.CloseFile();
  EXPECT_EQ(ts::ReadBytes(Path("bulk.bin")), ts::ReadBytes(Path("plain.bin")));
}

TEST_F(Files, BulkWriteWithoutAFileAndBulkClearBothEmptyTheBuffer) {
  ThisGame.BulkInt(1);
  ThisGame.BulkWrite();  // no file: dropped
  // OutBufTo, the fill count, is back to 0 even though nothing was written.
  EXPECT_EQ(OutBufTo, 0);
  ThisGame.BulkInt(2);
  ThisGame.BulkClear();
  ASSERT_EQ(ThisGame.WriteFile("after.bin"), 1);
  // Only 3 reaches the file: 1 was dropped with no file open and 2 was cleared.
  ThisGame.BulkInt(3);
  ThisGame.BulkWrite();
  ThisGame.CloseFile();
  EXPECT_EQ(ts::ReadBytes(Path("after.bin")), (Bytes{3, 0, 0, 0}));
}

TEST_F(Files, BulkWriteGoesToTheCurrentPosition) {
  ts::WriteBytes(Path("pos.bin"), Bytes(8, 0xEE));
  ASSERT_EQ(ThisGame.WriteFile("pos.bin"), 1);
  ThisGame.WriteInt(1);
  // The buffered integer goes where WriteInt left off (byte 4), and the next WriteInt continues at
  // 8, growing the file from 8 to 12 bytes.
  ThisGame.BulkInt(2);
  ThisGame.BulkWrite();
  ThisGame.WriteInt(3);
  ThisGame.CloseFile();
  EXPECT_EQ(ts::ReadBytes(Path("pos.bin")), (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
}

// ---- Lines ---------------------------------------------------------------------------

TEST_F(Files, LinesAreTextAndALineFeedAndReadBackWithoutIt) {
  ASSERT_EQ(ThisGame.WriteFile("lines.txt"), 1);
  // WriteString and WriteLine both append a line feed; an empty WriteLine writes just the line
  // feed.
  ThisGame.WriteString("abc");
  ThisGame.WriteLine("");
  ThisGame.WriteLine("d e");
  ThisGame.CloseFile();
  EXPECT_EQ(ts::ReadBytes(Path("lines.txt")),
            (Bytes{'a', 'b', 'c', '\n', '\n', 'd', ' ', 'e', '\n'}));

  ASSERT_EQ(ThisGame.ReadFile("lines.txt"), 1);
  EXPECT_EQ(ThisGame.ReadLine(), "abc");
  EXPECT_EQ(ThisGame.ReadLine(), "");
  // ReadString reads one line into a Tempstr slot and returns the slot's index.
  int slot = ThisGame.ReadString();
  EXPECT_STREQ(ThisGame.Tempstr[slot], "d e");
  // At end of file ReadLine gives an empty string, the same as an empty line would.
  EXPECT_EQ(ThisGame.ReadLine(), "");  // end of file
  EXPECT_EQ(ThisGame.ReadLine(), "");
}

TEST_F(Files, ALastLineWithoutLineFeedKeepsItsLastCharacter) {
  // The last line lacks a line feed yet must come back as "zw", keeping its final character.
  ts::WriteBytes(Path("tail.txt"), {'x', 'y', '\n', 'z', 'w'});
  ASSERT_EQ(ThisGame.ReadFile("tail.txt"), 1);
  EXPECT_EQ(ThisGame.ReadLine(), "xy");
  EXPECT_EQ(ThisGame.ReadLine(), "zw");
  EXPECT_EQ(ThisGame.ReadLine(), "");
}

TEST_F(Files, ALongLineIsWrittenWholeAndReadBackCutToTheScratchSize) {
  std::string longLine(3000, 'q');
  // The 'r' lies past the 1023-character cut, so the rest of the long line must not come back as a
  // line of its own.
  longLine[1500] = 'r';
  ASSERT_EQ(ThisGame.WriteFile("long.txt"), 1);
  ThisGame.WriteString(longLine);
  ThisGame.WriteString("next");
  ThisGame.CloseFile();
  // 3000 characters plus a line feed, then "next" plus a line feed: 3001 + 5 bytes, nothing cut on
  // writing.
  EXPECT_EQ(ts::FileSize(Path("long.txt")), 3001 + 5);

  ASSERT_EQ(ThisGame.ReadFile("long.txt"), 1);
  // Reading keeps the first 1023 characters and discards the rest of that line up to its line
  // feed.
  EXPECT_EQ(ThisGame.ReadLine(), longLine.substr(0, 1023));
  EXPECT_EQ(ThisGame.ReadLine(), "next");
}

TEST_F(Files, ALineOfExactlyTheScratchSizeDoesNotSwallowTheNextLine) {
  // 1023 characters is the longest line that comes back whole; its line feed must still be
  // consumed so "after" is the next line.
  std::string line(1023, 'k');
  ASSERT_EQ(ThisGame.WriteFile("edge.txt"), 1);
  ThisGame.WriteString(line);
  ThisGame.WriteString("after");
  ThisGame.CloseFile();
  ASSERT_EQ(ThisGame.ReadFile("edge.txt"), 1);
  EXPECT_EQ(ThisGame.ReadLine(), line);
  EXPECT_EQ(ThisGame.ReadLine(), "after");
}
