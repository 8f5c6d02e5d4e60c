#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "forms/IApplicationCursor.h"
#include "forms/IHelpCommands.h"
#include "forms/IMessageBoxService.h"
#include "forms/IPlatform.h"
#include "forms/IProgramControl.h"
#include "forms/IUiSession.h"
#include "forms/TBitmap.h"
#include "forms/TComponent.h"
#include "forms/TFileLocations.h"
#include "forms/THandOffQueue.h"

class TForm;

// The program as a whole: title and help file, the forms, the event loop,
// the general error handler and the session. Its help commands, message
// boxes and cursor are handed to the forms that use them; the platform's
// windows meet it as their session. The work other threads hand to the UI
// thread goes through the hand-off queue it is given, which outlives it;
// posted work runs there inside its error handler.
class TApplication : public TComponent,
                     public IUiSession,
                     public IHelpCommands,
                     public IMessageBoxService,
                     public IApplicationCursor,
                     public IProgramControl {
 public:
  explicit TApplication(THandOffQueue& HandOffs);
  ~TApplication() override;

  bool HasPlatform() const { return FPlatform != nullptr; }
  IPlatform& Platform() const { return *FPlatform; }
  // Also the event loop the hand-off queue wakes.
  void SetPlatform(IPlatform* P) {
    FPlatform = P;
    FHandOffs.SetPlatform(P);
  }
  THandOffQueue& HandOffs() const { return FHandOffs; }

  // The full path of the running executable.
  const std::string& ExeName() const { return FExeName; }
  // Also makes the file locations those of a portable copy in its folder.
  void SetExeName(const std::string& N) {
    FExeName = N;
    FFiles = TFileLocations::Portable(N);
  }
  // Where settings, sounds, help and temporary files live.
  const TFileLocations& FileLocations() const { return FFiles; }
  void SetFileLocations(TFileLocations Files) { FFiles = std::move(Files); }

  // Creates the hidden application window that stands for the running program.
  void Initialize();
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& T);
  TWindowHandle Handle() const { return FHandle; }
  const std::string& HelpFile() const { return FHelpFile; }
  void SetHelpFile(const std::string& F) { FHelpFile = F; }
  // The application-wide cursor: other than crDefault, it shows over every
  // window of the program instead of the controls' own cursors.
  TCursor Cursor() const override { return FCursor; }
  void SetCursor(TCursor C) override;
  // The program's icon as the forms show it; clNone pixels are transparent.
  const TBitmap& Icon() const { return FIcon; }
  void SetIcon(const TBitmap& Icon) { FIcon = Icon; }
  // The scale (1..4) of every form without its own and of the platform's
  // menus, message boxes, help popups and save dialog.
  int Scale() const { return FScale; }
  void SetScale(int N);

  // Creates a form owned by the application, runs its creation event and
  // shows it when its design says so. The first form is the main form.
  // Further arguments go to the form's constructor after the owner: that is
  // how a form is handed the services it uses.
  template <class T, class... TServices>
  void CreateForm(T*& Reference, TServices&&... Services) {
    Reference = new T(this, std::forward<TServices>(Services)...);
    AddForm(Reference);
  }
  TForm* MainForm() const override { return FMainForm; }

  void Run();
  void Terminate() override;
  bool Terminated() const { return FTerminated; }
  void ProcessMessages();

  // The program is asked to end from outside, as a session that ends asks
  // it: modal forms, message boxes and menus that are open end as if
  // cancelled, new ones end at once, and when the last has ended, from the
  // event loop, the main form closes as by its close command. Asking again
  // changes nothing.
  void EndSession();
  // Whether modal loops are to end now: the program terminates, or its
  // session ends.
  bool Quitting() const override { return FTerminated || FSessionEnd != TSessionEnd::NotAsked; }
  // Marks a modal loop (a modal form, a message box, a menu, a platform
  // dialog) for its lifetime: a session that ends closes the main form only
  // once no such loop runs.
  class TModalLoop {
   public:
    explicit TModalLoop(TApplication* App);
    ~TModalLoop();
    TModalLoop(const TModalLoop&) = delete;
    TModalLoop& operator=(const TModalLoop&) = delete;

   private:
    TApplication* FApp;
  };

  // Shows the error in a message box; the program goes on.
  void HandleException(const std::exception& E);
  // Runs Action and passes any error it raises to HandleException.
  void Guarded(const std::function<void()>& Action) override;

  int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) override;
  void HelpCommand(int Command, std::intptr_t Data) override;
  void HelpContext(int Context) { HelpCommand(HELP_CONTEXT, Context); }
  void HelpJump(const std::string& Topic) override;

 private:
  void AddForm(TForm* Form);
  // The session's end closes the main form, once no modal loop runs.
  void CloseForSessionEnd();

  THandOffQueue& FHandOffs;
  IPlatform* FPlatform = nullptr;
  std::string FExeName;
  TFileLocations FFiles;
  std::string FTitle;
  std::string FHelpFile;
  TWindowHandle FHandle = 0;
  TCursor FCursor = crDefault;
  TBitmap FIcon;
  int FScale = 1;
  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  // Run has begun: the event loop is the outermost one.
  bool FRunning = false;
  int FModalLoops = 0;
  enum class TSessionEnd { NotAsked, Waiting, Closing };
  TSessionEnd FSessionEnd = TSessionEnd::NotAsked;
};

// The one application object of the program.
extern TApplication* Application;
