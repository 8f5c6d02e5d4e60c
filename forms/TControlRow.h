#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "forms/TWinControl.h"
#include "forms/Translate.h"

// A form's controls as a table, one row a control, made in the table's order
// (which is the order they are drawn in): a form's design as data, as the
// form library's designer stores it. Event handlers and the properties a
// table has no column for are set in code once the table is made.

// What kind of control a row makes, taken from the form's field that holds
// it, so that the two cannot disagree: ControlIn<&TForm2::Edit1>.
template <class TOwnerForm>
struct TControlKind {
  // Makes the control, owned by the form, into the field.
  TControl* (*Make)(TOwnerForm& Form);
  // The control the field holds.
  TControl* (*Held)(TOwnerForm& Form);
  // Sets the caption, or an edit field's text; null where the class shows
  // neither.
  void (*SetCaption)(TControl& Control, const char* Caption);
  // Windowed controls take a tab order and can hold other controls.
  bool Windowed;
  // The same as flags for the table's compile-time check: a compiler may
  // not compare a function pointer with null in a constant expression (GCC
  // with the sanitizers does not).
  bool Made = false;
  bool Captioned = false;
};

template <class TField>
struct TControlField;

template <class TOwnerForm, class TClass>
struct TControlField<TClass * TOwnerForm::*> {
  using Form = TOwnerForm;
  using Control = TClass;
};

template <auto Field>
inline constexpr auto ControlIn = [] {
  using TOwner = typename TControlField<decltype(Field)>::Form;
  using T = typename TControlField<decltype(Field)>::Control;
  TControlKind<TOwner> Kind{};
  Kind.Make = [](TOwner& Form) -> TControl* { return Form.*Field = new T(&Form); };
  Kind.Held = [](TOwner& Form) -> TControl* { return Form.*Field; };
  if constexpr (requires(T & C) { C.SetCaption(std::string()); }) {
    Kind.SetCaption = [](TControl& C, const char* Caption) {
      static_cast<T&>(C).SetCaption(Caption);
    };
    Kind.Captioned = true;
  } else if constexpr (requires(T & C) { C.SetText(std::string()); }) {
    Kind.SetCaption = [](TControl& C, const char* Text) { static_cast<T&>(C).SetText(Text); };
    Kind.Captioned = true;
  }
  Kind.Windowed = std::is_base_of_v<TWinControl, T>;
  Kind.Made = true;
  return Kind;
}();

template <class TOwnerForm>
struct TControlRow {
  const char* Name;
  TControlKind<TOwnerForm> Kind;
  // The name of an earlier row's control it lies on; null for the form.
  const char* Parent;
  int Left, Top, Width, Height;
  // Null keeps the class's own. A text marked TrNoop is shown in the
  // user's language.
  const char* Caption = nullptr;
  // The help number, both the help context and the tag: the what's-this
  // command reads the tag.
  int Help = 0;
  // Negative: after the windowed controls made before it on its parent.
  int TabOrder = -1;
};

// Whether a table can be made as it stands: every row named, no name twice
// (the form finds its controls by name without regard to case), each parent
// a windowed control of an earlier row, captions only where the class shows
// one, tab orders only for windowed controls, no negative size.
template <class TOwnerForm, std::size_t N>
constexpr bool IsControlTable(const TControlRow<TOwnerForm> (&Rows)[N]) {
  const auto Same = [](std::string_view A, std::string_view B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I) {
      const auto Lower = [](char C) { return C >= 'A' && C <= 'Z' ? C - 'A' + 'a' : C; };
      if (Lower(A[I]) != Lower(B[I])) return false;
    }
    return true;
  };
  for (std::size_t I = 0; I < N; ++I) {
    const TControlRow<TOwnerForm>& Row = Rows[I];
    if (!Row.Name || !*Row.Name || !Row.Kind.Made || Row.Width < 0 || Row.Height < 0) return false;
    if (Row.Caption && !Row.Kind.Captioned) return false;
    if (Row.TabOrder >= 0 && !Row.Kind.Windowed) return false;
    bool ParentFound = !Row.Parent;
    for (std::size_t J = 0; J < I; ++J) {
      if (Same(Rows[J].Name, Row.Name)) return false;
      if (Row.Parent && Same(Rows[J].Name, Row.Parent)) ParentFound = Rows[J].Kind.Windowed;
    }
    if (!ParentFound) return false;
  }
  return true;
}

// Makes one row's control: named, on its parent, at its place, with its
// caption in the user's language, help number and tab order.
template <class TOwnerForm>
TControl& MakeControl(TOwnerForm& Form, const TControlRow<TOwnerForm>& Row) {
  TWinControl* Parent = &Form;
  if (Row.Parent) Parent = static_cast<TWinControl*>(Form.FindComponent(Row.Parent));
  TControl& Control = *Row.Kind.Make(Form);
  Control.SetName(Row.Name);
  Control.SetParent(Parent);
  Control.SetBounds(Row.Left, Row.Top, Row.Width, Row.Height);
  if (Row.Caption) Row.Kind.SetCaption(Control, Tr(Row.Caption));
  Control.SetHelpContext(Row.Help);
  Control.SetTag(Row.Help);
  if (Row.TabOrder >= 0) static_cast<TWinControl&>(Control).SetTabOrder(Row.TabOrder);
  return Control;
}

// Makes every row's control, in the table's order.
template <class TOwnerForm>
void MakeControls(TOwnerForm& Form,
                  std::type_identity_t<std::span<const TControlRow<TOwnerForm>>> Rows) {
  for (const TControlRow<TOwnerForm>& Row : Rows) MakeControl(Form, Row);
}
