/*
 * Translates the form layer's fonts, colours, captions and cursors into FLTK's terms. Only fonts
 * keep state: a table that grows with each new pairing of style and family.
 */
#include "platform/fltk/FltkStyle.h"

#include <FL/Fl.H>

#include <map>

#include "forms/TComponent.h"

namespace {

// The result may point into Name's own buffer, so it must be used while Name lives.
const char* FamilyOf(const std::string& Name) {
  if (SameText(Name, "MS Sans Serif")) return "Liberation Sans";
  if (SameText(Name, "Arial")) return "Liberation Sans";
  return Name.c_str();
}

}  // namespace

Fl_Font FltkFont(const TFont& Font) {
  // FLTK's Xft names start with the style: ' ' plain, 'B' bold, 'I' italic,
  // 'P' both. Each face is registered once; the map keeps the name alive.
  static std::map<std::string, Fl_Font> Registered;
  const bool Bold = Font.Style & fsBold, Italic = Font.Style & fsItalic;
  const char Style = Bold && Italic ? 'P' : Bold ? 'B' : Italic ? 'I' : ' ';
  const std::string Name = Style + std::string(FamilyOf(Font.Name));
  auto It = Registered.find(Name);
  if (It != Registered.end()) return It->second;
  // The size is read before the insertion, so the first face gets FL_FREE_FONT itself and the next
  // one the index after it.
  const Fl_Font Index = static_cast<Fl_Font>(FL_FREE_FONT + Registered.size());
  It = Registered.emplace(Name, Index).first;
  // FLTK gets the map key's text, not the local Name's, which ends with this call.
  Fl::set_font(Index, It->first.c_str());
  return Index;
}

Fl_Color FltkColor(TColor Color) {
  const TColor C = ColorToRGB(Color);
  return fl_rgb_color(static_cast<uchar>(GetRValue(C)), static_cast<uchar>(GetGValue(C)),
                      static_cast<uchar>(GetBValue(C)));
}

std::string FltkLabel(std::string_view Caption, bool Accelerators) {
  std::string Label;
  // Without accelerators "A&B@C" becomes "A&&B@@C", which FLTK draws as the original text.
  for (const char C : Caption) {
    if (C == '@') Label += '@';
    if (C == '&' && !Accelerators) Label += '&';
    Label += C;
  }
  return Label;
}

Fl_Cursor FltkCursor(TCursor Cursor) {
  switch (Cursor) {
    case crHelp:
      return FL_CURSOR_HELP;
    case crHandPoint:
      return FL_CURSOR_HAND;
    default:
      return FL_CURSOR_DEFAULT;
  }
}
