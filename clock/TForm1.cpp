/*
 * Builds the clock window in code, largely from tables of menu entries and controls, and ties its
 * events to the window's methods. The constructor makes the menus first, because the controls are
 * given PopupMenu1, then the controls, and then the pictures, which are drawn into image controls
 * that must exist by then. Menu items are stored in the window's members as they are made, and the
 * later steps reach them there.
 */
#include "clock/TForm1.h"

#include "clock/AMClock1Design.h"
#include "clock/TForm1Design.h"
#include "forms/TLocalTime.h"
#include "forms/Translate.h"
#include "resources/ClockFaces.h"
#include "resources/LargeGlyphs.h"
#include "resources/SmallGlyphs.h"
#include "resources/TinyGlyphs.h"

// The window's construction: its controls, menus, clock and pictures. The
// handlers live beside it by concern: start and close (TForm1Start), the
// digital display (TForm1Display), layouts and stay-on-top (TForm1Layout),
// the taskbar (TForm1Taskbar), the menu commands (TForm1Commands) and what
// the alarm does to the window (TForm1Alarm). They hand the work to the
// window's collaborators: the digital display (TDigitalDisplay), the tray
// dock (TTrayDock) and the window's place (TWindowPlace).

TForm1* Form1 = nullptr;

// The collaborators get references to the window while its controls are still null, so their
// constructors must not reach for any. Members are initialised in the order the header declares
// them: FDisplay and FItem have to stay ahead of FDock, which is handed both.
TForm1::TForm1(TComponent* AOwner, const TClockServices& Services)
    : TForm(AOwner),
      FShell(Services.Shell),
      FSound(Services.Sound),
      FSettings(Services.Settings),
      FWindows(Services.Windows),
      FHelp(Services.Help),
      FUiThread(Services.UiThread),
      FProgram(Services.Program),
      FAppWindow(Services.AppWindow),
      FFiles(Services.Files),
      FTimerServices(Services.Timer),
      FNotifications(Services.Notifications),
      FDisplay(*this),
      FItem(*this, FWindows, Services.TrayItem),
      FDock(*this, FDisplay, FWindows, FItem, Services.Boxes, Services.AppTitle),
      FPlace(*this, FWindows, FProgram),
      FAlarmCheck(
          Now, TSoundFolder(FFiles.SoundFolders), FSound, [this] { AlarmSwitchedOff(); },
          [this](int Minute) { AlarmRang(Minute); }) {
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
  NoTask1 = new TNoTask(this, &FWindows, Services.AppTitle);
  NoTask1->SetName("NoTask1");

  OnCreate = [this](TObject* S) { FormCreate(S); };
  OnShow = [this](TObject* S) { FormShow(S); };
  OnClose = [this](TObject* S, TCloseAction& A) { FormClose(S, A); };
  OnKeyDown = [this](TObject* S, Word& K, TShiftState Sh) { FormKeyDown(S, K, Sh); };
  NoTask1->Loaded();
}

TForm1::~TForm1() {
  // A window created later has already taken over Form1, and its pointer must survive the end of
  // this one.
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateMenus() {
  PopupMenu1 = new TPopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  for (const TMenuEntry& E : MenuEntries) {
    TMenuItem* Item = new TMenuItem(this);
    Item->SetName(E.Name);
    Item->SetCaption(Tr(E.Caption));
    Item->SetGroupIndex(E.Group);
    Item->SetRadioItem(E.Kind == ikRadio);
    // A host that draws the menu shows an unchecked check item as one too.
    Item->SetCheckItem(E.Kind == ikCheck);
    Item->SetHelpContext(E.HelpContext);
    PopupMenu1->Items().Add(Item);
    // Set once the item has its group and radio mark and sits in the menu, so that the check lands
    // on an item that already belongs to its group.
    Item->SetChecked(E.Checked);
    this->*E.Field = Item;
  }
  // The styles share one handler. The sender passed on marks a pick from the menu, which writes
  // the setting; a call with a null sender only redraws.
  for (const TDisplayStyle& S : DisplayStyles)
    (this->*S.Item)->OnClick = [this](TObject* Sender) { LCD1Click(Sender); };
  Wecker1->OnClick = [this](TObject* S) { Wecker1Click(S); };
  ImmerimVordergrund1->OnClick = [this](TObject* S) { ImmerimVordergrund1Click(S); };
  Analoguhr1->OnClick = [this](TObject* S) { Analoguhr1Click(S); };
  Standard1->OnClick = [this](TObject* S) { Standard1Click(S); };
  Mini1->OnClick = [this](TObject* S) { Mini1Click(S); };
  Taskleiste1->OnClick = [this](TObject* S) { Taskleiste1Click(S); };
  Uhrstellen1->OnClick = [this](TObject* S) { Systemzeitndern1Click(S); };
  Hilfethehmen1->OnClick = [this](TObject* S) { Hilfethehmen1Click(S); };
  Info1->OnClick = [this](TObject* S) { Info1Click(S); };
  OnlineUpdate1->OnClick = [this](TObject* S) { OnlineUpdate1Click(S); };
  Schlieen1->OnClick = [this](TObject* S) { Schlieen1Click(S); };
  // A host that draws the menu itself hears of every command's marks and
  // captions: each command may have changed some.
  for (const TMenuEntry& E : MenuEntries) {
    // The wrapping has to follow the assignments above, as it moves the handler already set into a
    // new one. A handler set later would replace the wrapper, and FItem would hear nothing of that
    // command.
    TMenuItem* Item = this->*E.Field;
    if (!Item->OnClick) continue;  // a separator
    Item->OnClick = [this, Command = std::move(Item->OnClick)](TObject* S) {
      Command(S);
      FItem.MenuChanged();
    };
  }

  PopupMenu2 = new TPopupMenu(this);
  PopupMenu2->SetName("PopupMenu2");
  Direckthilfe1 = new TMenuItem(this);
  Direckthilfe1->SetName("Direckthilfe1");
  Direckthilfe1->SetCaption(Tr("&Direkthilfe"));
  PopupMenu2->Items().Add(Direckthilfe1);
  Direckthilfe1->OnClick = [this](TObject* S) { Direckthilfe1Click(S); };

  Timer1 = new TTimer(this);
  Timer1->SetName("Timer1");
  Timer1->SetEnabled(false);
  Timer1->SetInterval(100);
  Timer1->OnTimer = [this](TObject* S) { Timer1Timer(S); };
}

void TForm1::CreateControls() {
  for (const TControlRow<TForm1>& Row : ClockControls) {
    MakeControl(*this, Row);
    // The clock is made as soon as Panel1, its parent, exists and ahead of the remaining rows;
    // once AMClock1 is set, the test keeps later rows from making another.
    if (Panel1 && !AMClock1) CreateClock();
  }
  Bevel2->SetStyle(bsRaised);
  Bevel1->SetStyle(bsRaised);
  Panel1->SetBevelOuter(bvLowered);
  for (TPanel* P : {Panel4, Panel2, Panel3}) P->SetBevelOuter(bvNone);
  ExplorerButton1->SetDropdownMenu(PopupMenu1);
  ExplorerButton1->SetPopupMenu(PopupMenu1);
  // The display's panels and every cell in them open the menu and the alarm.
  const TNotifyEvent OpenAlarm = [this](TObject* S) { Wecker1Click(S); };
  for (TPanel* P : {Panel1, Panel3, Panel4}) {
    P->SetPopupMenu(PopupMenu1);
    P->OnDblClick = OpenAlarm;
    // The loop over the table has to be finished here, as a cell added to the panel later would
    // get neither the menu nor the double click.
    for (TControl* C : P->Controls()) {
      if (auto* Cell = dynamic_cast<TImage*>(C)) {
        Cell->SetPopupMenu(PopupMenu1);
        Cell->OnDblClick = OpenAlarm;
      }
    }
  }
}

void TForm1::CreateClock() {
  AMClock1 = new TAMClock(this, FTimerServices);
  AMClock1->SetName("AMClock1");
  AMClock1->SetParent(Panel1);
  AMClock1->OnDBlClick = [this](TObject* S) { Wecker1Click(S); };
  AMClock1->OnMinute = [this](TObject* S, Word M) { TickGuarded([&] { AMClock1Minute(S, M); }); };
  AMClock1->OnSecond = [this](TObject* S, Word Sec) {
    TickGuarded([&] { AMClock1Second(S, Sec); });
  };
  // Comes last because it ends by telling the clock that loading has finished, and the handlers
  // are in place by then.
  LoadAMClock1Design(*AMClock1);
}

void TForm1::CreatePictures() {
  ImageList1 = new TImageList(this, LargeGlyphWidth, LargeGlyphHeight);
  ImageList1->SetName("ImageList1");
  ImageList1->Add(MakeLargeSheet());
  ImageList2 = new TImageList(this, SmallGlyphWidth, SmallGlyphHeight);
  ImageList2->SetName("ImageList2");
  ImageList2->Add(MakeSmallSheet());
  ImageList3 = new TImageList(this, TinyGlyphWidth, TinyGlyphHeight);
  ImageList3->SetName("ImageList3");
  ImageList3->Add(MakeTinySheet());
  // Pairs each image with the mark colour at the same index. ClockFaceCount must be 5: a smaller
  // value does not compile, and a larger one leaves null pointers that the loop would follow.
  TImage* Faces[ClockFaceCount] = {Image101, Image102, Image103, Image104, Image105};
  for (int I = 0; I < ClockFaceCount; ++I)
    Faces[I]->Picture().Assign(MakeClockFace(ClockFaceMarkColors[I]));
}
