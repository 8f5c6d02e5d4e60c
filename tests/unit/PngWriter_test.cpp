/*
 * Takes the PNG encoder's output apart again and compares every piece with values worked out by
 * hand. Chunks cuts the file into chunks and hands the IDAT data to Unstore, which joins the
 * stored blocks back into raw rows, so the pixel tests look at real bytes. Both readers check the
 * checksums as they go, relying on Crc32 and Adler32, which have a test against fixed values. The
 * last two tests cover saving to disk and its error message.
 */
#include "tools/PngWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "FileSizeLimit.h"
#include "TestFolder.h"
#include "forms/Exception.h"
#include "forms/FileIo.h"
#include "forms/TBitmap.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

std::uint32_t BigEndian(const TBytes& B, size_t At) {
  // The first byte is widened to unsigned before its shift, since 200 << 24 would not fit an int.
  // Bytes 0, 0, 0, 200 give 200.
  return (std::uint32_t{B[At]} << 24) | (B[At + 1] << 16) | (B[At + 2] << 8) | B[At + 3];
}

struct TChunk {
  std::string Type;
  TBytes Data;
};

// Splits a PNG into its chunks, checking each chunk's CRC on the way.
std::vector<TChunk> Chunks(const TBytes& Png) {
  std::vector<TChunk> Result;
  size_t At = 8;
  // Length, type and CRC take 12 bytes, so an empty chunk such as IEND still fits exactly.
  while (At + 12 <= Png.size()) {
    const std::uint32_t Length = BigEndian(Png, At);
    // The CRC covers type and data but not the length field, hence the start at At + 4 and the 4
    // extra bytes.
    EXPECT_EQ(BigEndian(Png, At + 8 + Length), Crc32(Png.data() + At + 4, Length + 4));
    Result.push_back({std::string(Png.begin() + At + 4, Png.begin() + At + 8),
                      TBytes(Png.begin() + At + 8, Png.begin() + At + 8 + Length)});
    At += 12 + Length;
  }
  EXPECT_EQ(At, Png.size());
  return Result;
}

// Reads back a zlib stream made of stored blocks, checking its Adler-32.
TBytes Unstore(const TBytes& Z, int& Blocks) {
  TBytes Out;
  size_t At = 2;
  Blocks = 0;
  for (bool Last = false; !Last; ++Blocks) {
    Last = Z[At] & 1;
    // Bits 1 and 2 hold the block type; the rest of the byte is padding, which must be zero too.
    EXPECT_EQ(Z[At] >> 1, 0) << "stored block type";
    // Block lengths are little-endian, unlike the Adler-32 at the end of the stream.
    const unsigned Len = Z[At + 1] | (Z[At + 2] << 8);
    const unsigned NotLen = Z[At + 3] | (Z[At + 4] << 8);
    EXPECT_EQ(Len ^ 0xFFFF, NotLen);
    Out.insert(Out.end(), Z.begin() + At + 5, Z.begin() + At + 5 + Len);
    At += 5 + Len;
  }
  EXPECT_EQ((Z[0] * 256 + Z[1]) % 31, 0) << "zlib header check";
  EXPECT_EQ(BigEndian(Z, At), Adler32(Out.data(), Out.size()));
  EXPECT_EQ(At + 4, Z.size());
  return Out;
}

TEST(PngWriterTest, ChecksumsMatchTheirReferenceValues) {
  const std::string Check = "123456789";
  EXPECT_EQ(Crc32(reinterpret_cast<const std::uint8_t*>(Check.data()), Check.size()), 0xCBF43926u);
  const std::string Wiki = "Wikipedia";
  EXPECT_EQ(Adler32(reinterpret_cast<const std::uint8_t*>(Wiki.data()), Wiki.size()), 0x11E60398u);
}

TEST(PngWriterTest, PixelsRoundTripThroughSeveralStoredBlocks) {
  // 200 x 120 RGB rows come to 72,120 bytes: more than one stored block holds.
  TBitmap B(200, 120);
  for (int Y = 0; Y < B.Height(); ++Y)
    for (int X = 0; X < B.Width(); ++X) B.SetPixel(X, Y, RGB(X, Y, X ^ Y));
  const TBytes Png = EncodePng(B);
  ASSERT_EQ(TBytes(Png.begin(), Png.begin() + 8),
            (TBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  const auto C = Chunks(Png);
  ASSERT_EQ(C.size(), 3u);
  EXPECT_EQ(C[0].Type, "IHDR");
  EXPECT_EQ(C[0].Data, (TBytes{0, 0, 0, 200, 0, 0, 0, 120, 8, 2, 0, 0, 0}));
  EXPECT_EQ(C[1].Type, "IDAT");
  EXPECT_EQ(C[2].Type, "IEND");
  EXPECT_TRUE(C[2].Data.empty());

  int Blocks = 0;
  const TBytes Raw = Unstore(C[1].Data, Blocks);
  // A stored block holds at most 65,535 bytes, so 72,120 leaves 6,585 for a second one.
  EXPECT_EQ(Blocks, 2);
  ASSERT_EQ(Raw.size(), 120u * (1 + 3 * 200));
  for (int Y : {0, 77, 119})
    for (int X : {0, 13, 199}) {
      // Each row is a filter byte and 600 colour bytes. Row 119 starts at 71,519 and so lies in
      // the second block.
      const size_t Row = Y * (1 + 3 * 200);
      EXPECT_EQ(Raw[Row], 0) << "filter type of row " << Y;
      EXPECT_EQ((TBytes{Raw[Row + 1 + 3 * X], Raw[Row + 2 + 3 * X], Raw[Row + 3 + 3 * X]}),
                (TBytes{std::uint8_t(X), std::uint8_t(Y), std::uint8_t(X ^ Y)}))
          << X << "," << Y;
    }
}

TEST(PngWriterTest, TransparentColourBecomesClearAlpha) {
  TBitmap B(2, 1);
  B.SetPixel(0, 0, clNone);
  B.SetPixel(1, 0, RGB(10, 20, 30));
  const auto C = Chunks(EncodePng(B, clNone));
  ASSERT_EQ(C.size(), 3u);
  // Colour type 6 is RGB with alpha, where the opaque picture has type 2.
  EXPECT_EQ(C[0].Data, (TBytes{0, 0, 0, 2, 0, 0, 0, 1, 8, 6, 0, 0, 0}));
  int Blocks = 0;
  EXPECT_EQ(Unstore(C[1].Data, Blocks), (TBytes{0, 0, 0, 0, 0, 10, 20, 30, 255}));
}

TEST(PngWriterTest, UnwritablePathRaisesTheWriteError) {
  const std::string Path = "/nonexistent-zorbula-folder/x.png";
  try {
    SavePng(TBitmap(1, 1), Path);
    FAIL() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Unable to write to " + Path);
  }
}

TEST(PngWriterTest, FullDiskRaisesTheWriteErrorAndSavedFileHoldsTheImage) {
  const auto Folder = FreshTestFolder("png");
  const TFolderRemover Remover(Folder);
  const std::string Path = (Folder / "clock.png").string();
  const TBitmap Bitmap(40, 30, 0x123456);
  SavePng(Bitmap, Path);
  const TBytes Encoded = EncodePng(Bitmap);
  EXPECT_EQ(ReadWholeFile(Path, 1 << 20), std::string(Encoded.begin(), Encoded.end()));
  {
    // The image is larger than the write buffer's flush at closing.
    const TFileSizeLimit Limit(64);
    ASSERT_TRUE(Limit.Set());
    try {
      SavePng(Bitmap, Path);
      FAIL() << "no error";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), "Unable to write to " + Path);
    }
  }
}

}  // namespace
