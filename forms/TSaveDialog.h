#pragma once

#include <string>

#include "forms/ISaveDialogService.h"
#include "forms/TComponent.h"

// A file save dialog; FileName is proposed when it opens and holds the
// chosen path after the user has accepted.
class TSaveDialog : public TComponent {
 public:
  TSaveDialog(TComponent* AOwner, ISaveDialogService& Service);

  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& N) { FFileName = N; }
  // False when the user cancelled; FileName is then as it was.
  bool Execute();

 private:
  ISaveDialogService& FService;
  std::string FFileName;
};
