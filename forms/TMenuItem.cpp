/*
 * Links menu items into a tree of raw pointers, where destruction cuts the links both ways and
 * checking a radio item clears its group.
 */
#include "forms/TMenuItem.h"

#include <algorithm>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
  // Children are orphaned, not deleted, so none keeps a pointer to a dead parent.
  for (TMenuItem* I : FItems) I->FParent = nullptr;
  if (FParent) {
    auto& Siblings = FParent->FItems;
    Siblings.erase(std::remove(Siblings.begin(), Siblings.end(), this), Siblings.end());
  }
}

void TMenuItem::SetChecked(bool V) {
  FChecked = V;
  if (!V || !FRadioItem || !FParent) return;
  for (TMenuItem* I : FParent->FItems)
    if (I != this && I->FRadioItem && I->FGroupIndex == FGroupIndex) I->FChecked = false;
}

void TMenuItem::Click() {
  if (FEnabled && OnClick) OnClick(this);
}

void TMenuItem::Add(TMenuItem* Item) {
  Item->FParent = this;
  FItems.push_back(Item);
}
