// The clock's menu and alarm dialog in German (the texts of the code) and in
// English (the catalog the build compiles beside the program): each caption
// in a menu or dialog has an access key of its own.
#include <gtest/gtest.h>
#include <libintl.h>
#include <stdlib.h>

#include <cctype>
#include <clocale>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "clock/TForm1.h"
#include "dialogs/TForm2.h"
#include "forms/TLocalTime.h"
#include "forms/Translate.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test runs once per locale name in the parameter. The forms are built anew in SetUp, after
// the locale is set.
class Languages : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // setlocale gives null for a locale the machine lacks. TearDown still runs after this skip,
    // with Folder empty.
    if (!std::setlocale(LC_MESSAGES, GetParam())) GTEST_SKIP() << GetParam() << " not generated";
    // gettext prefers LANGUAGE to LC_MESSAGES in any locale but C, so a value from the user's
    // environment could override the parameter.
    unsetenv("LANGUAGE");
    bindtextdomain(TextDomain, ZORBULA_CATALOG_DIR);
    // Without this, gettext would convert the texts to the charset of LC_CTYPE, which is not set
    // here.
    bind_textdomain_codeset(TextDomain, "UTF-8");
    Folder = FreshTestFolder("languages");
    Application->SetExeName((Folder / "zorbula").string());
    SetNowFunction([] { return TLocalTime{2024, 3, 5, 12, 0, 30, 0}; });
    // Form1 comes first: the services of Form2 take its PopupMenu2 and dereference Settings, which
    // is handed to OpenedSettings here.
    Application->CreateForm(
        Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage), Platform.Windows));
    Form1->AMClock1->SetEnabled(false);
    Application->CreateForm(
        Form2,
        TAlarmDialogServices{*Settings, TSoundFolder(Application->FileLocations().SoundFolders),
                             Sound, *Application, Form1->PopupMenu2});
    Form1->SetDialogs(TClockDialogs{Form2});
  }
  void TearDown() override {
    std::setlocale(LC_MESSAGES, "C");
    ResetNowFunction();
    if (!Folder.empty()) fs::remove_all(Folder);
  }

  // The captions' access keys, lower case, and the captions that have each.
  static std::map<char, std::vector<std::string>> AccessKeys(
      const std::vector<std::string>& Captions) {
    std::map<char, std::vector<std::string>> Keys;
    for (const std::string& C : Captions) {
      const std::size_t Amp = C.find('&');
      // "Uhr &schließen" files under 's'. A caption with no ampersand, or one only at its end, is
      // left out. The cast to unsigned char is needed because tolower is undefined for negative
      // values.
      if (Amp != std::string::npos && Amp + 1 < C.size())
        Keys[static_cast<char>(std::tolower(static_cast<unsigned char>(C[Amp + 1])))].push_back(C);
    }
    return Keys;
  }
  static void ExpectOneEach(const std::vector<std::string>& Captions, std::size_t WithKeys) {
    const auto Keys = AccessKeys(Captions);
    std::size_t Count = 0;
    for (const auto& [Key, Owners] : Keys) {
      EXPECT_EQ(Owners.size(), 1u)
          << "'" << Key << "' in " << Owners.front() << ", " << Owners.back();
      // Adding up owners, not keys, makes the total the number of captions with a key, so a
      // caption that lost its ampersand fails the count below even when no key clashes.
      Count += Owners.size();
    }
    EXPECT_EQ(Count, WithKeys);
  }

  fs::path Folder;
  FakeSoundService Sound;
  PosixTextFileStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
};

TEST_P(Languages, MenuAndDialogHaveOneCaptionPerAccessKey) {
  std::vector<std::string> Menu;
  for (int I = 0; I < Form1->PopupMenu1->Items().Count(); ++I)
    Menu.push_back(Form1->PopupMenu1->Items().Items(I)->Caption());
  ExpectOneEach(Menu, 10);
  // All six captions must have a key.
  std::vector<std::string> Dialog = {Form2->Label1->Caption(),    Form2->Label2->Caption(),
                                     Form2->Label3->Caption(),    Form2->CheckBox1->Caption(),
                                     Form2->CheckBox2->Caption(), Form2->GroupBox1->Caption()};
  ExpectOneEach(Dialog, 6);
  // The language asked for is the one shown.
  const bool English = std::string(GetParam()) != "C";
  // gettext falls back to the German text when it finds no catalog, and the key checks alone could
  // then pass in the English run.
  EXPECT_EQ(Form2->Button2->Caption(), English ? "Cancel" : "Abbrechen");
  EXPECT_EQ(Form1->Schlieen1->Caption(), English ? "&Close Clock" : "Uhr &schließen");
}

// Test names allow only letters, digits and underscores, so "en_US.UTF-8" can't serve as one;
// index 0 is "C", the untranslated German.
INSTANTIATE_TEST_SUITE_P(GermanAndEnglish, Languages, ::testing::Values("C", "en_US.UTF-8"),
                         [](const auto& Info) { return Info.index == 0 ? "German" : "English"; });

}  // namespace
