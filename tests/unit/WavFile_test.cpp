// How WAVE headers are read (which files the sound library plays as they
// are, which are converted, which get the default sound), how samples become
// 16-bit ones, and the default chime the build writes beside the program.
#include "forms/WavFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "TestFolder.h"
#include "resources/Chime.h"

namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<std::uint8_t>;

// Appends the low 16 bits of V with the low byte first, the order RIFF files use; higher bits are
// dropped. 0xFFFE goes in as FE, FF.
void Put16(TBytes& B, unsigned V) {
  B.push_back(static_cast<std::uint8_t>(V));
  B.push_back(static_cast<std::uint8_t>(V >> 8));
}
// The low half goes first, so the bytes come out least significant first: 0x12345678 becomes 78 56
// 34 12.
void Put32(TBytes& B, std::uint32_t V) {
  Put16(B, V & 0xFFFF);
  Put16(B, V >> 16);
}
// Id must hold at least four characters, as exactly four are copied. The size field counts the
// body alone: a 3-byte body announces 3 but takes up 4, since RIFF chunks start at even offsets
// and the zero fills the gap.
void PutChunk(TBytes& B, const char* Id, const TBytes& Body, bool Pad = true) {
  B.insert(B.end(), Id, Id + 4);
  Put32(B, static_cast<std::uint32_t>(Body.size()));
  B.insert(B.end(), Body.begin(), Body.end());
  if (Pad && Body.size() % 2) B.push_back(0);
}

constexpr unsigned Pcm = 1, Float = 3, Extensible = 0xFFFE;

// A WAVE file, built field by field so that each case changes one.
struct TWav {
  // The defaults give a 52-byte file: 12 bytes of RIFF header, 8 + 16 for the format chunk and 8 +
  // 8 for four 16-bit mono frames. The offsets used in the cases below (12, 16, 44) count on this
  // layout.
  unsigned Tag = Pcm;
  unsigned Channels = 1;
  std::uint32_t Rate = 8000;
  unsigned Bits = 16;
  // For Extensible: the sub-format's tag and container's valid bits.
  unsigned SubTag = Pcm;
  // With 0, Bytes() writes Bits instead, so a case sets this only where sample and container
  // differ, as with 24 in 32.
  unsigned ValidBits = 0;
  bool BadGuid = false;
  // The format chunk: extra bytes after the 16 (18 for cbSize = 0).
  unsigned FmtSize = 0;
  // Anything but 0 makes the block size, and the byte rate worked out from it, disagree with
  // Channels and Bits.
  int BlockAlignDelta = 0;
  std::vector<std::pair<const char*, TBytes>> Before;  // chunks before "data"
  std::size_t Frames = 4;
  std::optional<std::uint32_t> DeclaredData;  // else the real size
  std::uint32_t RiffSize = 0;                 // 0: the real one

  TBytes Bytes() const {
    TBytes Fmt;
    const unsigned Align = Channels * Bits / 8 + BlockAlignDelta;
    Put16(Fmt, Tag);
    Put16(Fmt, Channels);
    Put32(Fmt, Rate);
    Put32(Fmt, Rate * Align);
    Put16(Fmt, Align);
    Put16(Fmt, Bits);
    // The extension brings the chunk to 40 bytes: after its own size field come 22 bytes with the
    // valid bits, the speaker mask and a 16-byte GUID, whose first two bytes are the sub-format's
    // tag.
    if (Tag == Extensible) {
      Put16(Fmt, 22);
      Put16(Fmt, ValidBits ? ValidBits : Bits);
      Put32(Fmt, Channels == 2 ? 3 : 4);
      Put16(Fmt, SubTag);
      const std::uint8_t Tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
      Fmt.insert(Fmt.end(), Tail, Tail + 14);
      // The tag stays readable, so only a reader that compares the rest of the GUID turns this
      // file down.
      if (BadGuid) Fmt.back() ^= 1;
    }
    // This can only lengthen the chunk: 18 adds two zero bytes to the plain 16, which read as
    // cbSize 0, and a size below the present one changes nothing.
    Fmt.resize(std::max<std::size_t>(Fmt.size(), FmtSize ? FmtSize : Fmt.size()));
    TBytes B = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    PutChunk(B, "fmt ", Fmt);
    for (const auto& [Id, Body] : Before) PutChunk(B, Id, Body);
    TBytes Data(Frames * Channels * Bits / 8);
    for (std::size_t I = 0; I < Data.size(); ++I) Data[I] = static_cast<std::uint8_t>(I * 37);
    PutChunk(B, "data", Data);
    // The size field ends where the samples begin, so it is found from the end of the file: 52 - 8
    // - 4 - 0 = 40 by default. The samples stay as they are, which lets the header announce more
    // or fewer than there are.
    if (DeclaredData)
      std::memcpy(&B[B.size() - Data.size() - 4 - Data.size() % 2], &*DeclaredData, 4);
    // The RIFF size leaves out the first eight bytes, the tag and the size itself: 52 - 8 = 44.
    const std::uint32_t Riff = RiffSize ? RiffSize : static_cast<std::uint32_t>(B.size() - 8);
    std::memcpy(&B[4], &Riff, 4);
    return B;
  }
};

// Shortens a copy and never pads it. The sizes in the headers stay, so a cut file announces more
// than it holds.
TBytes Cut(TBytes B, std::size_t Size) {
  B.resize(std::min(B.size(), Size));
  return B;
}

using F = TWavSampleFormat;
// The defaults fit the default TWav: four frames of one 16-bit channel are 8 bytes. With Found
// false the other fields are not compared.
struct TExpect {
  bool Found;
  bool AsIs = false;
  F Format = F::Signed16;
  unsigned Channels = 1;
  std::uint64_t DataBytes = 8;
};
constexpr TExpect None{false};

class WavFiles : public ::testing::Test {
 protected:
  void SetUp() override { Dir = FreshTestFolder("wav"); }
  void TearDown() override { fs::remove_all(Dir); }
  std::string Write(const char* Name, const TBytes& B) {
    const fs::path P = Dir / Name;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned. Opening truncates an older file, which lets all cases share one
    // name.
    std::ofstream(P, std::ios::binary)
        .write(reinterpret_cast<const char*>(B.data()), static_cast<std::streamsize>(B.size()));
    return P.string();
  }
  fs::path Dir;
};

// Being found and being played as it is are separate answers: 16-bit PCM behind an extensible
// header has a readable layout, yet is expected to be converted.
TEST_F(WavFiles, HeadersSayWhereTheSamplesAreAndWhetherTheLibraryReadsThemAsTheyAre) {
  const auto Ext = [](unsigned SubTag, unsigned Bits, unsigned Valid = 0) {
    TWav W;
    W.Tag = Extensible;
    W.SubTag = SubTag;
    W.Bits = Bits;
    W.ValidBits = Valid;
    return W;
  };
  const auto With = [](std::function<void(TWav&)> Change) {
    TWav W;
    Change(W);
    return W.Bytes();
  };
  TBytes ManyChunks = TWav{}.Bytes();
  // The 300 empty chunks go in right behind "WAVE", 2400 bytes ahead of the format chunk, so a
  // reader that gives up after 256 chunks meets neither format nor samples.
  for (int I = 0; I < 300; ++I) {
    const TBytes Junk = {'J', 'U', 'N', 'K', 0, 0, 0, 0};
    ManyChunks.insert(ManyChunks.begin() + 12, Junk.begin(), Junk.end());
  }
  struct Case {
    const char* Name;
    TBytes Content;
    TExpect Expect;
  };
  const Case Cases[] = {
      {"plain 16-bit", TWav{}.Bytes(), {true, true}},
      {"plain 8-bit stereo",
       With([](TWav& W) { W.Bits = 8, W.Channels = 2; }),
       {true, true, F::Unsigned8, 2}},
      {"format chunk of 18 bytes", With([](TWav& W) { W.FmtSize = 18; }), {true, true}},
      {"an even chunk before the samples",
       With([](TWav& W) {
         W.Before = {{"LIST", TBytes(6, 'x')}};
       }),
       {true, true}},
      {"24-bit", With([](TWav& W) { W.Bits = 24; }), {true, false, F::Signed24, 1, 12}},
      {"32-bit", With([](TWav& W) { W.Bits = 32; }), {true, false, F::Signed32, 1, 16}},
      {"32-bit float stereo",
       With([](TWav& W) { W.Tag = Float, W.Bits = 32, W.Channels = 2; }),
       {true, false, F::Float32, 2, 32}},
      {"64-bit float",
       With([](TWav& W) { W.Tag = Float, W.Bits = 64; }),
       {true, false, F::Float64, 1, 32}},
      {"extensible 16-bit PCM", Ext(Pcm, 16).Bytes(), {true, false, F::Signed16}},
      {"extensible 8-bit PCM", Ext(Pcm, 8).Bytes(), {true, false, F::Unsigned8, 1, 4}},
      {"extensible 24 valid bits in 32",
       Ext(Pcm, 32, 24).Bytes(),
       {true, false, F::Signed32, 1, 16}},
      {"extensible float", Ext(Float, 32).Bytes(), {true, false, F::Float32, 1, 16}},
      {"extensible of another sub-format", Ext(2, 16).Bytes(), None},
      {"extensible with a foreign GUID",
       With([](TWav& W) { W.Tag = Extensible, W.BadGuid = true; }), None},
      {"extensible cut to 18 bytes", Cut(Ext(Pcm, 16).Bytes(), 12 + 8 + 18), None},
      // The library skips chunks without their pad byte, and takes none of
      // size 0: such files are rewritten.
      {"an odd chunk before the samples",
       With([](TWav& W) {
         W.Before = {{"LIST", TBytes(3, 'x')}};
       }),
       {true, false}},
      {"an empty chunk before the samples",
       With([](TWav& W) {
         W.Before = {{"JUNK", {}}};
       }),
       {true, false}},
      {"more samples announced than held",
       With([](TWav& W) { W.DeclaredData = 1000; }),
       {true, true}},
      {"a streamed file's unknown sizes",
       With([](TWav& W) { W.DeclaredData = 0xFFFFFFFF, W.RiffSize = 0xFFFFFFFF; }),
       {true, false}},
      {"half a frame at the end",
       With([](TWav& W) { W.DeclaredData = 7, W.Frames = 4; }),
       {true, false, F::Signed16, 1, 6}},
      {"more than 256 chunks", ManyChunks, None},
      {"samples before the format",
       [] {
         // The RIFF size of 20 is true (4 + 8 + 8), so the lack of a format chunk ahead of the
         // samples is all that is wrong.
         TBytes B = {'R', 'I', 'F', 'F', 20, 0, 0, 0, 'W', 'A', 'V', 'E'};
         PutChunk(B, "data", TBytes(8, 1));
         return B;
       }(),
       None},
      {"no samples", With([](TWav& W) { W.Frames = 0; }), None},
      {"samples announced but missing", Cut(TWav{}.Bytes(), 44), None},
      {"cut in the format chunk", Cut(TWav{}.Bytes(), 30), None},
      {"a chunk running past the end",
       Cut(With([](TWav& W) {
             // The LIST body starts at byte 44 and would end at 144, well past the cut at 80.
             W.Before = {{"LIST", TBytes(100, 'x')}};
           }),
           80),
       None},
      {"a format chunk of 4 GiB",
       [] {
         TBytes B = TWav{}.Bytes();
         // Bytes 16 to 19 are the format chunk's size. All ones announce 4 GiB less one byte,
         // where a 32-bit sum of offset and size would wrap round.
         std::memset(&B[16], 0xFF, 4);
         return B;
       }(),
       None},
      {"no channels", With([](TWav& W) { W.Channels = 0; }), None},
      {"nine channels", With([](TWav& W) { W.Channels = 9; }), None},
      {"rate 0", With([](TWav& W) { W.Rate = 0; }), None},
      {"rate beyond the server's", With([](TWav& W) { W.Rate = 1000000; }), None},
      {"12 bits", With([](TWav& W) { W.Bits = 12; }), None},
      {"16-bit float", With([](TWav& W) { W.Tag = Float; }), None},
      {"a block size that does not fit", With([](TWav& W) { W.BlockAlignDelta = 2; }), None},
      {"ADPCM", With([](TWav& W) { W.Tag = 2; }), None},
      {"RIFF but no WAVE",
       [] {
         TBytes B = TWav{}.Bytes();
         B[8] = 'A';
         return B;
       }(),
       None},
      {"Ogg named wav", TBytes{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0}, None},
      {"empty", TBytes{}, None},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const std::optional<TWavLayout> L = ReadWavLayout(Write("case.wav", C.Content));
    // A mismatch ends the whole test here, because the checks below read through L.
    ASSERT_EQ(L.has_value(), C.Expect.Found);
    if (!L) continue;
    EXPECT_EQ(L->PlaysAsIs, C.Expect.AsIs);
    EXPECT_EQ(L->Format, C.Expect.Format);
    EXPECT_EQ(L->Channels, C.Expect.Channels);
    EXPECT_EQ(L->SampleRate, 8000u);
    // Counted in whole frames that the file really holds: 1000 announced bytes come to the 8
    // present, and 7 come to 6, as a frame takes 2.
    EXPECT_EQ(L->DataBytes, C.Expect.DataBytes);
    // The first sample follows the data chunk's header.
    ASSERT_LE(L->DataOffset + L->DataBytes, C.Content.size());
    EXPECT_EQ(std::memcmp(&C.Content[L->DataOffset - 8], "data", 4), 0);
  }
}

TEST_F(WavFiles, OnlyRegularFilesAreRead) {
  fs::create_directories(Dir / "folder.wav");
  // A plain open of a FIFO for reading waits for a writer, and none comes here, so a reader that
  // opened it that way would hang the test.
  ASSERT_EQ(mkfifo((Dir / "fifo.wav").c_str(), 0600), 0);
  for (const char* Name : {"folder.wav", "fifo.wav", "missing.wav"}) {
    SCOPED_TRACE(Name);
    EXPECT_FALSE(ReadWavLayout((Dir / Name).string()));
  }
}

// Writes the lowest Width bytes of each value. Width 3 turns 32-bit integers into 24-bit samples:
// -0x800000 is FF800000 in memory terms and gives 00 00 80.
template <class T>
TBytes LittleEndian(std::initializer_list<T> Values, std::size_t Width = sizeof(T)) {
  TBytes B;
  for (T V : Values) {
    std::uint64_t Bits = 0;
    std::memcpy(&Bits, &V, sizeof V);
    for (std::size_t I = 0; I < Width; ++I) B.push_back(static_cast<std::uint8_t>(Bits >> 8 * I));
  }
  return B;
}

// Each format is scaled to the 16-bit range first. Unsigned 8-bit is centred on 0x80, so 0x81
// gives 256; a float is multiplied by 32768, so -1/3 gives -10922.67, rounded to -10923. NaN
// becomes silence.
TEST(WavSamples, BecomeSixteenBitRoundedToTheNearestAndClipped) {
  const double Inf = std::numeric_limits<double>::infinity();
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* Name;
    F Format;
    TBytes In;
    std::vector<std::int16_t> Out;
  };
  const Case Cases[] = {
      {"8-bit, unsigned", F::Unsigned8, {0x80, 0xFF, 0x00, 0x81}, {0, 32512, -32768, 256}},
      {"16-bit",
       F::Signed16,
       LittleEndian<std::int16_t>({-32768, 32767, 0, -1}),
       {-32768, 32767, 0, -1}},
      // Half a step rounds away from zero, less than half towards it; the
      // largest value rounds up past the 16-bit range and is clipped.
      {"24-bit",
       F::Signed24,
       LittleEndian<std::int32_t>(
           {0x7FFFFF, -0x800000, 0x80, 0x7F, -0x80, -0x7F, 0x1234C0, 0x123456, -0x1234C0}, 3),
       {32767, -32768, 1, 0, -1, 0, 0x1235, 0x1234, -0x1235}},
      {"32-bit",
       F::Signed32,
       LittleEndian<std::int32_t>({0x7FFFFFFF, std::numeric_limits<std::int32_t>::min(), 0x8000,
                                   0x7FFF, -0x8000, 0x12348000}),
       {32767, -32768, 1, 0, -1, 0x1235}},
      {"float",
       F::Float32,
       LittleEndian<float>({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.5f, -3.0f, 1.0f / 65536,
                            -1.0f / 65536, 0.99999f, static_cast<float>(Inf),
                            static_cast<float>(-Inf), static_cast<float>(Nan)}),
       {0, 16384, -16384, 32767, -32768, 32767, -32768, 1, -1, 32767, 32767, -32768, 0}},
      {"double",
       F::Float64,
       LittleEndian<double>({0.25, -1.0 / 3, 2.0, -1e300, Nan}),
       {8192, -10923, 32767, -32768, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    ASSERT_EQ(C.In.size(), C.Out.size() * BytesPerSample(C.Format));
    std::vector<std::int16_t> Out(C.Out.size());
    // The count is in samples, not bytes, and Out must already have room for that many.
    ConvertToSigned16(C.In.data(), C.Out.size(), C.Format, Out.data());
    EXPECT_EQ(Out, C.Out);
  }
}

TEST(WavFile, TheChimeIsAShortSoundThatStartsAndEndsQuietlyWithoutClipping) {
  const std::vector<std::int16_t> S = MakeChime();
  const double Seconds = static_cast<double>(S.size()) / ChimeSampleRate;
  EXPECT_GT(Seconds, 0.5);
  EXPECT_LT(Seconds, 3.0);
  const auto Peak = [&](size_t From, size_t To) {
    int P = 0;
    // Widened to int first, since the absolute value of -32768 does not fit 16 bits.
    for (size_t I = From; I < To; ++I) P = std::max(P, std::abs(static_cast<int>(S[I])));
    return P;
  };
  const int Whole = Peak(0, S.size());
  EXPECT_GT(Whole, 32767 / 4) << "audible";
  EXPECT_LT(Whole, 32767) << "no clipping";
  // The limits follow the chime's own loudness: with a peak of 20000, the first ten samples must
  // stay below 1000 and the last ten below 400.
  EXPECT_LT(Peak(0, 10), Whole / 20) << "no click at the start";
  EXPECT_LT(Peak(S.size() - 10, S.size()), Whole / 50) << "no click at the end";
}

}  // namespace
