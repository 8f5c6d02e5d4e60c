#include <gtest/gtest.h>

#include <memory>

#include "FakeLayerShell.h"
#include "FakePlatform.h"
#include "forms/TForm.h"
#include "forms/TPanel.h"
#include "platform/wayland/WaylandLayerWindow.h"
#include "tests/unit/AllocationCounter.h"

namespace {

class LayerPlatform : public FakePlatform {
 public:
  std::unique_ptr<IWindowHost> CreateWindowHost(TForm& Form) override {
    auto S = std::make_unique<FakeLayerShell>();
    S->OutputList = {{1, {0, 0, 1920, 1080}, 2}};
    Shell = S.get();
    return std::make_unique<WaylandLayerWindow>(Form, std::move(S), *Application, *this);
  }
  FakeLayerShell* Shell = nullptr;
};

TEST(WaylandLayerWindowAllocationTest, APictureOfAChangeAllocatesNothing) {
  LayerPlatform P;
  auto* Form = new TForm(Application);
  Form->SetBorderStyle(bsNone);
  Form->SetBounds(300, 200, 40, 20);
  auto* Panel = new TPanel(Form);
  Panel->SetParent(Form);
  Panel->SetBounds(20, 0, 20, 20);
  Form->Show();
  FakeLayerShell& S = *P.Shell;
  S.Configure();
  S.Recording = false;
  // The compositor lets the picture before go as the next comes, as every
  // tick changes a part of the clock.
  int Before = S.Attached;
  const auto Tick = [&](TColor C) {
    Panel->SetColor(C);
    P.EndPass();
    S.Events->BufferReleased(Before);
    Before = S.Attached;
  };
  // Both pictures made.
  Tick(clLime);
  Tick(clBlue);
  Counting = true;
  for (int I = 0; I < 4; ++I) Tick(I % 2 ? clBlue : clLime);
  Counting = false;
  EXPECT_EQ(Allocations.load(), 0);
  // The pictures were drawn meanwhile.
  EXPECT_EQ(S.Shown(2 * 30, 2 * 10), 0x0000FFu);
}

}  // namespace
