#pragma once

#include <string>
#include <vector>

#include "forms/IWindowHost.h"

class TForm;

// Records what the form asked of its window.
class FakeWindowHost : public IWindowHost {
 public:
  explicit FakeWindowHost(TForm& Form, TWindowHandle Handle) : FForm(Form), FHandle(Handle) {}

  TWindowHandle Handle() const override { return FHandle; }
  void UpdateBounds() override { Calls.push_back("UpdateBounds"); }
  void UpdateVisible() override { Calls.push_back("UpdateVisible"); }
  void UpdateStyle() override { Calls.push_back("UpdateStyle"); }
  void UpdateCaption() override { Calls.push_back("UpdateCaption"); }
  void Invalidate(const TRect&) override {}
  void Flush() override { ++Flushes; }
  void BringToTop() override { Calls.push_back("BringToTop"); }
  void RunModal() override;

  TForm& Form() const { return FForm; }
  std::vector<std::string> Calls;
  int Flushes = 0;

 private:
  TForm& FForm;
  TWindowHandle FHandle;
};
