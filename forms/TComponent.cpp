/*
 * Keeps the ownership tree: a component enters its owner's list when made and leaves it when
 * destroyed, which is what shortens the list in the destructor's loop until it ends.
 */
#include "forms/TComponent.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) {
    FDesigning = FOwner->FDesigning;
    FOwner->InsertComponent(this);
  }
}

TComponent::~TComponent() {
  // Release owned components last-created first, as they may refer to earlier ones.
  while (!FComponents.empty()) delete FComponents.back();
  if (FOwner) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(std::string_view Name) const {
  // Searches direct children only; the earliest created wins among equal names.
  for (TComponent* C : FComponents)
    if (SameText(C->Name(), Name)) return C;
  return nullptr;
}

void TComponent::RemoveComponent(TComponent* C) {
  FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), C), FComponents.end());
}
