#include "platform/fltk/FltkSaveDialogService.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Menu_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "platform/fltk/FltkUiScale.h"
#include "platform/fltk/FltkWidgetScale.h"

namespace {

// The chooser's widgets whose texts are ours, found by their kind and label:
// FLTK keeps most of them to itself.
struct TChooserParts {
  Fl_Choice* Show = nullptr;
  Fl_Menu_Button* Favorites = nullptr;
  Fl_Box* NameLabel = nullptr;
  Fl_File_Input* Name = nullptr;
  Fl_Return_Button* Ok = nullptr;
  Fl_Button* Cancel = nullptr;
};

void FindParts(Fl_Group& Group, TChooserParts& Parts) {
  for (int I = 0; I < Group.children(); ++I) {
    Fl_Widget* C = Group.child(I);
    if (auto* Show = dynamic_cast<Fl_Choice*>(C)) Parts.Show = Show;
    if (auto* Favorites = dynamic_cast<Fl_Menu_Button*>(C)) Parts.Favorites = Favorites;
    if (auto* Name = dynamic_cast<Fl_File_Input*>(C)) Parts.Name = Name;
    if (auto* Ok = dynamic_cast<Fl_Return_Button*>(C)) Parts.Ok = Ok;
    if (auto* Label = dynamic_cast<Fl_Box*>(C);
        Label && C->label() == Fl_File_Chooser::filename_label)
      Parts.NameLabel = Label;
    if (auto* Cancel = dynamic_cast<Fl_Button*>(C); Cancel && C->label() == fl_cancel)
      Parts.Cancel = Cancel;
    if (Fl_Group* Inner = C->as_group()) FindParts(*Inner, Parts);
  }
}

int TextWidth(const char* Text, Fl_Font Font, Fl_Fontsize Size) {
  fl_font(Font, Size);
  return static_cast<int>(std::ceil(fl_width(Text ? Text : "")));
}

int LabelWidth(const Fl_Widget& W) {
  return TextWidth(W.label(), W.labelfont(), W.labelsize());
}

// Where a check button's text begins: its box, as wide as the text is
// high, with a few pixels either side.
int CheckButtonNeeds(const Fl_Widget& W, int N) {
  return W.labelsize() + 4 + LabelWidth(W) + 4 * N;
}

void Place(Fl_Widget& W, int X, int Width) {
  W.resize(X, W.y(), Width, W.h());
}

void ResetSizes(Fl_Group& Group) {
  for (int I = 0; I < Group.children(); ++I)
    if (Fl_Group* Inner = Group.child(I)->as_group()) ResetSizes(*Inner);
  Group.init_sizes();
}

// FLTK lays the chooser out for its own short English words. Each row is
// laid anew here, at the scale the window has been enlarged to, so that
// every text, measured at the size it is drawn, fits with room to spare:
// the list's label left of it, the buttons' and boxes' texts inside them.
// Widgets keep at least their own sizes; the window grows when a row needs
// more than it has.
void FitTexts(Fl_Window& Window, Fl_File_Chooser& Chooser, int N) {
  TChooserParts P;
  FindParts(Window, P);
  Fl_Button* New = Chooser.newButton;
  Fl_Check_Button* Preview = Chooser.previewButton;
  Fl_Check_Button* Hidden = Chooser.showHiddenButton;
  if (!P.Show || !P.Favorites || !P.NameLabel || !P.Name || !P.Ok || !P.Cancel || !New ||
      !Preview || !Hidden)
    return;
  const int Gap = 10 * N, Margin = 10 * N;

  // The list's label stands left of it, 3 pixels off, as FLTK draws it.
  const int ShowX = std::max(P.Show->x(), Margin + LabelWidth(*P.Show) + 3 + 2 * N);
  int Widest = 0;
  if (const Fl_Menu_Item* Items = P.Show->menu())
    for (int I = 0; I < P.Show->size() && Items[I].label(); ++I)
      Widest =
          std::max(Widest, TextWidth(Items[I].label(), P.Show->textfont(), P.Show->textsize()));
  // The arrow of the drop-down takes about the widget's height.
  const int ShowW = Widest + P.Show->h() + 8 * N;
  const int FavoritesW =
      std::max(P.Favorites->w(), LabelWidth(*P.Favorites) + P.Favorites->labelsize() +
                                     Fl::box_dw(P.Favorites->box()) + 8 * N);
  const int PreviewW = std::max(Preview->w(), CheckButtonNeeds(*Preview, N));
  const int HiddenX = std::max(Hidden->x(), Preview->x() + PreviewW + Gap);
  const int HiddenW = std::max(Hidden->w(), CheckButtonNeeds(*Hidden, N));
  const int NameLabelW = std::max(P.NameLabel->w(), LabelWidth(*P.NameLabel) + 6 + 2 * N);
  const int CancelW =
      std::max(P.Cancel->w(), LabelWidth(*P.Cancel) + Fl::box_dw(P.Cancel->box()) + 8 * N);
  // Beside its text the default button draws a return arrow as wide as the
  // button is high.
  const int OkW =
      std::max(P.Ok->w(), LabelWidth(*P.Ok) + P.Ok->h() + Fl::box_dw(P.Ok->box()) + 8 * N);

  const int Needed = std::max({ShowX + ShowW + Gap + FavoritesW + Gap + New->w() + Margin,
                               HiddenX + HiddenW + Margin, Margin + NameLabelW + 150 * N + Margin,
                               Margin + OkW + Gap + CancelW + Margin});
  // The rows span the window; enlarged, FLTK widens them with it.
  if (Needed > Window.w()) Window.size(Needed, Window.h());
  const int Right = Window.w() - Margin;

  Place(*New, Right - New->w(), New->w());
  Place(*P.Favorites, New->x() - Gap - FavoritesW, FavoritesW);
  Place(*P.Show, ShowX, P.Favorites->x() - Gap - ShowX);
  Place(*Preview, Preview->x(), PreviewW);
  Place(*Hidden, HiddenX, HiddenW);
  Place(*P.NameLabel, Margin, NameLabelW);
  Place(*P.Name, Margin + NameLabelW, Right - Margin - NameLabelW);
  Place(*P.Cancel, Right - CancelW, CancelW);
  Place(*P.Ok, P.Cancel->x() - Gap - OkW, OkW);
  ResetSizes(Window);
  Window.size_range(Window.w(), Window.h());
}

}  // namespace

bool FltkSaveDialogService::Execute(std::string& FileName) {
  Fl_File_Chooser::filename_label = FIdentity.SaveFileNameLabel.c_str();
  Fl_File_Chooser::preview_label = FIdentity.SavePreviewLabel.c_str();
  Fl_File_Chooser::show_label = FIdentity.SaveShowLabel.c_str();
  Fl_File_Chooser::all_files_label = FIdentity.SaveAllFilesLabel.c_str();
  Fl_File_Chooser::favorites_label = FIdentity.SaveFavoritesLabel.c_str();
  Fl_File_Chooser::hidden_label = FIdentity.SaveHiddenLabel.c_str();
  // The chooser's cancel button takes the common label, which only the
  // chooser uses here: the message boxes name their buttons themselves.
  fl_cancel = FIdentity.CancelButton.c_str();
  // A relative name opens in the current working folder.
  Fl_File_Chooser Chooser(".", "*", Fl_File_Chooser::CREATE, FIdentity.SaveTitle.c_str());
  Chooser.preview(0);
  // The chooser's window is reached through one of its widgets.
  const int N = FltkUiScale::Get();
  if (Fl_Window* Window = Chooser.newButton->window()) {
    FltkWidgetScale::Enlarge(*Window, N);
    FitTexts(*Window, Chooser, N);
  }
  if (!FileName.empty()) Chooser.value(FileName.c_str());
  Chooser.show();
  while (Chooser.shown() && !(FSession && FSession->Quitting())) Fl::wait();
  if (Chooser.shown()) {
    Chooser.hide();
    return false;
  }
  const char* Chosen = Chooser.value();
  if (!Chosen || !*Chosen) return false;
  FileName = Chosen;
  return true;
}
