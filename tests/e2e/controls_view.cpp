// Shows the tests' demo dialog modally through the real host, centred on the
// screen, with three sounds in its list. A worker-thread timer counts ticks
// into the caption all the while ("Demo 1", "Demo 2", ...), which shows that
// the hand-offs run during the modal showing. When the dialog closes, one
// line on standard output gives the result and the values.
#include <cstdio>
#include <memory>

#include "app/ZorbulaIdentity.h"
#include "components/TThrdTimer.h"
#include "forms/TApplication.h"
#include "platform/fltk/FltkPlatform.h"
#include "platform/os/TMonotonicClock.h"
#include "tests/common/TDemoDialog.h"

int main() {
  THandOffQueue HandOffs;
  FltkPlatform Platform("./", ZorbulaIdentity());
  Application = new TApplication(HandOffs);
  Application->SetPlatform(&Platform);
  Platform.Attach(*Application, HandOffs);
  auto* Dialog = new TDemoDialog(Application);
  for (const char* Sound : {"Glocke.wav", "Hahn.wav", "Zorbula.wav"})
    Dialog->ComboBox1->Items().Add(Sound);
  Dialog->ComboBox1->SetItemIndex(2);
  Dialog->Edit1->SetText("7");
  Dialog->Edit2->SetText("5");
  int Ticks = 0;
  auto* Timer = new TThrdTimer(Application, &HandOffs, std::make_unique<TMonotonicClock>());
  Timer->SetInterval(100);
  Timer->OnTimer = [&](TObject*) { Dialog->SetCaption("Demo " + std::to_string(++Ticks)); };
  const TModalResult Result = Dialog->ShowModal();
  std::printf("result=%d hour=%s minute=%s active=%d oneshot=%d sound=%s\n", Result,
              Dialog->Edit1->Text().c_str(), Dialog->Edit2->Text().c_str(),
              Dialog->CheckBox1->Checked() ? 1 : 0, Dialog->CheckBox2->Checked() ? 1 : 0,
              Dialog->ComboBox1->Text().c_str());
  delete Application;
  return 0;
}
