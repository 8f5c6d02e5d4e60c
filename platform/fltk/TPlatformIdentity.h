#pragma once

#include <string>

// The program's own names and words that the platform shows. The platform
// knows none of them: app/ fills them in and hands them to FltkPlatform and
// to the services made beside it.
struct TPlatformIdentity {
  // WM_CLASS of the program's windows: instance name and class.
  std::string WindowName;
  std::string WindowClass;
  // The help window's title, and the message box shown when the help file is
  // missing (its text with %s standing for the file's path).
  std::string HelpTitle;
  std::string HelpMissingCaption;
  std::string HelpMissingText;
  // Shown in the popup window for a popup topic the help file lacks.
  std::string HelpPopupMissingText;
  // Message box buttons; "&" marks the accelerator.
  std::string YesButton;
  std::string NoButton;
  std::string OkButton;
  std::string CancelButton;
  // The save dialog's title and labels.
  std::string SaveTitle;
  std::string SaveFileNameLabel;
  std::string SavePreviewLabel;
  std::string SaveShowLabel;
  std::string SaveAllFilesLabel;
  std::string SaveFavoritesLabel;
  std::string SaveHiddenLabel;
};
