#include "clock/TForm1.h"

#include <cstdio>

#include "clock/AMClock1Design.h"
#include "forms/TApplication.h"
#include "forms/TLocalTime.h"
#include "resources/ClockFaces.h"
#include "resources/GlyphStyle.h"
#include "resources/LargeGlyphs.h"
#include "resources/SmallGlyphs.h"

TForm1* Form1 = nullptr;
std::string progdir;
TIniFile* inifile = nullptr;

namespace {

struct TImageCell {
  const char* Name;
  TImage* TForm1::*Field;
  TPanel* TForm1::*Parent;  // null: on the form itself
  int Left, Top, Width, Height;
};

// The image cells in their designed places, in creation (and so drawing) order.
const TImageCell ImageCells[] = {
    {"Image101", &TForm1::Image101, nullptr, 153, 11, 48, 41},
    {"Image102", &TForm1::Image102, nullptr, 204, 10, 48, 41},
    {"Image103", &TForm1::Image103, nullptr, 256, 10, 48, 41},
    {"Image104", &TForm1::Image104, nullptr, 307, 10, 48, 41},
    {"Image105", &TForm1::Image105, nullptr, 360, 11, 48, 41},
    {"Image1", &TForm1::Image1, &TForm1::Panel1, 6, 6, 16, 27},
    {"Image2", &TForm1::Image2, &TForm1::Panel1, 22, 6, 16, 27},
    {"Image3", &TForm1::Image3, &TForm1::Panel1, 45, 6, 16, 27},
    {"Image4", &TForm1::Image4, &TForm1::Panel1, 61, 6, 16, 27},
    {"Image5", &TForm1::Image5, &TForm1::Panel1, 84, 6, 16, 27},
    {"Image6", &TForm1::Image6, &TForm1::Panel1, 100, 6, 16, 27},
    {"Image7", &TForm1::Image7, &TForm1::Panel1, 40, 6, 3, 27},
    {"Image8", &TForm1::Image8, &TForm1::Panel1, 79, 6, 3, 27},
    {"Image21", &TForm1::Image21, &TForm1::Panel4, 2, 3, 5, 9},
    {"Image22", &TForm1::Image22, &TForm1::Panel4, 8, 3, 5, 9},
    {"Image29", &TForm1::Image29, &TForm1::Panel4, 15, 3, 1, 9},
    {"Image23", &TForm1::Image23, &TForm1::Panel4, 18, 3, 5, 9},
    {"Image24", &TForm1::Image24, &TForm1::Panel4, 24, 3, 5, 9},
    {"Image30", &TForm1::Image30, &TForm1::Panel4, 30, 3, 1, 9},
    {"Image25", &TForm1::Image25, &TForm1::Panel4, 34, 3, 5, 9},
    {"Image26", &TForm1::Image26, &TForm1::Panel4, 40, 3, 5, 9},
    {"Image27", &TForm1::Image27, &TForm1::Panel4, 46, 3, 5, 9},
    {"Image28", &TForm1::Image28, &TForm1::Panel4, 52, 3, 5, 9},
    {"Image11", &TForm1::Image11, &TForm1::Panel3, 6, 5, 5, 9},
    {"Image12", &TForm1::Image12, &TForm1::Panel3, 12, 5, 5, 9},
    {"Image9", &TForm1::Image9, &TForm1::Panel3, 19, 5, 1, 9},
    {"Image13", &TForm1::Image13, &TForm1::Panel3, 22, 5, 5, 9},
    {"Image14", &TForm1::Image14, &TForm1::Panel3, 28, 5, 5, 9},
    {"Image10", &TForm1::Image10, &TForm1::Panel3, 35, 5, 1, 9},
    {"Image15", &TForm1::Image15, &TForm1::Panel3, 38, 5, 5, 9},
    {"Image16", &TForm1::Image16, &TForm1::Panel3, 44, 5, 5, 9},
};

enum TItemKind { ikPlain, ikSeparator, ikCheck, ikRadio };

struct TMenuEntry {
  const char* Name;
  TMenuItem* TForm1::*Field;
  const char* Caption;
  int Group;
  TItemKind Kind;
  bool Checked;
  int HelpContext;
};

const TMenuEntry MenuEntries[] = {
    {"Wecker1", &TForm1::Wecker1, "&Wecker...", 1, ikPlain, false, 1},
    {"Uhrstellen1", &TForm1::Uhrstellen1, "&Uhr stellen...", 1, ikPlain, false, 2},
    {"N4", &TForm1::N4, "-", 1, ikSeparator, false, 0},
    {"ImmerimVordergrund1", &TForm1::ImmerimVordergrund1, "&Immer im Vordergrund", 1, ikCheck, true,
     3},
    {"Analoguhr1", &TForm1::Analoguhr1, "&Analoguhr", 1, ikCheck, false, 8},
    {"N5", &TForm1::N5, "-", 2, ikSeparator, false, 0},
    {"Standard1", &TForm1::Standard1, "Standard", 3, ikRadio, false, 11},
    {"Mini1", &TForm1::Mini1, "&Mini", 3, ikRadio, false, 9},
    {"Taskleiste1", &TForm1::Taskleiste1, "In die &Taskleiste", 3, ikRadio, false, 10},
    {"N1", &TForm1::N1, "-", 3, ikSeparator, false, 0},
    {"LCD0", &TForm1::LCD0, "LCD -Display", 4, ikRadio, false, 4},
    {"LCD1", &TForm1::LCD1, "LCD -Display bel.", 4, ikRadio, false, 4},
    {"LEDGrn1", &TForm1::LEDGrn1, "LED -Display Grün", 4, ikRadio, true, 4},
    {"LEDRot1", &TForm1::LEDRot1, "LED -Display Rot", 4, ikRadio, false, 4},
    {"LEDPunktmatrix1", &TForm1::LEDPunktmatrix1, "LED -Punktmatrix", 4, ikRadio, false, 4},
    {"Klappziffer1", &TForm1::Klappziffer1, "Klappziffer -Display", 4, ikRadio, false, 4},
    {"N3", &TForm1::N3, "-", 4, ikSeparator, false, 0},
    {"Hilfethehmen1", &TForm1::Hilfethehmen1, "&Hilfethehmen", 4, ikPlain, false, 5},
    {"Info1", &TForm1::Info1, "Inf&o...", 4, ikPlain, false, 6},
    {"OnlineUpdate1", &TForm1::OnlineUpdate1, "Online-U&pdate", 4, ikPlain, false, 0},
    {"N2", &TForm1::N2, "-", 4, ikSeparator, false, 222},
    {"Schlieen1", &TForm1::Schlieen1, "Uhr &schließen", 4, ikPlain, false, 222},
};

// The six display styles, by style index: the menu item that picks each, its
// stored name, the colour of the digit panels, the hands' colour and the
// face of the analog clock.
struct TDisplayStyle {
  TMenuItem* TForm1::*Item;
  const char* Display;
  TColor PanelColor;
  TColor HandColor;
  TImage* TForm1::*Face;
};

const TDisplayStyle DisplayStyles[GlyphStyleCount] = {
    {&TForm1::LEDGrn1, "LEDGruen", clBlack, RGB(0, 255, 0), &TForm1::Image103},
    {&TForm1::LEDRot1, "LEDRot", clBlack, RGB(255, 0, 0), &TForm1::Image102},
    {&TForm1::LCD1, "LCDBeleuchtet", RGB(0, 255, 255), clBlack, &TForm1::Image101},
    {&TForm1::LCD0, "LCD", RGB(100, 145, 102), clBlack, &TForm1::Image101},
    {&TForm1::LEDPunktmatrix1, "LEDMatrix", clBlack, RGB(0, 255, 255), &TForm1::Image105},
    {&TForm1::Klappziffer1, "Klappziffer", clBlack, RGB(255, 255, 255), &TForm1::Image104},
};

template <class T>
T* Make(TComponent* Owner, TWinControl* Parent, const char* Name, int L, int T_, int W, int H) {
  T* C = new T(Owner);
  C->SetName(Name);
  C->SetParent(Parent);
  C->SetBounds(L, T_, W, H);
  return C;
}

}  // namespace

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) {
  SetName("Form1");
  Form1 = this;
  SetBorderStyle(bsDialog);
  SetFormStyle(fsStayOnTop);
  SetBounds(317, 93, 0, 0);
  SetClientWidth(146);
  SetClientHeight(63);
  SetColor(clBtnFace);
  SetKeyPreview(true);
  SetDesignVisible(true);
  CreateMenus();
  CreateControls();
  CreatePictures();
  SetPopupMenu(PopupMenu1);

  OnCreate = [this](TObject* S) { FormCreate(S); };
  OnShow = [this](TObject* S) { FormShow(S); };
  OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
  OnKeyDown = [this](TObject* S, Word& K, TShiftState Sh) { FormKeyDown(S, K, Sh); };
}

TForm1::~TForm1() {
  delete GlyphBuffer;
  GlyphBuffer = nullptr;
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateMenus() {
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  for (const TMenuEntry& E : MenuEntries) {
    TMenuItem* Item = new TMenuItem(this);
    Item->SetName(E.Name);
    Item->SetCaption(E.Caption);
    Item->SetGroupIndex(E.Group);
    Item->SetRadioItem(E.Kind == ikRadio);
    Item->SetHelpContext(E.HelpContext);
    PopupMenu1->Items().Add(Item);
    Item->SetChecked(E.Checked);
    this->*E.Field = Item;
  }
  for (const TDisplayStyle& S : DisplayStyles)
    (this->*S.Item)->OnClick = [this](TObject* Sender) { LCD1Click(Sender); };
  Wecker1->OnClick = [this](TObject* S) { Wecker1Click(S); };
  Analoguhr1->OnClick = [this](TObject* S) { Analoguhr1Click(S); };
  Standard1->OnClick = [this](TObject* S) { Standard1Click(S); };
  Mini1->OnClick = [this](TObject* S) { Mini1Click(S); };
  Taskleiste1->OnClick = [this](TObject* S) { Taskleiste1Click(S); };
  Schlieen1->OnClick = [this](TObject* S) { Schlieen1Click(S); };

  PopupMenu2 = new TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Direckthilfe1 = new TMenuItem(this);
  Direckthilfe1->SetName("Direckthilfe1");
  Direckthilfe1->SetCaption("&Direkthilfe");
  PopupMenu2->Items().Add(Direckthilfe1);

  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetEnabled(false);
  Timer1->SetInterval(100);
}

void TForm1::CreateControls() {
  const TNotifyEvent OpenAlarm = [this](TObject* S) { Wecker1Click(S); };

  Bevel2 = Make<TBevel>(this, this, "Bevel2", 10, 6, 3, 40);
  Bevel2->SetStyle(bsRaised);
  Bevel1 = Make<TBevel>(this, this, "Bevel1", 6, 6, 3, 40);
  Bevel1->SetStyle(bsRaised);

  Panel1 = Make<TPanel>(this, this, "Panel1", 19, 6, 123, 51);
  Panel1->SetBevelOuter(bvLowered);
  CreateClock();
  Panel4 = Make<TPanel>(this, Panel1, "Panel4", 58, 34, 59, 15);
  Panel4->SetBevelOuter(bvNone);
  Panel2 = Make<TPanel>(this, this, "Panel2", 1, 46, 17, 12);
  Panel2->SetBevelOuter(bvNone);
  ExplorerButton1 = Make<TExplorerButton>(this, Panel2, "ExplorerButton1", 1, 1, 14, 10);
  ExplorerButton1->SetDropdownMenu(PopupMenu1);
  ExplorerButton1->SetPopupMenu(PopupMenu1);
  Panel3 = Make<TPanel>(this, this, "Panel3", 20, 38, 56, 17);
  Panel3->SetBevelOuter(bvNone);

  for (TPanel* P : {Panel1, Panel3, Panel4}) {
    P->SetPopupMenu(PopupMenu1);
    P->OnDblClick = OpenAlarm;
  }
  for (const TImageCell& C : ImageCells) {
    TWinControl* Parent = C.Parent ? static_cast<TWinControl*>(this->*C.Parent) : this;
    TImage* Image = Make<TImage>(this, Parent, C.Name, C.Left, C.Top, C.Width, C.Height);
    if (C.Parent) {
      Image->SetPopupMenu(PopupMenu1);
      Image->OnDblClick = OpenAlarm;
    }
    this->*C.Field = Image;
  }
}

void TForm1::CreateClock() {
  AMClock1 = new TAMClock(this);
  AMClock1->SetName("AMClock1");
  AMClock1->SetParent(Panel1);
  AMClock1->OnDBlClick = [this](TObject* S) { Wecker1Click(S); };
  AMClock1->OnMinute = [this](TObject* S, Word M) { TickGuarded([&] { AMClock1Minute(S, M); }); };
  AMClock1->OnSecond = [this](TObject* S, Word Sec) {
    TickGuarded([&] { AMClock1Second(S, Sec); });
  };
  LoadAMClock1Design(*AMClock1);
}

void TForm1::CreatePictures() {
  ImageList1 = new TImageList(this, LargeGlyphWidth, LargeGlyphHeight);
  ImageList1->SetName("ImageList1");
  ImageList1->Add(MakeLargeSheet());
  ImageList2 = new TImageList(this, SmallGlyphWidth, SmallGlyphHeight);
  ImageList2->SetName("ImageList2");
  ImageList2->Add(MakeSmallSheet());
  TImage* Faces[ClockFaceCount] = {Image101, Image102, Image103, Image104, Image105};
  for (int I = 0; I < ClockFaceCount; ++I)
    Faces[I]->Picture().Assign(MakeClockFace(ClockFaceMarkColors[I]));
}

void TForm1::FormCreate(TObject*) {
  const std::string& Exe = Application->ExeName();
  progdir = Exe.substr(0, Exe.find_last_of('/') + 1);
  if (progdir.empty() || progdir.back() != '/') progdir += '/';
  GlyphBuffer = new TBitmap();
  inifile = new TIniFile(progdir + "Zorbula.ini");

  const bool Analog = inifile->ReadBool("Clock", "Analog", false);
  Analoguhr1->SetChecked(!Analog);
  Analoguhr1Click(nullptr);

  if (LowerCase(inifile->ReadString("Clock", "Status", "top")) == "top") {
    SetFormStyle(fsNormal);
    SetFormStyle(fsStayOnTop);
    BringToFront();
    ImmerimVordergrund1->SetChecked(true);
  } else {
    SetFormStyle(fsNormal);
    ImmerimVordergrund1->SetChecked(false);
  }

  RestoreDisplayStyle();

  const int ScreenWidth = Application->Platform().WindowSystem().ScreenWidth();
  SetLeft(inifile->ReadInteger("Clock", "UhrposX", ScreenWidth - Width()));
  SetTop(inifile->ReadInteger("Clock", "UhrposY", 0));
  checkpos();

  RestoreLayout();
}

void TForm1::RestoreDisplayStyle() {
  // Only an exact match selects a style; anything else leaves the designed one.
  const std::string Display = inifile->ReadString("Clock", "Display", "LCD");
  for (const TDisplayStyle& S : DisplayStyles)
    if (Display == S.Display) (this->*S.Item)->SetChecked(true);
  LCD1Click(nullptr);
}

void TForm1::RestoreLayout() {
  const std::string Style = LowerCase(inifile->ReadString("Clock", "Style", "standard"));
  if (Style == "standard")
    Standard1Click(nullptr);
  else if (Style == "mini")
    Mini1Click(nullptr);
  else if (Style == "taskbar")
    Taskleiste1Click(nullptr);
}

void TForm1::FormShow(TObject*) {
  // The application window must never show up as a task of its own.
  Application->Platform().WindowSystem().ShowWindow(Application->Handle(), SW_HIDE);
}

void TForm1::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_F1) Application->HelpCommand(HELP_CONTENTS, 0);
}

void TForm1::FormClose(TObject*, TCloseAction&) {
  // No tick may reach the settings once they are released.
  AMClock1->SetEnabled(false);
  Application->HelpCommand(HELP_QUIT, 0);
  if (!Taskleiste1->Checked()) {
    // A position that cannot be saved is reported, but never keeps the
    // clock from closing.
    Application->Guarded([this] {
      inifile->WriteInteger("Clock", "UhrposX", Left());
      inifile->WriteInteger("Clock", "UhrposY", Top());
    });
  }
  delete inifile;
  inifile = nullptr;
  delete GlyphBuffer;
  GlyphBuffer = nullptr;
  Application->Terminate();
}

void TForm1::checkpos() {
  IWindowSystem& Screen = Application->Platform().WindowSystem();
  const int W = Screen.ScreenWidth(), H = Screen.ScreenHeight();
  if (Left() > W) SetLeft(W - Width());
  if (Top() > H) SetTop(H - Height());
  if (Left() + Width() < 0) SetLeft(0);
  if (Top() + Height() < 0) SetTop(0);
}

void TForm1::topset() {
  if (LowerCase(inifile->ReadString("Clock", "Status", "top")) == "top" &&
      !Taskleiste1->Checked()) {
    SetFormStyle(fsNormal);
    SetFormStyle(fsStayOnTop);
    BringToFront();
  }
}

void TForm1::Schlieen1Click(TObject*) {
  Close();
}

// The commands below arrive with the alarm dialog and the layouts; start-up
// already calls them in their places.
void TForm1::Wecker1Click(TObject*) {}
void TForm1::Standard1Click(TObject*) {}
void TForm1::Mini1Click(TObject*) {}
void TForm1::Taskleiste1Click(TObject*) {}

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

void TForm1::LCD1Click(TObject* Sender) {
  for (const TDisplayStyle& S : DisplayStyles) {
    if (Sender != this->*S.Item) continue;
    (this->*S.Item)->SetChecked(true);
    inifile->WriteString("Clock", "Display", S.Display);
  }
  StyleIndex = 0;
  for (int I = 0; I < GlyphStyleCount; ++I)
    if ((this->*DisplayStyles[I].Item)->Checked()) StyleIndex = I;
  DigitBase = 10 * StyleIndex;
  const TDisplayStyle& Style = DisplayStyles[StyleIndex];
  for (TPanel* P : {Panel1, Panel3, Panel4}) P->SetColor(Style.PanelColor);
  for (THand* Hand : {&AMClock1->HoursHand(), &AMClock1->MinutesHand(), &AMClock1->SecondsHand()})
    Hand->SetColor(Style.HandColor);
  AMClock1->SetPicture((this->*Style.Face)->Picture());

  DrawGlyph(*ImageList1, ColonGlyph(StyleIndex), *Image7);
  DrawGlyph(*ImageList1, ColonGlyph(StyleIndex), *Image8);
  DrawGlyph(*ImageList2, ColonGlyph(StyleIndex), *Image9);
  DrawGlyph(*ImageList2, ColonGlyph(StyleIndex), *Image10);
  DrawGlyph(*ImageList2, DateDotGlyph(StyleIndex), *Image29);
  DrawGlyph(*ImageList2, DateDotGlyph(StyleIndex), *Image30);
  DrawGlyph(*ImageList2, LetterAGlyph(StyleIndex), *Image11);
  DrawGlyph(*ImageList2, LetterLGlyph(StyleIndex), *Image12);

  if (inifile->ReadBool("Wecker", "Aktiv", false)) {
    const std::string Minute = inifile->ReadString("Wecker", "Minute", "00");
    const std::string Hour = inifile->ReadString("Wecker", "Stunde", "00");
    alarmdisplay(Hour, Minute);
  } else {
    alarmdisplay("", "");
  }
  AMClock1Second(nullptr, 0);
  AMClock1Minute(nullptr, 0);
}

void TForm1::DrawGlyph(const TImageList& Sheet, int Index, TImage& Target) {
  Sheet.GetBitmap(Index, *GlyphBuffer);
  Target.Picture().Assign(*GlyphBuffer);
}

void TForm1::DrawDigit(const TImageList& Sheet, char Digit, TImage& Target) {
  // A character that is no digit (from a hand-edited settings file) leaves
  // its cell empty rather than showing a wrong glyph.
  if (Digit >= '0' && Digit <= '9')
    DrawGlyph(Sheet, Digit - '0' + DigitBase, Target);
  else
    Target.Picture().Clear();
}

TImage& TForm1::Cell(const char* Prefix, int Number) {
  char Name[16];
  std::snprintf(Name, sizeof Name, "image%s%d", Prefix, Number);
  return *static_cast<TImage*>(FindComponent(Name));
}

void TForm1::AMClock1Second(TObject*, Word) {
  if (!inifile) return;
  // The time is always shown as hh:mm:ss in 24-hour form, whatever the locale.
  const TLocalTime T = Now();
  char Text[16];
  std::snprintf(Text, sizeof Text, "%02d:%02d:%02d", T.Hour % 100, T.Minute % 100, T.Second % 100);
  const bool Small = Mini1->Checked() || Taskleiste1->Checked();
  const TImageList& Sheet =
      *static_cast<TImageList*>(FindComponent(Small ? "imagelist2" : "imagelist1"));
  if (Small) {
    // Both colons belong to the time here; the one between minutes and
    // seconds would otherwise follow the alarm display.
    DrawGlyph(Sheet, ColonGlyph(StyleIndex), *Image9);
    DrawGlyph(Sheet, ColonGlyph(StyleIndex), *Image10);
  }
  const int Positions[6] = {0, 1, 3, 4, 6, 7};
  for (int K = 1; K <= 6; ++K) {
    const char Digit = Text[Positions[K - 1]];
    TImage& Target = Cell(Small ? "1" : "", K);
    if (K == 1 && Digit == '0')
      Target.Picture().Clear();
    else
      DrawDigit(Sheet, Digit, Target);
  }
}

void TForm1::AMClock1Minute(TObject*, Word) {
  if (!inifile) return;
  // Day, month and year in that order, whatever the locale.
  const TLocalTime T = Now();
  char Text[16];
  std::snprintf(Text, sizeof Text, "%02d.%02d.%04d", T.Day % 100, T.Month % 100, T.Year % 10000);
  TImage* Cells[8] = {Image21, Image22, Image23, Image24, Image25, Image26, Image27, Image28};
  const int Positions[8] = {0, 1, 3, 4, 6, 7, 8, 9};
  for (int I = 0; I < 8; ++I) {
    if (I == 0 && Text[0] == '0')
      Cells[I]->Picture().Clear();
    else
      DrawDigit(*ImageList2, Text[Positions[I]], *Cells[I]);
  }
}

void TForm1::alarmdisplay(const std::string& Hour, const std::string& Minute) {
  Image9->Picture().Clear();
  if (Hour.empty()) {
    for (TImage* C : {Image11, Image12, Image13, Image14, Image10, Image15, Image16})
      C->Picture().Clear();
    return;
  }
  const auto At = [](const std::string& S, size_t I) { return I < S.size() ? S[I] : '\0'; };
  if (At(Hour, 0) == '0')
    Image13->Picture().Clear();
  else
    DrawDigit(*ImageList2, At(Hour, 0), *Image13);
  DrawDigit(*ImageList2, At(Hour, 1), *Image14);
  DrawDigit(*ImageList2, At(Minute, 0), *Image15);
  DrawDigit(*ImageList2, At(Minute, 1), *Image16);
  DrawGlyph(*ImageList2, ColonGlyph(StyleIndex), *Image10);
  DrawGlyph(*ImageList2, LetterAGlyph(StyleIndex), *Image11);
  DrawGlyph(*ImageList2, LetterLGlyph(StyleIndex), *Image12);
}

void TForm1::ReportTickError(const std::exception& E) {
  // The same error a second later is not news; a new one is.
  if (E.what() == FLastTickError) return;
  FLastTickError = E.what();
  Application->HandleException(E);
}
