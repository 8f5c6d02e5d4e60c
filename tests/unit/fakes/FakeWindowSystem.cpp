/*
 * Models the desktop as a map from handle to window, which the lookups, size queries, title
 * changes and visibility changes share. AddWindow gives out the handles; 0 stands for no window as
 * a result and for the top level as a parent.
 */
#include "FakeWindowSystem.h"

#include "forms/TComponent.h"

TWindowHandle FakeWindowSystem::FindWindow(const char* ClassName, const char* WindowName) {
  return FindChildWindow(0, ClassName, WindowName);
}

TWindowHandle FakeWindowSystem::FindChildWindow(TWindowHandle Parent, const char* ClassName,
                                                const char* WindowName) {
  // The hook runs before the search, so a window it adds can still be found by this same call.
  // Top-level lookups pass parent 0 and skip it.
  if (Parent && OnFindChild) OnFindChild();
  // The map is ordered by handle, so of several matches the lowest handle wins. A null class or
  // title matches any window.
  for (const auto& [Handle, W] : Windows)
    if (W.Parent == Parent && (!ClassName || SameText(W.ClassName, ClassName)) &&
        (!WindowName || W.Title == WindowName))
      return Handle;
  return 0;
}

TRect FakeWindowSystem::GetClientRect(TWindowHandle W) {
  const auto It = Windows.find(W);
  if (It == Windows.end()) return TRect{};
  return TRect{0, 0, It->second.Width, It->second.Height};
}

TWindowHandle FakeWindowSystem::CreateApplicationWindow(const std::string& ClassName,
                                                        const std::string& Title) {
  return AddWindow(ClassName, Title);
}

void FakeWindowSystem::SetWindowText(TWindowHandle W, const std::string& Text) {
  Windows[W].Title = Text;
}

void FakeWindowSystem::ShowWindow(TWindowHandle W, int Command) {
  ShowCalls.emplace_back(W, Command);
  // The call is logged even for an unknown handle; the check keeps operator[] from adding a window
  // for it.
  if (Windows.count(W)) Windows[W].Shown = Command != SW_HIDE;
}

TWindowHandle FakeWindowSystem::AddWindow(const std::string& ClassName, const std::string& Title,
                                          TWindowHandle Parent) {
  const TWindowHandle H = FNext++;
  Windows[H] = Window{ClassName, Title, false, Parent};
  return H;
}
