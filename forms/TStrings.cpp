/*
 * Edits the list and calls Changed after each edit, so that an OnChange handler sees the new
 * items.
 */
#include "forms/TStrings.h"

#include "forms/TComponent.h"

int TStrings::Add(std::string_view S) {
  FItems.emplace_back(S);
  Changed();
  return Count() - 1;
}

void TStrings::Delete(int Index) {
  // Index must be from 0 to Count() - 1, as erase does not check it.
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TStrings::Clear() {
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

int TStrings::IndexOf(std::string_view S) const {
  for (int I = 0; I < Count(); ++I)
    if (SameText(FItems[static_cast<size_t>(I)], S)) return I;
  return -1;
}

void TStrings::Changed() {
  if (OnChange) OnChange();
}
