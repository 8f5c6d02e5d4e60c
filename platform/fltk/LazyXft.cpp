// FLTK draws text through Xft and fontconfig, and those bring freetype,
// expat, libpng, zlib and brotli: eight libraries, over half a megabyte of
// resident pages and their relocations at every start. The clock itself draws
// no text; its menus and dialogs do. So the program is not linked with them:
// the functions below stand in for the ones FLTK calls, load the libraries at
// the first call and pass every call on.
#include <X11/Xft/Xft.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

struct XftApi {
  decltype(&::XftDrawCreate) DrawCreate;
  decltype(&::XftDrawChange) DrawChange;
  decltype(&::XftDrawSetClip) DrawSetClip;
  decltype(&::XftDrawString32) DrawString32;
  decltype(&::XftFontMatch) FontMatch;
  decltype(&::XftFontOpenPattern) FontOpenPattern;
  decltype(&::XftFontOpenXlfd) FontOpenXlfd;
  decltype(&::XftTextExtents32) TextExtents32;
  decltype(&::FcMatrixRotate) MatrixRotate;
  decltype(&::FcPatternAddDouble) PatternAddDouble;
  decltype(&::FcPatternAddInteger) PatternAddInteger;
  decltype(&::FcPatternAddMatrix) PatternAddMatrix;
  decltype(&::FcPatternAddString) PatternAddString;
  decltype(&::FcPatternCreate) PatternCreate;
  decltype(&::FcPatternDestroy) PatternDestroy;
  decltype(&::FcPatternVaBuild) PatternVaBuild;
  decltype(&::FcUtf8Len) Utf8Len;
  decltype(&::FcUtf8ToUcs4) Utf8ToUcs4;
};

// Without its fonts the program cannot draw a menu or a dialog; a system
// that lacks them is broken, and saying so beats drawing nothing.
[[noreturn]] void Missing(const char* What) {
  std::fprintf(stderr, "zorbula: cannot load the font library: %s\n", What);
  std::exit(1);
}

template <class F>
void Bind(void* Library, F*& Function, const char* Name) {
  Function = reinterpret_cast<F*>(dlsym(Library, Name));
  if (!Function) Missing(Name);
}

XftApi LoadXft() {
  // libXft's own dependencies bring fontconfig, whose functions the same
  // handle finds.
  void* Library = dlopen("libXft.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!Library) Missing(dlerror());
  XftApi A;
  Bind(Library, A.DrawCreate, "XftDrawCreate");
  Bind(Library, A.DrawChange, "XftDrawChange");
  Bind(Library, A.DrawSetClip, "XftDrawSetClip");
  Bind(Library, A.DrawString32, "XftDrawString32");
  Bind(Library, A.FontMatch, "XftFontMatch");
  Bind(Library, A.FontOpenPattern, "XftFontOpenPattern");
  Bind(Library, A.FontOpenXlfd, "XftFontOpenXlfd");
  Bind(Library, A.TextExtents32, "XftTextExtents32");
  Bind(Library, A.MatrixRotate, "FcMatrixRotate");
  Bind(Library, A.PatternAddDouble, "FcPatternAddDouble");
  Bind(Library, A.PatternAddInteger, "FcPatternAddInteger");
  Bind(Library, A.PatternAddMatrix, "FcPatternAddMatrix");
  Bind(Library, A.PatternAddString, "FcPatternAddString");
  Bind(Library, A.PatternCreate, "FcPatternCreate");
  Bind(Library, A.PatternDestroy, "FcPatternDestroy");
  Bind(Library, A.PatternVaBuild, "FcPatternVaBuild");
  Bind(Library, A.Utf8Len, "FcUtf8Len");
  Bind(Library, A.Utf8ToUcs4, "FcUtf8ToUcs4");
  return A;
}

// Loaded once, at the first text FLTK measures or draws; the library stays
// for the rest of the process.
const XftApi& Xft() {
  static const XftApi A = LoadXft();
  return A;
}

}  // namespace

extern "C" {

XftDraw* XftDrawCreate(Display* Dpy, Drawable D, Visual* V, Colormap C) {
  return Xft().DrawCreate(Dpy, D, V, C);
}

void XftDrawChange(XftDraw* Draw, Drawable D) {
  Xft().DrawChange(Draw, D);
}

Bool XftDrawSetClip(XftDraw* Draw, Region R) {
  return Xft().DrawSetClip(Draw, R);
}

void XftDrawString32(XftDraw* Draw, const XftColor* Color, XftFont* Font, int X, int Y,
                     const FcChar32* Text, int Length) {
  Xft().DrawString32(Draw, Color, Font, X, Y, Text, Length);
}

FcPattern* XftFontMatch(Display* Dpy, int Screen, const FcPattern* Pattern, FcResult* Result) {
  return Xft().FontMatch(Dpy, Screen, Pattern, Result);
}

// Builds the pattern from the name, type and value triples, matches it and
// opens the match, as Xft's own variadic entry does.
XftFont* XftFontOpen(Display* Dpy, int Screen, ...) {
  std::va_list Args;
  va_start(Args, Screen);
  FcPattern* Pattern = Xft().PatternVaBuild(nullptr, Args);
  va_end(Args);
  if (!Pattern) return nullptr;
  FcResult Result;
  FcPattern* Match = Xft().FontMatch(Dpy, Screen, Pattern, &Result);
  Xft().PatternDestroy(Pattern);
  if (!Match) return nullptr;
  XftFont* Font = Xft().FontOpenPattern(Dpy, Match);
  if (!Font) Xft().PatternDestroy(Match);
  return Font;
}

XftFont* XftFontOpenPattern(Display* Dpy, FcPattern* Pattern) {
  return Xft().FontOpenPattern(Dpy, Pattern);
}

XftFont* XftFontOpenXlfd(Display* Dpy, int Screen, const char* Xlfd) {
  return Xft().FontOpenXlfd(Dpy, Screen, Xlfd);
}

void XftTextExtents32(Display* Dpy, XftFont* Font, const FcChar32* Text, int Length,
                      XGlyphInfo* Extents) {
  Xft().TextExtents32(Dpy, Font, Text, Length, Extents);
}

void FcMatrixRotate(FcMatrix* M, double C, double S) {
  Xft().MatrixRotate(M, C, S);
}

FcBool FcPatternAddDouble(FcPattern* P, const char* Object, double D) {
  return Xft().PatternAddDouble(P, Object, D);
}

FcBool FcPatternAddInteger(FcPattern* P, const char* Object, int I) {
  return Xft().PatternAddInteger(P, Object, I);
}

FcBool FcPatternAddMatrix(FcPattern* P, const char* Object, const FcMatrix* M) {
  return Xft().PatternAddMatrix(P, Object, M);
}

FcBool FcPatternAddString(FcPattern* P, const char* Object, const FcChar8* S) {
  return Xft().PatternAddString(P, Object, S);
}

FcPattern* FcPatternCreate() {
  return Xft().PatternCreate();
}

void FcPatternDestroy(FcPattern* P) {
  Xft().PatternDestroy(P);
}

FcBool FcUtf8Len(const FcChar8* String, int Length, int* Characters, int* Width) {
  return Xft().Utf8Len(String, Length, Characters, Width);
}

int FcUtf8ToUcs4(const FcChar8* Source, FcChar32* Destination, int Length) {
  return Xft().Utf8ToUcs4(Source, Destination, Length);
}

}  // extern "C"
