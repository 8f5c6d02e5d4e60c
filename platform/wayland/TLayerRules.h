#pragma once

#include <cstdint>
#include <vector>

#include "forms/TBitmap.h"
#include "forms/TForm.h"
#include "forms/Types.h"

// An output as the compositor reports it: its place and size in the
// layout's logical coordinates (those of xdg-output, or wl_output's where
// that is missing) and its integer scale.
struct TOutputArea {
  std::uint32_t Id = 0;
  TRect Area;
  int Scale = 1;
};

// Where a layer surface anchored top and left stands: on which output and
// at which margins from that output's corner.
struct TLayerPlace {
  std::uint32_t Output = 0;
  TPoint Origin;
  TPoint Margin;
  bool Found = false;
};

// How the surface's pixels are made: buffer pixels per logical pixel, and
// whether the compositor reduces a larger buffer to the logical size
// (fractional scales, through wp_viewporter).
struct TBufferScale {
  int Buffer = 1;
  bool Viewport = false;
};

// The rules of the clock window as a layer surface, free of the connection
// so that they can be checked headless.
class TLayerRules {
 public:
  // The layer's numbers, as zwlr_layer_shell_v1 counts them.
  static constexpr std::uint32_t BottomLayer = 1;
  static constexpr std::uint32_t TopLayer = 2;
  // How far the pointer goes before a press on the drag strip becomes a move,
  // as on X11.
  static constexpr int DragThreshold = 4;
  // Two presses of a button this close in time (ms) and place count as a
  // double click.
  static constexpr std::uint32_t DoubleClickTime = 500;
  static constexpr int DoubleClickDistance = 4;

  // The output that stands first for the clock, as the primary monitor does
  // on X11: the one at the layout's origin, else the first reported.
  static TRect Primary(const std::vector<TOutputArea>& Outputs);
  // The output that holds a window of W x H at Place (its top-left corner
  // there, else the most of it, else the nearest), with the margins that put
  // it there; not Found without outputs.
  static TLayerPlace Place(TPoint Place, int W, int H, const std::vector<TOutputArea>& Outputs);
  // A window that lies wholly beyond the primary output's edges comes back
  // to them, as the clock does at its start.
  static TPoint OnScreen(TPoint Place, int W, int H, const TRect& Primary);
  // Stay on top above ordinary windows, else under them like a desktop
  // widget.
  static std::uint32_t Layer(TFormStyle Style) {
    return Style == fsStayOnTop ? TopLayer : BottomLayer;
  }
  // The buffer scale for an output of integer scale OutputScale, or a
  // preferred fractional scale in 120ths (0 where none is offered): a
  // fractional one renders at the next integer and lets the compositor reduce
  // where it offers the viewporter.
  static TBufferScale ScaleFor(int OutputScale, int Fractional120, bool HaveViewporter);
  // The size of one form pixel in buffer pixels: the form's own scale (the
  // Scale key's, which sets the clock's size) times the buffer's.
  static int Blocks(int FormScale, const TBufferScale& Scale) {
    return (FormScale < 1 ? 1 : FormScale) * Scale.Buffer;
  }
  // Area of Bitmap into a buffer of 0x00RRGGBB words, Stride words a row,
  // each pixel an exact Block x Block square at Area's place times Block.
  static void CopyBlocks(const TBitmap& Bitmap, const TRect& Area, int Block, std::uint32_t* Out,
                         int Stride);
  static bool DoubleClick(std::uint32_t LastTime, TPoint Last, std::uint32_t Time, TPoint At);
};
