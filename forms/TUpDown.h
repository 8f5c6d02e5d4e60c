#pragma once

#include <functional>

#include "forms/TWinControl.h"

class TEdit;

enum TUDBtnType { btNext, btPrev };

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// Spin buttons that step a number between Min and Max. Bound to an edit
// field (Associate), the field shows the position as a plain number, and a
// step starts from the number the field shows, so that a text the program
// put there counts. Without Wrap a step stops at either end.
class TUpDown : public TWinControl {
 public:
  explicit TUpDown(TComponent* AOwner);
  ~TUpDown() override;

  TEdit* Associate() const { return FAssociate; }
  void SetAssociate(TEdit* Edit);
  int Min() const { return FMin; }
  void SetMin(int V);
  int Max() const { return FMax; }
  void SetMax(int V);
  int Increment() const { return FIncrement; }
  void SetIncrement(int V) { FIncrement = V; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool V) { FWrap = V; }
  // The up and down keys in the associated field step it.
  bool ArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool V) { FArrowKeys = V; }

  int Position() const { return FPosition; }
  // Clamps into the range and writes the field's text (whose OnChange then
  // runs when the text changes).
  void SetPosition(int V);

  // Before a step; clearing AllowChange refuses it.
  TUDChangingEvent OnChanging;
  // After a step that moved the position.
  TUDClickEvent OnClick;

  // Input from the peer (or the field's arrow keys): one step up (+1) or
  // down (-1).
  void UserStep(int Direction);

 private:
  friend class TEdit;
  int Clamped(int V) const;

  TEdit* FAssociate = nullptr;
  int FMin = 0;
  int FMax = 100;
  int FIncrement = 1;
  int FPosition = 0;
  bool FWrap = false;
  bool FArrowKeys = true;
};
