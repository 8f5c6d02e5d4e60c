#pragma once

#include "forms/TForm.h"

// Created hidden at start and shown on demand.
class TForm3 : public TForm {
 public:
  explicit TForm3(TComponent* AOwner);
};

extern TForm3* Form3;
