#pragma once

#include <exception>
#include <string>

#include "alarm/TAlarmCheck.h"
#include "clock/TDigitalDisplay.h"
#include "clock/TTrayDock.h"
#include "clock/TTrayItem.h"
#include "clock/TWindowPlace.h"
#include "components/TAMClock.h"
#include "components/TNoTask.h"
#include "components/TTimerServices.h"
#include "forms/IHelpCommands.h"
#include "forms/IMessageBoxService.h"
#include "forms/INotificationService.h"
#include "forms/IProgramControl.h"
#include "forms/IShellService.h"
#include "forms/ISoundService.h"
#include "forms/ITrayItemService.h"
#include "forms/IUiThread.h"
#include "forms/IWindowSystem.h"
#include "forms/TBevel.h"
#include "forms/TExplorerButton.h"
#include "forms/TFileLocations.h"
#include "forms/TForm.h"
#include "forms/TImage.h"
#include "forms/TImageList.h"
#include "forms/TIniFile.h"
#include "forms/TPanel.h"
#include "forms/TPopupMenu.h"
#include "forms/TTimer.h"

class TForm2;
class TForm3;
class Tupdateform;

// What the clock window is handed: the services it uses.
struct TClockServices {
  // Starts the date and time settings.
  IShellService& Shell;
  // Plays the alarm.
  ISoundService& Sound;
  // The one settings file, which the program keeps open for as long as it
  // runs.
  TIniFile& Settings;
  // The desktop's windows: the primary monitor, the panel's clock area.
  IWindowSystem& Windows;
  // The help file: its contents, the what's-this topics, and closing the
  // viewer at the close.
  IHelpCommands& Help;
  // Says that no taskbar area was found.
  IMessageBoxService& Boxes;
  // Shows a tick's error once the tick has returned.
  IUiThread& UiThread;
  // Shows the error of a place that cannot be saved, and ends the program
  // when the window closes.
  IProgramControl& Program;
  // Where the settings file and the alarm sounds are.
  TFileLocations Files;
  // What the analog clock's timer is made from.
  TTimerServices Timer{};
  // The title of the program's application window, which stays out of the
  // task list, and the caption of the window's message boxes.
  std::string AppTitle{};
  // That window, hidden whenever the clock window shows.
  TWindowHandle AppWindow = 0;
  // The desktop's own tray, for the taskbar layout where no system tray
  // takes the window in; null where there is none.
  ITrayItemService* TrayItem = nullptr;
  // Shows the ringing alarm on screen; null where there is none.
  INotificationService* Notifications = nullptr;
};

// The dialogs the clock window opens. They are made after it, as their
// controls share its what's-this menu, and handed to it then.
struct TClockDialogs {
  TForm2* Alarm = nullptr;
  TForm3* About = nullptr;
  Tupdateform* Update = nullptr;
};

// The clock window: a small frameless window that floats above the others
// and shows the time.
class TForm1 : public TForm {
 public:
  TForm1(TComponent* AOwner, const TClockServices& Services);
  ~TForm1() override;

  // The Standard layout's size, the largest of the free layouts in both
  // directions.
  static constexpr int StandardWidth = 154, StandardHeight = 69;

  TBevel* Bevel2 = nullptr;
  TBevel* Bevel1 = nullptr;
  TImage* Image101 = nullptr;
  TImage* Image102 = nullptr;
  TImage* Image103 = nullptr;
  TImage* Image104 = nullptr;
  TImage* Image105 = nullptr;
  TPanel* Panel1 = nullptr;
  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;
  TImage* Image3 = nullptr;
  TImage* Image4 = nullptr;
  TImage* Image5 = nullptr;
  TImage* Image6 = nullptr;
  TImage* Image7 = nullptr;
  TImage* Image8 = nullptr;
  TAMClock* AMClock1 = nullptr;
  TPanel* Panel4 = nullptr;
  TImage* Image21 = nullptr;
  TImage* Image22 = nullptr;
  TImage* Image29 = nullptr;
  TImage* Image23 = nullptr;
  TImage* Image24 = nullptr;
  TImage* Image30 = nullptr;
  TImage* Image25 = nullptr;
  TImage* Image26 = nullptr;
  TImage* Image27 = nullptr;
  TImage* Image28 = nullptr;
  TPanel* Panel2 = nullptr;
  TExplorerButton* ExplorerButton1 = nullptr;
  TPanel* Panel3 = nullptr;
  TImage* Image11 = nullptr;
  TImage* Image12 = nullptr;
  TImage* Image9 = nullptr;
  TImage* Image13 = nullptr;
  TImage* Image14 = nullptr;
  TImage* Image10 = nullptr;
  TImage* Image15 = nullptr;
  TImage* Image16 = nullptr;

  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Wecker1 = nullptr;
  TMenuItem* Uhrstellen1 = nullptr;
  TMenuItem* N4 = nullptr;
  TMenuItem* ImmerimVordergrund1 = nullptr;
  TMenuItem* Analoguhr1 = nullptr;
  TMenuItem* N5 = nullptr;
  TMenuItem* Standard1 = nullptr;
  TMenuItem* Mini1 = nullptr;
  TMenuItem* Taskleiste1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* LCD0 = nullptr;
  TMenuItem* LCD1 = nullptr;
  TMenuItem* LEDGrn1 = nullptr;
  TMenuItem* LEDRot1 = nullptr;
  TMenuItem* LEDPunktmatrix1 = nullptr;
  TMenuItem* Klappziffer1 = nullptr;
  TMenuItem* N3 = nullptr;
  TMenuItem* Hilfethehmen1 = nullptr;
  TMenuItem* Info1 = nullptr;
  TMenuItem* OnlineUpdate1 = nullptr;
  TMenuItem* N2 = nullptr;
  TMenuItem* Schlieen1 = nullptr;
  TPopupMenu* PopupMenu2 = nullptr;
  TMenuItem* Direckthilfe1 = nullptr;
  TTimer* Timer1 = nullptr;
  TNoTask* NoTask1 = nullptr;
  // The big digits (16 x 27) and the small ones (5 x 9), six styles each.
  TImageList* ImageList1 = nullptr;
  TImageList* ImageList2 = nullptr;
  // The tiny digits (3 x 5) of the smallest tray slots, six styles.
  TImageList* ImageList3 = nullptr;

  // The display style in use, and the index of its digit 0 in either sheet.
  int StyleIndex() const { return FDisplay.StyleIndex(); }
  int DigitBase() const { return FDisplay.DigitBase(); }
  // The area of a panel or tray the clock sits in while in the taskbar
  // layout.
  TWindowHandle trayclock() const { return FDock.trayclock; }

  // The settings file, from the window's creation to its close: no tick
  // reaches it after that.
  TIniFile* inifile = nullptr;

  // Hands the window the dialogs its commands open; a command whose dialog
  // is not there does nothing.
  void SetDialogs(const TClockDialogs& Dialogs) { FDialogs = Dialogs; }

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

  // Moves the window back onto the primary screen when it lies wholly beyond
  // one of its edges.
  void checkpos();
  // Shows the alarm time with its A and L marks; an empty hour clears it.
  void alarmdisplay(const std::string& Hour, const std::string& Minute);
  // Puts the window back on top when the stored choice asks for it.
  void topset();
  // The local zone has changed: the time and the date show the new wall
  // time at once rather than with the next second.
  void TimeZoneChanged();

  void Wecker1Click(TObject* Sender);
  // What's-this help on a dialog's control: the popup topic of its tag.
  void Direckthilfe1Click(TObject* Sender);
  void Analoguhr1Click(TObject* Sender);
  void Standard1Click(TObject* Sender);
  void Mini1Click(TObject* Sender);
  void Taskleiste1Click(TObject* Sender);
  void ImmerimVordergrund1Click(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void LCD1Click(TObject* Sender);
  void AMClock1Second(TObject* Sender, Word Second);
  void AMClock1Minute(TObject* Sender, Word Minute);
  void Systemzeitndern1Click(TObject* Sender);
  void Hilfethehmen1Click(TObject* Sender);
  void Info1Click(TObject* Sender);
  void OnlineUpdate1Click(TObject* Sender);
  void Schlieen1Click(TObject* Sender);
  // The tray item's host went away: back as a free window until it returns.
  void TrayItemLost();
  // The host of an item that waited is back: the item shows again where
  // the taskbar layout is still wanted.
  void TrayItemBack();

 protected:
  bool HasTitleBar() const override { return false; }
  void Docked(TWindowHandle Socket) override;
  void Undocked() override;
  void TrayAppeared() override;
  // A drag is a place the user chose: kept at once, so that a session or an
  // X server that ends without a close loses nothing.
  void MoveEnded() override;
  // The desktop's scale changed: the window's edges nearest the primary
  // monitor's edges stay where they were, so that a clock in a corner stays
  // in it.
  void Rescaled(int OldScale) override;

 private:
  void CreateControls();
  void CreateMenus();
  void CreateClock();
  void CreatePictures();
  // Runs a handler of the clock's time events so that an error is shown, once
  // for as long as it keeps recurring, and never stops the clock.
  template <class THandler>
  void TickGuarded(THandler&& Handler) {
    try {
      Handler();
      FLastTickError.clear();
    } catch (const std::exception& E) {
      ReportTickError(E.what(), std::current_exception());
    }
  }
  void ReportTickError(const std::string& Text, std::exception_ptr Error);
  void RestoreDisplayStyle();
  void RestoreLayout();
  // The steps Standard and Mini share: out of the panel, framed, small cells
  // as designed, back at the stored place, on top when chosen.
  void LeaveTaskbar();
  void SetBevelStrip(int Top, int Height);
  // A window that the tray item stood for shows again, laid out.
  void ShowAfterLayout();
  // The alarm has rung and switched itself off: its time goes from the
  // display, and from an open alarm dialog's boxes.
  void AlarmSwitchedOff();
  // The alarm time display as the settings have it.
  void ShowStoredAlarm();
  // The alarm of Minute (hour × 60 + minute) rings: the desktop shows it too.
  void AlarmRang(int Minute);

  std::string FLastTickError;
  bool FShowAfterLayout = false;
  IShellService& FShell;
  ISoundService& FSound;
  TIniFile& FSettings;
  IWindowSystem& FWindows;
  IHelpCommands& FHelp;
  IUiThread& FUiThread;
  IProgramControl& FProgram;
  const TWindowHandle FAppWindow;
  TClockDialogs FDialogs;
  const TFileLocations FFiles;
  const TTimerServices FTimerServices;
  INotificationService* const FNotifications;
  TDigitalDisplay FDisplay;
  TTrayItem FItem;
  TTrayDock FDock;
  TWindowPlace FPlace;
  // The last step of every second's handler.
  TAlarmCheck FAlarmCheck;
};

extern TForm1* Form1;
// The area of a panel the clock sits in while in the taskbar layout.
extern TWindowHandle trayclock;
