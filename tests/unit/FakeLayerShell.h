#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/wayland/IWaylandLayerEvents.h"
#include "platform/wayland/IWaylandLayerShell.h"

// A layer shell client without a compositor: it records every request with
// its arguments, keeps the two pictures in plain memory, and lets a test
// deliver the compositor's events to the window.
class FakeLayerShell : public IWaylandLayerShell {
 public:
  struct Request {
    std::string Name;
    std::vector<int> Args;
  };

  void SetEvents(IWaylandLayerEvents* E) override { Events = E; }
  std::vector<TOutputArea> Outputs() const override { return OutputList; }
  std::uint32_t LayerShellVersion() const override { return Version; }
  void CreateSurface(std::uint32_t Output, std::uint32_t Layer) override {
    Add("create", {static_cast<int>(Output), static_cast<int>(Layer)});
  }
  void DestroySurface() override { Add("destroy", {}); }
  bool HasViewport() const override { return Viewport; }
  void SetSize(int W, int H) override { Add("size", {W, H}); }
  void SetAnchor(std::uint32_t Edges) override { Add("anchor", {static_cast<int>(Edges)}); }
  void SetMargin(int T, int R, int B, int L) override { Add("margin", {T, R, B, L}); }
  void SetExclusiveZone(int Zone) override { Add("exclusive", {Zone}); }
  void SetKeyboardInteractivity(std::uint32_t Mode) override {
    Add("keyboard", {static_cast<int>(Mode)});
  }
  void SetLayer(std::uint32_t Layer) override { Add("layer", {static_cast<int>(Layer)}); }
  void AckConfigure(std::uint32_t Serial) override { Add("ack", {static_cast<int>(Serial)}); }
  void SetBufferScale(int Scale) override { Add("scale", {Scale}); }
  void SetViewportDestination(int W, int H) override { Add("viewport", {W, H}); }
  std::uint32_t* CreateBuffer(int Slot, int W, int H) override {
    Add("buffer", {Slot, W, H});
    Pictures[Slot].assign(static_cast<std::size_t>(W) * H, 0xDEAD00);
    Widths[Slot] = W;
    return Pictures[Slot].data();
  }
  void DestroyBuffers() override {
    Add("free", {});
    for (auto& P : Pictures) P.clear();
  }
  void Attach(int Slot) override {
    Add("attach", {Slot});
    Attached = Slot;
  }
  void DamageBuffer(int X, int Y, int W, int H) override { Add("damage", {X, Y, W, H}); }
  void Commit() override { Add("commit", {}); }
  void Flush() override {}
  int Handle() const override { return -1; }
  bool Dispatch() override { return true; }

  // The requests of one name, in order.
  std::vector<std::vector<int>> Args(const std::string& Name) const {
    std::vector<std::vector<int>> R;
    for (const Request& Q : Requests)
      if (Q.Name == Name) R.push_back(Q.Args);
    return R;
  }
  std::vector<int> Last(const std::string& Name) const {
    const auto All = Args(Name);
    return All.empty() ? std::vector<int>{} : All.back();
  }
  // The requests' names, in order.
  std::vector<std::string> Names() const {
    std::vector<std::string> R;
    for (const Request& Q : Requests) R.push_back(Q.Name);
    return R;
  }
  // The picture last attached, pixel X, Y.
  std::uint32_t Shown(int X, int Y) const {
    return Pictures[Attached][static_cast<std::size_t>(Y) * Widths[Attached] + X];
  }
  // The compositor's first configure, and that it let the picture go.
  void Configure() { Events->Configured(++Serial); }
  void Release() { Events->BufferReleased(Attached); }

  std::vector<Request> Requests;
  std::vector<TOutputArea> OutputList;
  std::uint32_t Version = 4;
  bool Viewport = false;
  IWaylandLayerEvents* Events = nullptr;
  std::vector<std::uint32_t> Pictures[2];
  int Widths[2] = {0, 0};
  int Attached = 0;
  std::uint32_t Serial = 0;
  // Off, nothing is recorded (and nothing allocated for it).
  bool Recording = true;

 private:
  void Add(const char* Name, std::initializer_list<int> A) {
    if (Recording) Requests.push_back({Name, std::vector<int>(A)});
  }
};
