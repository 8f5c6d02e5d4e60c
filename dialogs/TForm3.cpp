#include "dialogs/TForm3.h"

#include <initializer_list>
#include <utility>

#include "components/TGradientFill.h"
#include "forms/IApplicationCursor.h"
#include "forms/IHelpCommands.h"
#include "forms/IShellService.h"
#include "forms/IWindowSystem.h"
#include "forms/TImage.h"
#include "forms/TLabel.h"
#include "forms/TPopupMenu.h"
#include "forms/TShape.h"
#include "resources/AboutGlyphs.h"

TForm3* Form3 = nullptr;

namespace {

constexpr int CardWidth = 353, CardHeight = 311;
// The later showings' place, from the middle of the screen.
constexpr int HalfWidthLess = 172, HalfHeightLess = 157;
// The strip: light blue at the left edge, white at the right.
constexpr TColor StripBlue = 0xFFD1B3;

constexpr const char* Disclaimer =
    "Es wird keine Garantie auf Fehlerfreiheit gewährt. Es wird nicht für durch die "
    "Benutzung des Programms eventuell entstehende Schäden gehaftet. Mehr:";

}  // namespace

TForm3::TForm3(TComponent* AOwner, const TAboutServices& Services, TAboutAddresses Addresses)
    : TForm(AOwner),
      FShell(Services.Shell),
      FWindows(Services.Windows),
      FHelp(Services.Help),
      FCursor(Services.Cursor),
      FIcon(Services.Icon),
      FWhatsThis(Services.WhatsThis),
      FAddresses(std::move(Addresses)) {
  CreateControls();
  OnCreate = [this](TObject* S) { FormCreate(S); };
  OnShow = [this](TObject* S) { FormShow(S); };
  OnHide = [this](TObject* S) { FormHide(S); };
  OnKeyDown = [this](TObject* S, Word& Key, TShiftState Shift) { FormKeyDown(S, Key, Shift); };
}

void TForm3::CreateControls() {
  SetName("Form3");
  // A card without title bar or frame, which cannot be dragged.
  SetBorderStyle(bsNone);
  SetKeyPreview(true);
  SetBounds(0, 0, CardWidth, CardHeight);

  Shape1 = new TShape(this);
  Shape1->SetName("Shape1");
  Shape1->SetParent(this);
  Shape1->SetBounds(0, 0, CardWidth, CardHeight);
  Shape1->SetBrush(TBrush{clWhite});
  Shape1->SetPen(TPen{clBlack, 1});

  GradientFill1 = new TGradientFill(this);
  GradientFill1->SetName("GradientFill1");
  GradientFill1->SetParent(this);
  GradientFill1->SetBounds(1, 1, 70, 309);
  GradientFill1->SetBeginColor(clWhite);
  GradientFill1->SetEndColor(StripBlue);
  GradientFill1->SetFillDirection(fdRightToLeft);
  GradientFill1->SetNumberOfColors(60);

  Label8 = NewLabel("Label8", 84, 24, 98, 24, "Zorbula 2");
  TFont Title;
  Title.Name = "Arial";
  Title.Height = 21;
  Title.Color = clBlack;
  Label8->SetFont(Title);
  Label9 = NewLabel("Label9", 84, 51, 120, 68, "Version 2.0");
  Label9->SetWordWrap(true);
  Label4 = NewLabel("Label4", 84, 199, 243, 57, Disclaimer);
  Label4->SetWordWrap(true);
  // Clear until the creation event puts the program's icon in.
  Image1 = NewImage("Image1", 22, 27, TBitmap(32, 32, clNone));

  Shape4 = NewUnderline("Shape4", 85, 282, FAddresses.HomepageWidth);
  Shape5 = NewUnderline("Shape5", 210, 282, FAddresses.EmailWidth);
  Label19 = NewLink("Label19", 210, 269, FAddresses.EmailWidth, 12, FAddresses.Email);
  Label20 = NewLink("Label20", 85, 269, FAddresses.HomepageWidth, 11, FAddresses.HomepageCaption);
  Image4 = NewImage("Image4", 306, 1, AboutTab());
  Image3 = NewImage("Image3", 338, 2, AboutCloseGlyph());
  Image5 = NewImage("Image5", 323, 2, AboutHelpGlyph());
  // Two pixels wider than the word is in the font the layout was made for,
  // so that it is not cut off in ours.
  Label12 = NewLink("Label12", 160, 239, 109, 0, "Nutzungsbedingungen");
  Shape7 = NewUnderline("Shape7", 160, 252, 108);

  Image3->SetHint("Schließen");
  Image3->SetShowHint(true);
  // Each glyph's hint names what it does: the "?" does not close the box.
  Image5->SetHint("Hilfe");
  Image5->SetShowHint(true);

  // A press on the card or on what is printed on it ends the help mode.
  for (TControl* C :
       std::initializer_list<TControl*>{Shape1, GradientFill1, Label8, Label9, Label4, Image1})
    C->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
      Shape1MouseDown(S, B, Sh, X, Y);
    };
  Image3->OnMouseDown = [this](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
    Image3MouseDown(S, B, Sh, X, Y);
  };
  Image5->OnClick = [this](TObject* S) { Image5Click(S); };
  Label20->OnClick = [this](TObject* S) { Label16Click(S); };
  Label19->OnClick = [this](TObject* S) { Label17Click(S); };
  Label12->OnClick = [this](TObject* S) { Label12Click(S); };
}

TLabel* TForm3::NewLabel(const char* Name, int Left, int Top, int Width, int Height,
                         const std::string& Caption) {
  auto* L = new TLabel(this);
  L->SetName(Name);
  L->SetParent(this);
  L->SetBounds(Left, Top, Width, Height);
  L->SetTransparent(true);
  L->SetCaption(Caption);
  return L;
}

TLabel* TForm3::NewLink(const char* Name, int Left, int Top, int Width, int Tag,
                        const std::string& Caption) {
  TLabel* L = NewLabel(Name, Left, Top, Width, 13, Caption);
  TFont Font = L->Font();
  Font.Color = clBlue;
  L->SetFont(Font);
  L->SetShowAccelChar(false);
  L->SetCursor(crHandPoint);
  // The number of its popup help, which the clock window's "&Direkthilfe"
  // menu shows too.
  L->SetTag(Tag);
  L->SetHelpContext(Tag);
  L->SetPopupMenu(FWhatsThis);
  return L;
}

TShape* TForm3::NewUnderline(const char* Name, int Left, int Top, int Width) {
  auto* S = new TShape(this);
  S->SetName(Name);
  S->SetParent(this);
  S->SetBounds(Left, Top, Width, 1);
  S->SetBrush(TBrush{clBlue});
  S->SetPen(TPen{clBlue, 1});
  S->SetCursor(crHandPoint);
  return S;
}

TImage* TForm3::NewImage(const char* Name, int Left, int Top, const TBitmap& Picture) {
  auto* I = new TImage(this);
  I->SetName(Name);
  I->SetParent(this);
  I->SetBounds(Left, Top, Picture.Width(), Picture.Height());
  I->SetTransparent(true);
  I->Picture().Assign(Picture);
  return I;
}

void TForm3::FormCreate(TObject*) {
  Image1->Picture().Assign(FIcon);
}

void TForm3::FormShow(TObject*) {
  SetWidth(Shape1->Width());
  SetHeight(Shape1->Height());
  const TRect Screen = FWindows.PrimaryMonitor();
  SetLeft(Screen.Left + Screen.Width() / 2 - HalfWidthLess);
  SetTop(Screen.Top + Screen.Height() / 2 - HalfHeightLess);
  if (FShownBefore) return;
  // Only the first showing is centred on the screen from the final size.
  FShownBefore = true;
  SetBounds(Screen.Left + (Screen.Width() - Width()) / 2,
            Screen.Top + (Screen.Height() - Height()) / 2, Width(), Height());
}

void TForm3::FormHide(TObject*) {
  FCursor.SetCursor(crDefault);
}

void TForm3::FormKeyDown(TObject*, Word& Key, TShiftState) {
  if (Key == VK_ESCAPE) Close();
}

void TForm3::Image3MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  Close();
}

void TForm3::Image5Click(TObject*) {
  FCursor.SetCursor(crHelp);
}

void TForm3::Shape1MouseDown(TObject*, TMouseButton, TShiftState, int, int) {
  FCursor.SetCursor(crDefault);
}

bool TForm3::HelpMode() const {
  return FCursor.Cursor() == crHelp;
}

void TForm3::FollowLink(const TLabel& Link, const std::string& Target) {
  if (HelpMode())
    FHelp.HelpCommand(HELP_CONTEXTPOPUP, Link.Tag());
  else
    FShell.Open(Target);
  FCursor.SetCursor(crDefault);
}

void TForm3::Label16Click(TObject*) {
  FollowLink(*Label20, FAddresses.Homepage);
}

void TForm3::Label17Click(TObject*) {
  FollowLink(*Label19, "mailto:" + FAddresses.Email);
}

void TForm3::Label12Click(TObject*) {
  FHelp.HelpJump("LIZENZ");
  FCursor.SetCursor(crDefault);
}
