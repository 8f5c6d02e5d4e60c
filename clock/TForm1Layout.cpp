#include "clock/TForm1.h"
#include "forms/TApplication.h"

void TForm1::topset() {
  if (LowerCase(inifile->ReadString("Clock", "Status", "top")) == "top" &&
      !Taskleiste1->Checked()) {
    SetFormStyle(fsNormal);
    SetFormStyle(fsStayOnTop);
    BringToFront();
  }
}

// The layout commands arrive with the layouts; start-up already calls them in
// their places.
void TForm1::Standard1Click(TObject*) {}
void TForm1::Mini1Click(TObject*) {}

void TForm1::Analoguhr1Click(TObject*) {
  TImage* BigCells[8] = {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8};
  if (Analoguhr1->Checked()) {
    for (TImage* C : BigCells) C->Show();
    Panel3->Show();
    if (!Mini1->Checked()) Panel3->SetBounds(20, 38, Panel3->Width(), 17);
    Panel4->SetTop(34);
    AMClock1->Hide();
    Analoguhr1->SetChecked(false);
  } else {
    for (TImage* C : BigCells) C->Hide();
    if (!Mini1->Checked()) Panel3->SetBounds(85, 11, Panel3->Width(), Panel3->Height());
    if (Mini1->Checked()) Panel3->Hide();
    Panel4->SetTop(30);
    AMClock1->Show();
    Analoguhr1->SetChecked(true);
  }
  if (Mini1->Checked()) Mini1Click(nullptr);
  inifile->WriteBool("Clock", "Analog", Analoguhr1->Checked());
}
