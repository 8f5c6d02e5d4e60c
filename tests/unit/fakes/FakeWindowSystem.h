#pragma once

#include <map>
#include <string>
#include <vector>

#include "forms/IWindowSystem.h"

// A desktop of fake top-level windows with a fixed primary screen.
class FakeWindowSystem : public IWindowSystem {
 public:
  struct Window {
    std::string ClassName;
    std::string Title;
    bool Shown = false;
  };

  TWindowHandle FindWindow(const char* ClassName, const char* WindowName) override;
  void Exclusively(const std::function<void()>& Action) override { Action(); }
  TWindowHandle CreateApplicationWindow(const std::string& ClassName,
                                        const std::string& Title) override;
  void SetWindowText(TWindowHandle W, const std::string& Text) override;
  void ShowWindow(TWindowHandle W, int Command) override;
  int ScreenWidth() override { return Width; }
  int ScreenHeight() override { return Height; }

  TWindowHandle AddWindow(const std::string& ClassName, const std::string& Title);

  int Width = 1024;
  int Height = 768;
  std::map<TWindowHandle, Window> Windows;
  std::vector<std::pair<TWindowHandle, int>> ShowCalls;

 private:
  TWindowHandle FNext = 100;
};
