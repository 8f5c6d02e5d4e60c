#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/SysUtils.h"
#include "forms/Types.h"

// A named object owned by another component; the owner releases what it owns.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  const std::string& Name() const { return FName; }
  void SetName(std::string_view Name) { FName = Name; }
  int Tag() const { return FTag; }
  void SetTag(int Tag) { FTag = Tag; }
  TComponent* Owner() const { return FOwner; }

  const std::vector<TComponent*>& Components() const { return FComponents; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  // Finds an owned component by name, without regard to case.
  TComponent* FindComponent(std::string_view Name) const;

  // Called once the component's stored design has been applied.
  virtual void Loaded() {}

  // True while the component is edited in a form designer rather than run;
  // a component made with such an owner starts in that mode too.
  bool Designing() const { return FDesigning; }
  void SetDesigning(bool V) { FDesigning = V; }

 private:
  void InsertComponent(TComponent* C) { FComponents.push_back(C); }
  void RemoveComponent(TComponent* C);

  std::string FName;
  int FTag = 0;
  bool FDesigning = false;
  TComponent* FOwner;
  std::vector<TComponent*> FComponents;
};
