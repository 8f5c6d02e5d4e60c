#pragma once

#include "dialogs/TForm3.h"
#include "platform/fltk/TPlatformIdentity.h"

// Zorbula's names and German words, as the platform shows them.
inline TPlatformIdentity ZorbulaIdentity() {
  TPlatformIdentity I;
  I.WindowName = "zorbula";
  I.WindowClass = "Zorbula";
  I.HelpTitle = "Zorbula - Hilfe";
  I.HelpMissingCaption = "Hilfe";
  I.HelpMissingText = "Die Hilfedatei %s wurde nicht gefunden.";
  I.HelpPopupMissingText = "Zu diesem Element gibt es keine Hilfe.";
  I.YesButton = "&Ja";
  I.NoButton = "&Nein";
  I.OkButton = "OK";
  I.CancelButton = "Abbrechen";
  I.SaveTitle = "Speichern unter";
  I.SaveFileNameLabel = "Dateiname:";
  I.SavePreviewLabel = "Vorschau";
  I.SaveShowLabel = "Anzeigen:";
  I.SaveAllFilesLabel = "Alle Dateien (*)";
  I.SaveFavoritesLabel = "Favoriten";
  I.SaveHiddenLabel = "Versteckte Dateien";
  return I;
}

// The maker's homepage and e-mail address in the about box, with the widths
// of their links. There are no public addresses yet: these placeholders lie
// under the reserved "example" domain, which never resolves.
inline TAboutAddresses ZorbulaAddresses() {
  return TAboutAddresses{"www.zorbula.example", "http://www.zorbula.example/",
                         "info@zorbula.example", 107, 108};
}
