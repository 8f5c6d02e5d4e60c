#pragma once

#include <string>

#include "forms/TForm.h"

class IApplicationCursor;
class IHelpCommands;
class IShellService;
class IWindowSystem;
class TGradientFill;
class TImage;
class TLabel;
class TPopupMenu;
class TShape;

// What the about box is handed.
struct TAboutServices {
  // Opens the links.
  IShellService& Shell;
  // The primary monitor, which the box is placed on.
  IWindowSystem& Windows;
  // The links' popup topics and the terms of use.
  IHelpCommands& Help;
  // The help mode is the application-wide help cursor.
  IApplicationCursor& Cursor;
  // The program's icon, which the box shows from its creation on.
  const TBitmap& Icon;
  // The clock window's what's-this menu, which the links open.
  TPopupMenu* WhatsThis;
};

// The maker's addresses the about box links to.
struct TAboutAddresses {
  // The homepage as the link shows it, and the address opened for it.
  std::string HomepageCaption;
  std::string Homepage;
  // The e-mail address as the link shows it; "mailto:" goes before it when
  // it is opened.
  std::string Email;
  // Each link's width in the dialogs' 11-pixel font, which its underline
  // matches.
  int HomepageWidth = 103;
  int EmailWidth = 92;
};

// The about box: a borderless white card with a tinted strip, the product's
// name, version and icon, a disclaimer and three links. Its "?" glyph starts
// a help mode, which is the application-wide help cursor itself: a click on
// a link then shows that link's popup help instead of following it. Created
// hidden at start and shown modally on demand.
class TForm3 : public TForm {
 public:
  TForm3(TComponent* AOwner, const TAboutServices& Services, TAboutAddresses Addresses);

  TShape* Shape1;
  TGradientFill* GradientFill1;
  TLabel* Label8;
  TLabel* Label9;
  TLabel* Label4;
  TImage* Image1;
  TShape* Shape4;
  TShape* Shape5;
  TLabel* Label19;
  TLabel* Label20;
  TImage* Image4;
  TImage* Image3;
  TImage* Image5;
  TLabel* Label12;
  TShape* Shape7;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormHide(TObject* Sender);
  void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
  void Image3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Image5Click(TObject* Sender);
  void Shape1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Label16Click(TObject* Sender);
  void Label17Click(TObject* Sender);
  void Label12Click(TObject* Sender);

 private:
  void CreateControls();
  // A link's click: its popup help in help mode, else Target opened.
  void FollowLink(const TLabel& Link, const std::string& Target);
  bool HelpMode() const;

  IShellService& FShell;
  IWindowSystem& FWindows;
  IHelpCommands& FHelp;
  IApplicationCursor& FCursor;
  const TBitmap& FIcon;
  TPopupMenu* const FWhatsThis;
  const TAboutAddresses FAddresses;
  bool FShownBefore = false;
};

extern TForm3* Form3;
