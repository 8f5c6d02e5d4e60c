// Which file the sound library is handed for a WAV file: the file itself,
// or a 16-bit copy made once and remade when the file changes.
#include "platform/os/SoundFileCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "TestFolder.h"
#include "forms/WavFile.h"

namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<std::uint8_t>;

// A WAVE file of Samples (each Width bytes, little-endian) in a plain PCM,
// float or extensible format chunk.
TBytes Wav(unsigned Tag, unsigned Channels, unsigned Bits, const TBytes& Samples) {
  // The header is first built for 16-bit PCM, then the fields that depend on the real sample
  // format are patched in place. Two channels of 24 bits give an Align of 6 and a ByteRate of
  // 288000.
  TBytes H = WavHeader(Channels, 48000, 16, static_cast<std::uint32_t>(Samples.size()));
  const unsigned Align = Channels * Bits / 8;
  H[20] = static_cast<std::uint8_t>(Tag);
  H[21] = static_cast<std::uint8_t>(Tag >> 8);
  const std::uint32_t ByteRate = 48000 * Align;
  std::memcpy(&H[28], &ByteRate, 4);
  H[32] = static_cast<std::uint8_t>(Align);
  H[34] = static_cast<std::uint8_t>(Bits);
  if (Tag == 0xFFFE) {
    const std::uint8_t Ext[24] = {22,   0,    static_cast<std::uint8_t>(Bits),
                                  0,    4,    0,
                                  0,    0,    1,
                                  0,    0,    0,
                                  0,    0,    0x10,
                                  0,    0x80, 0,
                                  0,    0xAA, 0,
                                  0x38, 0x9B, 0x71};
    // The format chunk grows from 16 to 40 bytes. The 24 extra bytes go in at offset 36, right
    // behind the plain fields, and push the data chunk's header down to offset 60.
    H[16] = 40;
    H.insert(H.begin() + 36, Ext, Ext + 24);
  }
  // Computed after the insertion, so that the size also covers a longer format chunk. The 8 bytes
  // left out are the RIFF tag and this size field itself.
  const auto Riff = static_cast<std::uint32_t>(H.size() - 8 + Samples.size());
  std::memcpy(&H[4], &Riff, 4);
  H.insert(H.end(), Samples.begin(), Samples.end());
  return H;
}

// Packs each value as three bytes, lowest first: 0x123456 becomes 56 34 12. The top byte is
// dropped, so values must fit in 24 bits.
TBytes Bytes24(std::initializer_list<std::int32_t> Values) {
  TBytes B;
  for (std::int32_t V : Values)
    for (int I = 0; I < 3; ++I) B.push_back(static_cast<std::uint8_t>(V >> 8 * I));
  return B;
}

class SoundCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    Root = FreshTestFolder("soundcache");
    // The folder is only named here, not created, so a test can tell whether the cache made it.
    // The closing slash is part of the value that tests compare with.
    Cache = (Root / "run" / "zorbula").string() + "/";
  }
  void TearDown() override { fs::remove_all(Root); }

  std::string Write(const char* Name, const TBytes& B) {
    const fs::path P = Root / Name;
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is handed on. Writing to a name again replaces the old contents.
    std::ofstream(P, std::ios::binary)
        .write(reinterpret_cast<const char*>(B.data()), static_cast<std::streamsize>(B.size()));
    return P.string();
  }
  static TBytes Read(const std::string& Path) {
    std::ifstream In(Path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(In), {});
  }
  std::string Playable(
      const std::string& Path, std::function<bool()> Cancelled = [] { return false; }) const {
    // Each call uses a new SoundFileCache, so a copy found again was found on disk and not in an
    // object's memory.
    return SoundFileCache(Cache).PlayableFile(Path, Cancelled);
  }
  std::vector<std::string> CacheEntries() const {
    std::vector<std::string> Names;
    std::error_code Error;
    // With the error code, a cache folder that does not exist yields an empty list instead of an
    // exception.
    for (const auto& E : fs::directory_iterator(Cache, Error))
      Names.push_back(E.path().filename().string());
    return Names;
  }

  fs::path Root;
  std::string Cache;
};

TEST_F(SoundCopies, AFileTheLibraryReadsIsPlayedAsItIsAndNothingIsWritten) {
  const std::string Path = Write("plain.wav", EncodeWav({0, 100, -100}, 8000));
  EXPECT_EQ(Playable(Path), Path);
  EXPECT_FALSE(fs::exists(Cache));
}

TEST_F(SoundCopies, AnotherWavPlaysFromASixteenBitCopyInAPrivateFolder) {
  const std::string Path =
      Write("deep.wav", Wav(1, 2, 24, Bytes24({0x123456, -0x800000, 0x7FFFFF, 0x80})));
  const std::string Copy = Playable(Path);
  ASSERT_FALSE(Copy.empty());
  EXPECT_EQ(fs::path(Copy).parent_path().string() + "/", Cache);
  struct stat Folder;
  ASSERT_EQ(stat(Cache.c_str(), &Folder), 0);
  EXPECT_EQ(Folder.st_mode & 0777, 0700u);
  const std::optional<TWavLayout> L = ReadWavLayout(Copy);
  ASSERT_TRUE(L);
  EXPECT_TRUE(L->PlaysAsIs);
  EXPECT_EQ(L->Channels, 2u);
  EXPECT_EQ(L->SampleRate, 48000u);
  const TBytes B = Read(Copy);
  // Four samples of two bytes each follow a 44-byte header.
  ASSERT_EQ(B.size(), 44u + 8u);
  std::int16_t Samples[4];
  std::memcpy(Samples, &B[44], sizeof Samples);
  // The values pin down rounding: 0x80 is half a 16-bit step and becomes 1, where cutting off the
  // low byte would give 0. 0x7FFFFF would round up past the range and has to stop at 32767.
  EXPECT_EQ(std::vector<std::int16_t>(Samples, Samples + 4),
            (std::vector<std::int16_t>{0x1234, -32768, 32767, 1}));
}

TEST_F(SoundCopies, EightBitSamplesAreCopiedAsTheyAre) {
  const TBytes Samples = {0x00, 0x80, 0xFF, 0x7F};
  const std::string Copy = Playable(Write("ext8.wav", Wav(0xFFFE, 1, 8, Samples)));
  ASSERT_FALSE(Copy.empty());
  const TBytes B = Read(Copy);
  // The source's extensible header takes 68 bytes, but the copy's samples start at 44: the copy
  // gets a plain header while its samples stay 8 bits wide.
  EXPECT_EQ(TBytes(B.begin() + 44, B.end()), Samples);
  EXPECT_EQ(B[34], 8);
}

TEST_F(SoundCopies, ACopyIsMadeOnceAndMadeAgainWhenTheFileChanges) {
  const std::string Path = Write("song.wav", Wav(3, 1, 32, TBytes(8, 0)));
  const std::string First = Playable(Path);
  ASSERT_FALSE(First.empty());
  struct stat Before, After;
  ASSERT_EQ(stat(First.c_str(), &Before), 0);
  EXPECT_EQ(Playable(Path), First);
  ASSERT_EQ(stat(First.c_str(), &After), 0);
  // A copy written to a new file and renamed into place would keep the name but not the inode, so
  // comparing paths alone would miss it.
  EXPECT_EQ(After.st_ino, Before.st_ino) << "the copy was made again";
  // A copy that lost its samples (a full disk, a hand) is made again.
  fs::resize_file(First, 44);
  // The source is unchanged, so the name is too. The cache must therefore check the copy's length
  // and not just that it exists.
  EXPECT_EQ(Playable(Path), First);
  EXPECT_EQ(Read(First).size(), 44u + 4u);

  // What a conversion killed half way would have left behind.
  std::ofstream(First + ".Ab12Cd") << "RIFF";
  // Other samples of another length: a new copy, and the old ones go.
  Write("song.wav", Wav(3, 1, 32, TBytes(16, 0)));
  const std::string Second = Playable(Path);
  ASSERT_FALSE(Second.empty());
  EXPECT_NE(Second, First);
  // The single entry shows that both the outdated copy and the half-written file beside it are
  // gone.
  EXPECT_EQ(CacheEntries(), std::vector<std::string>{fs::path(Second).filename().string()});
  EXPECT_EQ(Read(Second).size(), 44u + 8u);

  // Another file has copies of its own.
  const std::string Other = Playable(Write("other.wav", Wav(3, 1, 32, TBytes(16, 0))));
  // Both sources now hold the same bytes, so a name drawn from the contents alone would clash
  // here. The count below shows that making this copy left the other file's copy in place.
  EXPECT_NE(Other, Second);
  EXPECT_EQ(CacheEntries().size(), 2u);
}

TEST_F(SoundCopies, ACopyCutShortLeavesNothingThatCouldBePlayed) {
  // Two blocks of samples, so that the work is asked about twice.
  const std::string Path = Write("long.wav", Wav(3, 1, 32, TBytes(4 * 40000, 0)));
  int Asked = 0;
  // The first question is answered with no and the second with yes, so the work stops after it has
  // begun.
  EXPECT_EQ(Playable(Path, [&] { return ++Asked > 1; }), "");
  EXPECT_GT(Asked, 1);
  EXPECT_TRUE(CacheEntries().empty());
  // A cancelled attempt must not keep a later one from succeeding.
  EXPECT_FALSE(Playable(Path).empty());
}

TEST_F(SoundCopies, FilesThatAreNoSoundOrTooLargeGetNoCopy) {
  const std::string Huge = Write("huge.wav", Wav(3, 1, 32, TBytes(8, 0)));
  // Growing the file keeps its valid header, so its size is the reason for refusal. The limit
  // itself is still allowed; this is one byte more.
  fs::resize_file(Huge, SoundFileCache::MaxSourceBytes + 1);
  const std::string Noise = Write("noise.wav", TBytes(100, 'x'));
  // Too large, not a WAVE file, not there, and a folder instead of a file: each must give an empty
  // path, not an exception.
  for (const std::string& Path : {Huge, Noise, (Root / "missing.wav").string(), Root.string()}) {
    SCOPED_TRACE(Path);
    EXPECT_EQ(Playable(Path), "");
  }
  EXPECT_TRUE(CacheEntries().empty());
  // No folder to write to: the default sound, as before.
  EXPECT_EQ(SoundFileCache("").PlayableFile(Write("f.wav", Wav(3, 1, 32, TBytes(8, 0))),
                                            [] { return false; }),
            "");
}

TEST(SoundCopyFolder, TheRuntimeFolderElseTheCacheFolder) {
  using TEnv = std::map<std::string, std::string>;
  // Each case drops or spoils the preferred variable to reach the next choice. In the third, a
  // relative runtime folder is passed over and the path is built from HOME with .cache added.
  const std::pair<TEnv, std::string> Cases[] = {
      {{{"XDG_RUNTIME_DIR", "/run/user/1000"}, {"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}},
       "/run/user/1000/zorbula/"},
      {{{"XDG_CACHE_HOME", "/c"}, {"HOME", "/h"}}, "/c/zorbula/"},
      {{{"XDG_RUNTIME_DIR", "relative"}, {"XDG_CACHE_HOME", ""}, {"HOME", "/h"}},
       "/h/.cache/zorbula/"},
      {{}, ""},
  };
  for (const auto& [Env, Folder] : Cases) {
    // The environment is passed in as a lookup function, so the cases neither depend on the real
    // variables nor change them.
    EXPECT_EQ(SoundFileCache::DefaultFolder([&Env](const char* Name) {
                const auto It = Env.find(Name);
                return It == Env.end() ? std::string() : It->second;
              }),
              Folder);
  }
}

}  // namespace
