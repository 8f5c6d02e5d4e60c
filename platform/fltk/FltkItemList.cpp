/*
 * Detects changed items by comparing them with a stored copy.
 */
#include "platform/fltk/FltkItemList.h"

#include "forms/TStrings.h"

bool FltkItemList::Take(const TStrings& Items) {
  bool Same = static_cast<int>(FItems.size()) == Items.Count();
  // Unequal counts skip this loop, so no index overruns FItems.
  for (int I = 0; Same && I < Items.Count(); ++I) Same = FItems[static_cast<size_t>(I)] == Items[I];
  if (Same) return false;
  FItems.clear();
  for (int I = 0; I < Items.Count(); ++I) FItems.push_back(Items[I]);
  return true;
}
