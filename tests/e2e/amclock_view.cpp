// Shows the clock window's analog clock AMClock1 on its own through the real
// host: a frameless 51 x 51 window at (100, 100) holding a white panel, with
// the clock at (2, 2) of the panel. Runs until it is killed.
#include <memory>

#include "app/ZorbulaIdentity.h"
#include "clock/AMClock1Design.h"
#include "components/TAMClock.h"
#include "forms/TApplication.h"
#include "forms/TForm.h"
#include "forms/TLocalTime.h"
#include "forms/TPanel.h"
#include "platform/fltk/FltkPlatform.h"
#include "platform/os/LinuxSystemClock.h"
#include "platform/os/PosixThreadScheduler.h"
#include "platform/os/TMonotonicClock.h"

int main() {
  static LinuxSystemClock SystemClock;
  SetSystemClock(&SystemClock);
  THandOffQueue HandOffs;
  FltkPlatform Platform("./", ZorbulaIdentity());
  Application = new TApplication(HandOffs);
  Application->SetPlatform(&Platform);
  Platform.Attach(*Application, HandOffs);
  auto* Form = new TForm(Application);
  Form->SetBorderStyle(bsNone);
  Form->SetBounds(100, 100, 51, 51);
  auto* Panel1 = new TPanel(Form);
  Panel1->SetParent(Form);
  Panel1->SetBounds(0, 0, 51, 51);
  Panel1->SetBevelOuter(bvNone);
  Panel1->SetColor(clWhite);
  auto* AMClock1 = new TAMClock(
      Form, TTimerServices{&HandOffs, [] { return std::make_unique<TMonotonicClock>(); },
                           [] { return std::make_unique<PosixThreadScheduler>(); }});
  AMClock1->SetParent(Panel1);
  LoadAMClock1Design(*AMClock1);
  Form->Show();
  Application->Run();
  delete Application;
  return 0;
}
