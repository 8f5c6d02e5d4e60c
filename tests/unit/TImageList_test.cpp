/*
 * Checks how an image list cuts sheets into cells, numbers them and copies them out again. Each
 * test pixel encodes its own cell, column and row, so a cell fetched from the wrong place or with
 * shifted pixels fails the comparison.
 */
#include "forms/TImageList.h"

#include <gtest/gtest.h>

#include "forms/Exception.h"
#include "forms/TBitmap.h"
#include "tests/unit/AllocationCounter.h"

namespace {

// Every pixel of a sheet of cells 3 x 2 tells its cell, column and row.
TColor Marker(int Cell, int X, int Y) {
  return RGB(Cell, X, Y);
}

// FirstCell shifts the markers, so a sheet added later can carry on the numbering of the one
// before.
TBitmap MakeSheet(int Cells, int FirstCell = 0) {
  TBitmap Sheet(3 * Cells, 2);
  for (int C = 0; C < Cells; ++C)
    for (int Y = 0; Y < 2; ++Y)
      for (int X = 0; X < 3; ++X) Sheet.SetPixel(3 * C + X, Y, Marker(FirstCell + C, X, Y));
  return Sheet;
}

void ExpectCell(const TBitmap& B, int Cell) {
  // A wrong size leaves the function here, before pixels outside the bitmap are read.
  ASSERT_EQ(B.Width(), 3);
  ASSERT_EQ(B.Height(), 2);
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X) EXPECT_EQ(B.Pixel(X, Y), Marker(Cell, X, Y)) << X << "," << Y;
}

TEST(TImageListTest, SheetsAndSingleCellsAppendInOrderAndFetchBySize) {
  TComponent Owner(nullptr);
  auto* List = new TImageList(&Owner, 3, 2);
  List->SetName("ImageList1");
  EXPECT_EQ(List->Add(MakeSheet(4)), 0);
  // Add() returns the index of the first new cell: four cells took 0 to 3, so this one is 4.
  EXPECT_EQ(List->Add(MakeSheet(1, 4)), 4);
  EXPECT_EQ(List->Count(), 5);
  EXPECT_EQ(Owner.FindComponent("imagelist1"), List);

  for (int I = 0; I < 5; ++I) {
    TBitmap Target(7, 9, clRed);  // resized to the cell size by the fetch
    ASSERT_TRUE(List->GetBitmap(I, Target));
    ExpectCell(Target, I);
  }
}

TEST(TImageListTest, RejectsPicturesThatAreNotWholeCells) {
  TImageList List(nullptr, 3, 2);
  List.Add(MakeSheet(2));
  // The wrong height, a width that is no multiple of 3, and no cell at all.
  for (const TBitmap& Bad : {TBitmap(3, 3), TBitmap(4, 2), TBitmap(0, 2)})
    EXPECT_THROW(List.Add(Bad), Exception) << Bad.Width() << "x" << Bad.Height();
  EXPECT_EQ(List.Count(), 2);
  // Changing the cell size empties the list.
  List.SetSize(5, 9);
  EXPECT_EQ(List.Count(), 0);
  EXPECT_THROW(List.SetSize(0, 9), Exception);
}

TEST(TImageListTest, IndexOutsideTheListLeavesTheTargetAlone) {
  TImageList List(nullptr, 3, 2);
  List.Add(MakeSheet(2));
  // Below the first index, exactly one past the last, and far outside.
  for (int Index : {-1, 2, 1000}) {
    TBitmap Target(1, 1, clRed);
    EXPECT_FALSE(List.GetBitmap(Index, Target)) << Index;
    EXPECT_EQ(Target.Width(), 1);
    EXPECT_EQ(Target.Pixel(0, 0), clRed);
  }
}

TEST(TImageListTest, FetchIntoABufferOfTheCellSizeDoesNotAllocate) {
  TImageList List(nullptr, 3, 2);
  List.Add(MakeSheet(3));
  TBitmap Buffer;
  ASSERT_TRUE(List.GetBitmap(0, Buffer));  // the first fetch sizes the buffer
  Counting = true;
  const long Before = Allocations.load();
  for (int I = 0; I < 3; ++I) ASSERT_TRUE(List.GetBitmap(I, Buffer));
  // Counting stops before the comparisons, so their own allocations stay out of the total.
  Counting = false;
  EXPECT_EQ(Allocations.load(), Before);
  // Index 2 was fetched last, so the reused buffer must hold that cell and nothing of the earlier
  // ones.
  ExpectCell(Buffer, 2);
}

}  // namespace
