#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/Exception.h"
#include "forms/IWindowSystem.h"
#include "forms/TComponent.h"

class TFormNotOwner : public Exception {
 public:
  TFormNotOwner() : Exception("The owner of TNoTask Component is not a TForm") {}
};

class TDuplicateComponent : public Exception {
 public:
  TDuplicateComponent() : Exception("There is already a TNoTask component on this Form") {}
};

// Keeps the program out of the task list: once its form has loaded, and each
// time the form is shown, it hides (or, with HideForm false, restores) the
// program's application window, the one titled AppTitle that Windows finds.
// Without a window system or a title it does nothing.
class TNoTask : public TComponent {
 public:
  explicit TNoTask(TComponent* AOwner, IWindowSystem* Windows = nullptr, std::string AppTitle = {});
  ~TNoTask() override;

  bool HideForm() const { return FHideForm; }
  void SetHideForm(bool Value);

  void Loaded() override;

 private:
  void Apply();

  IWindowSystem* const FWindows;
  const std::string FAppTitle;
  bool FHideForm = true;
  // Follows the owner's showing for as long as it lives.
  std::shared_ptr<std::function<void()>> FShowHook;
};
