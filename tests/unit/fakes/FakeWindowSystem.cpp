#include "FakeWindowSystem.h"

TWindowHandle FakeWindowSystem::FindWindow(const char* ClassName, const char* WindowName) {
  for (const auto& [Handle, W] : Windows)
    if ((!ClassName || W.ClassName == ClassName) && (!WindowName || W.Title == WindowName))
      return Handle;
  return 0;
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
  if (Windows.count(W)) Windows[W].Shown = Command != SW_HIDE;
}

TWindowHandle FakeWindowSystem::AddWindow(const std::string& ClassName, const std::string& Title) {
  const TWindowHandle H = FNext++;
  Windows[H] = Window{ClassName, Title};
  return H;
}
