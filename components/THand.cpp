/*
 * Each setter ignores an unchanged value and otherwise stores it before calling Changed, so the
 * repaint it triggers already sees the new one.
 */
#include "components/THand.h"

#include "components/TAMClock.h"

void THand::SetBackRadius(int Value) {
  if (Value == FBackRadius) return;
  FBackRadius = Value;
  Changed();
}

void THand::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void THand::SetRadius(int Value) {
  if (Value == FRadius) return;
  FRadius = Value;
  Changed();
}

void THand::SetWidth(int Value) {
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void THand::Changed() {
  FOwner->Repaint();
}
