#include "forms/TApplication.h"

#include <algorithm>
#include <cstdio>

#include "forms/TForm.h"

TApplication* Application = nullptr;

TApplication::TApplication(THandOffQueue& HandOffs) : TComponent(nullptr), FHandOffs(HandOffs) {
  FHandOffs.SetGuard([this](const std::function<void()>& Work) { Guarded(Work); });
}

TApplication::~TApplication() {
  // Forms go before the platform services they may still call.
  while (!Components().empty()) delete Components().back();
  FHandOffs.SetGuard(nullptr);
}

void TApplication::Initialize() {
  if (FPlatform && !FHandle)
    FHandle = FPlatform->WindowSystem().CreateApplicationWindow("TApplication", FTitle);
}

void TApplication::SetTitle(const std::string& T) {
  FTitle = T;
  if (FPlatform && FHandle) FPlatform->WindowSystem().SetWindowText(FHandle, T);
}

void TApplication::SetCursor(TCursor C) {
  if (C == FCursor) return;
  FCursor = C;
  if (FPlatform) FPlatform->CursorChanged();
}

namespace {

// Every form among Owner's components, at any depth.
void ForEachForm(TComponent& Owner, const std::function<void(TForm&)>& Action) {
  for (TComponent* C : Owner.Components()) {
    if (auto* Form = dynamic_cast<TForm*>(C)) Action(*Form);
    ForEachForm(*C, Action);
  }
}

}  // namespace

void TApplication::SetScale(int N) {
  FScale = std::clamp(N, 1, 4);
  if (FPlatform) FPlatform->SetUiScale(FScale);
  ForEachForm(*this, [](TForm& Form) { Form.ScaleChanged(); });
}

void TApplication::AddForm(TForm* Form) {
  if (!FMainForm) FMainForm = Form;
  Guarded([Form] { Form->DoCreate(); });
  if (Form->DesignVisible()) Guarded([Form] { Form->Show(); });
}

void TApplication::Run() {
  if (!FPlatform || FTerminated) return;
  FRunning = true;
  // The session may have ended while the forms were made.
  if (FSessionEnd == TSessionEnd::Waiting && FModalLoops == 0) CloseForSessionEnd();
  if (!FTerminated) FPlatform->Run();
}

void TApplication::Terminate() {
  FTerminated = true;
  if (FPlatform) FPlatform->Terminate();
}

void TApplication::EndSession() {
  if (FTerminated || FSessionEnd != TSessionEnd::NotAsked) return;
  FSessionEnd = TSessionEnd::Waiting;
  // Inside a modal loop the close waits: the command that opened the loop
  // goes on when the loop ends, and may still use what the close releases.
  if (FRunning && FModalLoops == 0) CloseForSessionEnd();
}

void TApplication::CloseForSessionEnd() {
  if (FSessionEnd != TSessionEnd::Waiting) return;
  FSessionEnd = TSessionEnd::Closing;
  if (FMainForm) Guarded([this] { FMainForm->Close(); });
  // Nothing keeps the program from ending with its session.
  if (!FTerminated) Terminate();
}

TApplication::TModalLoop::TModalLoop(TApplication* App) : FApp(App) {
  if (FApp) ++FApp->FModalLoops;
}

TApplication::TModalLoop::~TModalLoop() {
  if (!FApp || --FApp->FModalLoops > 0) return;
  // From the event loop, once the command that opened the loop has returned.
  if (FApp->FRunning && FApp->FSessionEnd == TSessionEnd::Waiting)
    FApp->FHandOffs.Post([App = FApp] { App->CloseForSessionEnd(); });
}

void TApplication::ProcessMessages() {
  if (FPlatform) FPlatform->ProcessMessages();
}

void TApplication::HandleException(const std::exception& E) {
  // Also on standard error, where a desktop session keeps its programs' output.
  std::fprintf(stderr, "%s: %s\n", FTitle.c_str(), E.what());
  MessageBox(E.what(), FTitle, MB_OK | MB_ICONSTOP);
}

void TApplication::Guarded(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& E) {
    HandleException(E);
  }
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) {
  // No one is there to answer once the program is on its way out.
  const int Cancelled = (Flags & MB_YESNO) ? IDNO : IDOK;
  if (!FPlatform || Quitting()) return Cancelled;
  const TModalLoop Loop(this);
  const int Answer = FPlatform->MessageBoxService().MessageBox(Text, Caption, Flags);
  return Quitting() ? Cancelled : Answer;
}

void TApplication::HelpCommand(int Command, std::intptr_t Data) {
  if (!FPlatform) return;
  // A missing help file is reported in a message box.
  const TModalLoop Loop(this);
  IHelpService& Help = FPlatform->HelpService();
  switch (Command) {
    case HELP_CONTEXT:
      Help.ShowTopic(FHelpFile, static_cast<int>(Data));
      break;
    case HELP_QUIT:
      Help.Quit();
      break;
    case HELP_CONTENTS:
      Help.ShowContents(FHelpFile);
      break;
    case HELP_CONTEXTPOPUP:
      Help.ShowPopup(FHelpFile, static_cast<int>(Data));
      break;
    default:
      break;
  }
}

void TApplication::HelpJump(const std::string& Topic) {
  if (!FPlatform) return;
  const TModalLoop Loop(this);
  FPlatform->HelpService().ShowKeyword(FHelpFile, Topic);
}
