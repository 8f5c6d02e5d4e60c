/*
 * Keeps atoms in one map keyed by display and name, so that Of asks the server only for a name not
 * yet there. LookUp fills the same map ahead of such calls.
 */
#include "platform/x11/X11Atoms.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Only the UI thread talks to the display.
std::map<std::pair<Display*, std::string>, Atom>& Known() {
  static std::map<std::pair<Display*, std::string>, Atom> Atoms;
  return Atoms;
}

}  // namespace

Atom X11Atoms::Of(Display* Dpy, const char* Name) {
  auto& Atoms = Known();
  auto Key = std::make_pair(Dpy, std::string(Name));
  const auto It = Atoms.find(Key);
  if (It != Atoms.end()) return It->second;
  // False has the server create a name it lacks, rather than answer None.
  const Atom A = XInternAtom(Dpy, Name, False);
  Atoms.emplace(std::move(Key), A);
  return A;
}

void X11Atoms::LookUp(Display* Dpy, std::span<const char* const> Names) {
  std::vector<char*> Asked;
  for (const char* Name : Names) Asked.push_back(const_cast<char*>(Name));
  std::vector<Atom> Atoms(Asked.size());
  XInternAtoms(Dpy, Asked.data(), static_cast<int>(Asked.size()), False, Atoms.data());
  // emplace leaves an entry already there as it is.
  for (std::size_t I = 0; I < Asked.size(); ++I)
    Known().emplace(std::make_pair(Dpy, std::string(Asked[I])), Atoms[I]);
}
