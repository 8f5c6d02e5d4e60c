#include "dialogs/TForm3.h"

#include <initializer_list>
#include <utility>

#include "components/TGradientFill.h"
#include "forms/IApplicationCursor.h"
#include "forms/IHelpCommands.h"
#include "forms/IShellService.h"
#include "forms/IWindowSystem.h"
#include "forms/TControlRow.h"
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

// The box's design. The links to the maker's homepage and e-mail address
// (Label20 and Label19) and their underlines (Shape4 and Shape5) take their
// texts and widths from the addresses given; their help numbers name their
// popup topics. The images are as large as their pictures.
constexpr TControlRow<TForm3> AboutBoxDesign[] = {
    {"Shape1", ControlIn<&TForm3::Shape1>, nullptr, 0, 0, CardWidth, CardHeight},
    {"GradientFill1", ControlIn<&TForm3::GradientFill1>, nullptr, 1, 1, 70, 309},
    {"Label8", ControlIn<&TForm3::Label8>, nullptr, 84, 24, 98, 24, "Zorbula 2"},
    {"Label9", ControlIn<&TForm3::Label9>, nullptr, 84, 51, 120, 68, "Version 2.0"},
    {"Label4", ControlIn<&TForm3::Label4>, nullptr, 84, 199, 243, 57, Disclaimer},
    {"Image1", ControlIn<&TForm3::Image1>, nullptr, 22, 27, 32, 32},
    {"Shape4", ControlIn<&TForm3::Shape4>, nullptr, 85, 282, 0, 1},
    {"Shape5", ControlIn<&TForm3::Shape5>, nullptr, 210, 282, 0, 1},
    {"Label19", ControlIn<&TForm3::Label19>, nullptr, 210, 269, 0, 13, nullptr, 12},
    {"Label20", ControlIn<&TForm3::Label20>, nullptr, 85, 269, 0, 13, nullptr, 11},
    {"Image4", ControlIn<&TForm3::Image4>, nullptr, 306, 1, AboutTabWidth, AboutTabHeight},
    {"Image3", ControlIn<&TForm3::Image3>, nullptr, 338, 2, AboutGlyphSize, AboutGlyphSize},
    {"Image5", ControlIn<&TForm3::Image5>, nullptr, 323, 2, AboutGlyphSize, AboutGlyphSize},
    // Two pixels wider than the word is in the font the layout was made for,
    // so that it is not cut off in ours.
    {"Label12", ControlIn<&TForm3::Label12>, nullptr, 160, 239, 109, 13, "Nutzungsbedingungen"},
    {"Shape7", ControlIn<&TForm3::Shape7>, nullptr, 160, 252, 108, 1},
};
static_assert(IsControlTable(AboutBoxDesign));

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
  MakeControls(*this, AboutBoxDesign);

  // The maker's addresses give their links' texts and widths, which the
  // underlines match.
  Label20->SetCaption(FAddresses.HomepageCaption);
  Label19->SetCaption(FAddresses.Email);
  for (TControl* C : std::initializer_list<TControl*>{Label20, Shape4})
    C->SetWidth(FAddresses.HomepageWidth);
  for (TControl* C : std::initializer_list<TControl*>{Label19, Shape5})
    C->SetWidth(FAddresses.EmailWidth);

  Shape1->SetBrush(TBrush{clWhite});
  Shape1->SetPen(TPen{clBlack, 1});
  GradientFill1->SetBeginColor(clWhite);
  GradientFill1->SetEndColor(StripBlue);
  GradientFill1->SetFillDirection(fdRightToLeft);
  GradientFill1->SetNumberOfColors(60);
  for (TLabel* L : {Label8, Label9, Label4, Label19, Label20, Label12}) L->SetTransparent(true);
  TFont Title;
  Title.Name = "Arial";
  Title.Height = 21;
  Title.Color = clBlack;
  Label8->SetFont(Title);
  Label9->SetWordWrap(true);
  Label4->SetWordWrap(true);
  for (TLabel* L : {Label19, Label20, Label12}) {
    TFont Font = L->Font();
    Font.Color = clBlue;
    L->SetFont(Font);
    L->SetShowAccelChar(false);
    L->SetCursor(crHandPoint);
    // Its tag numbers its popup help, which the clock window's
    // "&Direkthilfe" menu shows too.
    L->SetPopupMenu(FWhatsThis);
  }
  for (TShape* S : {Shape4, Shape5, Shape7}) {
    S->SetBrush(TBrush{clBlue});
    S->SetPen(TPen{clBlue, 1});
    S->SetCursor(crHandPoint);
  }
  // Clear until the creation event puts the program's icon in.
  Image1->Picture().Assign(TBitmap(32, 32, clNone));
  Image4->Picture().Assign(AboutTab());
  Image3->Picture().Assign(AboutCloseGlyph());
  Image5->Picture().Assign(AboutHelpGlyph());
  for (TImage* I : {Image1, Image4, Image3, Image5}) I->SetTransparent(true);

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

void TForm3::FormCreate(TObject*) {
  Image1->Picture().Assign(FIcon);
}

void TForm3::FormShow(TObject*) {
  SetWidth(Shape1->Width());
  SetHeight(Shape1->Height());
  // Places are screen pixels; the window is Scale() times the form's size.
  const TRect Screen = FWindows.PrimaryMonitor();
  const int N = Scale();
  SetLeft(Screen.Left + Screen.Width() / 2 - HalfWidthLess * N);
  SetTop(Screen.Top + Screen.Height() / 2 - HalfHeightLess * N);
  if (FShownBefore) return;
  // Only the first showing is centred on the screen from the final size.
  FShownBefore = true;
  SetBounds(Screen.Left + (Screen.Width() - Width() * N) / 2,
            Screen.Top + (Screen.Height() - Height() * N) / 2, Width(), Height());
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
