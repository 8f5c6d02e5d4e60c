/*
 * Both coordinate writes share one path: store, drop AutoCenter, then repaint.
 */
#include "components/TCenter.h"

#include "components/TAMClock.h"

void TCenter::SetValue(int Index, int Value) {
  int& Field = Index == 0 ? FX : FY;
  Field = Value;
  if (FOwner->AutoCenter()) FOwner->SetAutoCenter(false);
  FOwner->Repaint();
}
