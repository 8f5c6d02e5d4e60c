#include <string>

#include "clock/TForm1.h"
#include "clock/TForm1Design.h"
#include "forms/TLocalTime.h"

void TForm1::LCD1Click(TObject* Sender) {
  for (const TDisplayStyle& S : DisplayStyles) {
    if (Sender != this->*S.Item) continue;
    (this->*S.Item)->SetChecked(true);
    inifile->WriteString("Clock", "Display", S.Display);
  }
  int Style = 0;
  for (int I = 0; I < GlyphStyleCount; ++I)
    if ((this->*DisplayStyles[I].Item)->Checked()) Style = I;
  FDisplay.ApplyStyle(Style);
  ShowStoredAlarm();
  AMClock1Second(nullptr, 0);
  AMClock1Minute(nullptr, 0);
}

void TForm1::AMClock1Second(TObject*, Word) {
  if (!inifile) return;
  const TLocalTime T = Now();
  FDisplay.ShowTime(T, Mini1->Checked() || Taskleiste1->Checked());
  FItem.Tick(T, FDisplay.StyleIndex());
  if (!FDisplay.ShowsDateOf(T)) AMClock1Minute(nullptr, 0);
  FAlarmCheck.Check(TAlarmSettings(*inifile));
}

void TForm1::AMClock1Minute(TObject*, Word) {
  if (!inifile) return;
  FDisplay.ShowDate(Now());
}

void TForm1::TimeZoneChanged() {
  AMClock1Second(nullptr, 0);
}

void TForm1::alarmdisplay(const std::string& Hour, const std::string& Minute) {
  FDisplay.ShowAlarm(Hour, Minute);
}

void TForm1::ReportTickError(const std::string& Text, std::exception_ptr Error) {
  // The same error a second later is not news; a new one is.
  if (Text == FLastTickError) return;
  FLastTickError = Text;
  // Shown once the tick has returned: a message box opened inside it would
  // hold the timer's worker in its hand-off until closed, and the hands, the
  // digits and the alarm check would stand still meanwhile.
  FUiThread.Post([&Program = FProgram, Error] {
    Program.Guarded([&Error] { std::rethrow_exception(Error); });
  });
}
