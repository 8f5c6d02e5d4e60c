#pragma once

#include "platform/TPlatformIdentity.h"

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
