// Which files the sound service plays itself and which get the default sound,
// and the default chime the build writes beside the program.
#include "forms/WavFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "resources/Chime.h"

namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<std::uint8_t>;

// Four 16-bit samples make 8 bytes of data behind a 44-byte header.
TBytes Tone() {
  return EncodeWav({0, 1000, -1000, 500}, 8000);
}

// Changes a 16-bit field of the format chunk (offset from the file's start).
TBytes With16(TBytes B, size_t Offset, std::uint16_t V) {
  // WAV fields are little-endian, so the low byte goes first.
  B[Offset] = static_cast<std::uint8_t>(V);
  B[Offset + 1] = static_cast<std::uint8_t>(V >> 8);
  return B;
}

// A chunk of another kind before the format chunk, as editors write them.
TBytes WithListChunk() {
  // The size field says 3, but chunks are padded to an even length. A reader that forgets the zero
  // byte at the end looks for the format chunk one byte too early.
  TBytes B = Tone();
  const TBytes List = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 12 is just behind "RIFF", the size and "WAVE", where the first chunk begins.
  B.insert(B.begin() + 12, List.begin(), List.end());
  return B;
}

TEST(WavFile, PlayableFilesAreUncompressedWavesWithSamples) {
  const fs::path Dir = fs::temp_directory_path() / ("zorbula-wav-" + std::to_string(::getpid()));
  fs::remove_all(Dir);
  fs::create_directories(Dir / "folder.wav");
  // Opening a FIFO for reading normally blocks until a writer comes, so a check that simply opened
  // it would hang here.
  ASSERT_EQ(mkfifo((Dir / "fifo.wav").c_str(), 0600), 0);
  // Offset 34 holds the bits per sample, 22 the channels.
  TBytes Eight = With16(With16(Tone(), 34, 8), 22, 2);
  TBytes Truncated = Tone();
  // Keeps the header, which still announces 8 bytes of samples.
  Truncated.resize(44);
  struct Case {
    const char* Name;
    std::function<TBytes()> Content;  // null: do not create
    bool Playable;
  };
  // Offset 20 is the format tag, where 3 means float. Writing 0x5641 at offset 8 puts "AV" over
  // "WA", turning "WAVE" into "AVVE".
  const Case Cases[] = {
      {"tone.wav", Tone, true},
      {"eight-bit-stereo.wav", [&] { return Eight; }, true},
      {"list-chunk-first.wav", WithListChunk, true},
      {"missing.wav", nullptr, false},
      {"empty.wav", [] { return TBytes{}; }, false},
      {"folder.wav", nullptr, false},
      {"fifo.wav", nullptr, false},
      {"twenty-four-bit.wav", [] { return With16(Tone(), 34, 24); }, false},
      {"float.wav", [] { return With16(Tone(), 20, 3); }, false},
      {"no-channels.wav", [] { return With16(Tone(), 22, 0); }, false},
      {"samples-announced-but-missing.wav", [&] { return Truncated; }, false},
      {"ogg-named-wav.wav", [] { return TBytes{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0}; },
       false},
      {"riff-but-no-wave.wav", [] { return With16(Tone(), 8, 0x5641); }, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    const fs::path P = Dir / C.Name;
    // Entries without content use what was made above, a folder and a FIFO, or nothing at all.
    if (C.Content) {
      const TBytes B = C.Content();
      std::ofstream(P, std::ios::binary)
          .write(reinterpret_cast<const char*>(B.data()), static_cast<std::streamsize>(B.size()));
    }
    EXPECT_EQ(IsPlayableWav(P.string()), C.Playable);
  }
  fs::remove_all(Dir);
}

TEST(WavFile, TheChimeIsAShortSoundThatStartsAndEndsQuietlyWithoutClipping) {
  const std::vector<std::int16_t> S = MakeChime();
  const double Seconds = static_cast<double>(S.size()) / ChimeSampleRate;
  EXPECT_GT(Seconds, 0.5);
  EXPECT_LT(Seconds, 3.0);
  const auto Peak = [&](size_t From, size_t To) {
    int P = 0;
    // Widened to int before abs, so that -32768 counts as 32768 and fails the clipping check.
    for (size_t I = From; I < To; ++I) P = std::max(P, std::abs(static_cast<int>(S[I])));
    return P;
  };
  const int Whole = Peak(0, S.size());
  EXPECT_GT(Whole, 32767 / 4) << "audible";
  EXPECT_LT(Whole, 32767) << "no clipping";
  // The limits are relative to the loudest sample: a peak of 10000 allows less than 500 at the
  // start and less than 200 at the end.
  EXPECT_LT(Peak(0, 10), Whole / 20) << "no click at the start";
  EXPECT_LT(Peak(S.size() - 10, S.size()), Whole / 50) << "no click at the end";
}

}  // namespace
