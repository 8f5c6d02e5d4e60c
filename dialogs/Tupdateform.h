#pragma once

#include "forms/TForm.h"

// Created hidden at start and shown on demand.
class Tupdateform : public TForm {
 public:
  explicit Tupdateform(TComponent* AOwner);
};

extern Tupdateform* updateform;
