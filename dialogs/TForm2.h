#pragma once

#include "forms/TForm.h"

// Created hidden at start and shown on demand.
class TForm2 : public TForm {
 public:
  explicit TForm2(TComponent* AOwner);
};

extern TForm2* Form2;
