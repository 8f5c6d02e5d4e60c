#pragma once

#include "dialogs/TForm3.h"
#include "forms/Translate.h"
#include "platform/fltk/TPlatformIdentity.h"

// Zorbula's names, and its words as the platform shows them in the user's
// language (German where no catalog speaks it).
inline TPlatformIdentity ZorbulaIdentity() {
  TPlatformIdentity I;
  I.WindowName = "zorbula";
  I.WindowClass = "Zorbula";
  I.HelpTitle = Tr("Zorbula - Hilfe");
  I.HelpMissingCaption = Tr("Hilfe");
  I.HelpMissingText = Tr("Die Hilfedatei %s wurde nicht gefunden.");
  I.HelpPopupMissingText = Tr("Zu diesem Element gibt es keine Hilfe.");
  I.YesButton = Tr("&Ja");
  I.NoButton = Tr("&Nein");
  I.OkButton = Tr("OK");
  I.CancelButton = Tr("Abbrechen");
  I.SaveTitle = Tr("Speichern unter");
  I.SaveFileNameLabel = Tr("Dateiname:");
  I.SavePreviewLabel = Tr("Vorschau");
  I.SaveShowLabel = Tr("Anzeigen:");
  I.SaveAllFilesLabel = Tr("Alle Dateien (*)");
  I.SaveFavoritesLabel = Tr("Favoriten");
  I.SaveHiddenLabel = Tr("Versteckte Dateien");
  return I;
}

// The maker's homepage and e-mail address in the about box, with the widths
// of their links. There are no public addresses yet: these placeholders lie
// under the reserved "example" domain, which never resolves.
inline TAboutAddresses ZorbulaAddresses() {
  return TAboutAddresses{"www.zorbula.example", "http://www.zorbula.example/",
                         "info@zorbula.example", 107, 108};
}
