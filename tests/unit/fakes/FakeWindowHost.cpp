#include "FakeWindowHost.h"

#include "forms/TForm.h"

void FakeWindowHost::RunModal() {
  // A fake dialog is answered at once; tests set the result beforehand.
  Calls.push_back("RunModal");
}
