#include "components/TNoTask.h"

#include <algorithm>
#include <utility>

#include "forms/TForm.h"

TNoTask::TNoTask(TComponent* AOwner, IWindowSystem* Windows, std::string AppTitle)
    : TComponent(AOwner), FWindows(Windows), FAppTitle(std::move(AppTitle)) {
  // A form designer gets a clear error for a misplaced or second component.
  if (AOwner && AOwner->Designing()) {
    if (!dynamic_cast<TForm*>(AOwner)) throw TFormNotOwner();
    const auto& Siblings = AOwner->Components();
    const auto Count = std::count_if(Siblings.begin(), Siblings.end(), [](TComponent* C) {
      return dynamic_cast<TNoTask*>(C) != nullptr;
    });
    if (Count > 1) throw TDuplicateComponent();
  }
  if (auto* Form = dynamic_cast<TForm*>(AOwner)) {
    FShowHook = std::make_shared<std::function<void()>>([this] { Apply(); });
    Form->AddShowHook(FShowHook);
  }
}

// Dropping the hook is enough: the form holds it weakly, so nothing of the
// owner is touched, which may already be half destroyed.
TNoTask::~TNoTask() = default;

void TNoTask::SetHideForm(bool Value) {
  FHideForm = Value;
  Apply();
}

void TNoTask::Loaded() {
  TComponent::Loaded();
  if (!Designing()) Apply();
}

void TNoTask::Apply() {
  if (!FWindows || FAppTitle.empty()) return;
  // Only the program's own application window: another program's window, or
  // one of our message boxes, may carry the same title.
  const TWindowHandle Window = FWindows->FindWindow("TApplication", FAppTitle.c_str());
  FWindows->ShowWindow(Window, FHideForm ? SW_HIDE : SW_RESTORE);
}
