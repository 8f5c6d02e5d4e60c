#include "forms/TApplication.h"

#include <algorithm>
#include <cstdio>

#include "forms/TForm.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TComponent(nullptr), FUIThread(std::this_thread::get_id()) {}

TApplication::~TApplication() {
  // Forms go before the platform services they may still call.
  while (!Components().empty()) delete Components().back();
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
    FApp->Post([App = FApp] { App->CloseForSessionEnd(); });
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
    case HELP_KEY:
      Help.ShowKeyword(FHelpFile, Data ? reinterpret_cast<const char*>(Data) : "");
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

bool TApplication::Synchronize(const void* Owner, const std::function<void()>& Work,
                               IHandOffWaiter* Waiter) {
  if (IsUIThread()) {
    Work();
    if (Waiter) {
      std::lock_guard<std::mutex> Lock(FHandOffLock);
      Waiter->Finished(true);
    }
    return true;
  }
  THandOff H{Owner, &Work, Waiter, nullptr};
  {
    std::lock_guard<std::mutex> Lock(FHandOffLock);
    if (std::find(FClosedOwners.begin(), FClosedOwners.end(), Owner) != FClosedOwners.end())
      return false;
    FHandOffs.push_back(&H);
  }
  if (FPlatform) FPlatform->Wake();
  if (Waiter) {
    for (;;) {
      {
        std::lock_guard<std::mutex> Lock(FHandOffLock);
        if (H.Done) break;
      }
      Waiter->Block();
    }
  } else {
    std::unique_lock<std::mutex> Lock(FHandOffLock);
    FHandOffDone.wait(Lock, [&H] { return H.Done; });
  }
  if (H.Error) std::rethrow_exception(H.Error);
  return !H.Cancelled;
}

void TApplication::Finish(THandOff& H, bool Ran) {
  H.Done = true;
  if (H.Waiter) H.Waiter->Finished(Ran);
}

void TApplication::CloseHandOffs(const void* Owner) {
  {
    std::lock_guard<std::mutex> Lock(FHandOffLock);
    FClosedOwners.push_back(Owner);
    for (auto It = FHandOffs.begin(); It != FHandOffs.end();) {
      if ((*It)->Owner == Owner) {
        (*It)->Cancelled = true;
        Finish(**It, false);
        It = FHandOffs.erase(It);
      } else {
        ++It;
      }
    }
  }
  FHandOffDone.notify_all();
}

void TApplication::ReopenHandOffs(const void* Owner) {
  std::lock_guard<std::mutex> Lock(FHandOffLock);
  const auto It = std::find(FClosedOwners.begin(), FClosedOwners.end(), Owner);
  if (It != FClosedOwners.end()) FClosedOwners.erase(It);
}

void TApplication::Post(std::function<void()> Work) {
  {
    std::lock_guard<std::mutex> Lock(FHandOffLock);
    FPosted.push_back(std::move(Work));
  }
  if (FPlatform) FPlatform->Wake();
}

void TApplication::ProcessHandOffs() {
  // Only what is waiting now: whatever arrives meanwhile has woken the
  // event loop for itself and runs on its next round. So one round meets at
  // most one tick of a timer, however long the tick took. Posted work may
  // open a modal window whose loop comes back here; each step takes one item
  // off a queue under the lock, so that is safe.
  size_t HandOffs, Posted;
  {
    std::lock_guard<std::mutex> Lock(FHandOffLock);
    HandOffs = FHandOffs.size();
    Posted = FPosted.size();
  }
  while (HandOffs-- > 0 && RunHandOff()) {
  }
  while (Posted-- > 0 && RunPosted()) {
  }
}

bool TApplication::RunHandOff() {
  THandOff* H;
  {
    std::lock_guard<std::mutex> Lock(FHandOffLock);
    if (FHandOffs.empty()) return false;
    H = FHandOffs.front();
    FHandOffs.erase(FHandOffs.begin());
  }
  std::exception_ptr Error;
  try {
    (*H->Work)();
  } catch (...) {
    Error = std::current_exception();
  }
  {
    std::lock_guard<std::mutex> Lock(FHandOffLock);
    // Moved, so that the worker holds the only reference to the error and
    // the two threads never release it concurrently.
    const bool Ran = !Error;
    H->Error = std::move(Error);
    Finish(*H, Ran);
  }
  FHandOffDone.notify_all();
  return true;
}

bool TApplication::RunPosted() {
  std::function<void()> Work;
  {
    std::lock_guard<std::mutex> Lock(FHandOffLock);
    if (FPosted.empty()) return false;
    Work = std::move(FPosted.front());
    FPosted.erase(FPosted.begin());
  }
  Guarded(Work);
  return true;
}
