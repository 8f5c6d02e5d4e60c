/*
 * Declares a container whose look comes from two independent bevels sharing one width; by default
 * only the outer one is drawn, raised.
 */
#pragma once

#include "forms/TCustomControl.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// A windowed container with an outer and an inner 3D bevel.
class TPanel : public TCustomControl {
 public:
  explicit TPanel(TComponent* AOwner);

  TPanelBevel BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TPanelBevel B);
  TPanelBevel BevelInner() const { return FBevelInner; }
  void SetBevelInner(TPanelBevel B);
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int W);

  void Paint(TCanvas& Canvas, TPoint Origin) override;
  // Holds because Paint fills the whole bounds before it draws the bevels.
  bool Opaque() const override { return true; }

 private:
  TPanelBevel FBevelOuter = bvRaised;
  TPanelBevel FBevelInner = bvNone;
  int FBevelWidth = 1;
};
