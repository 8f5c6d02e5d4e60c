/*
 * Runs the online update dialog from the first question to the start of the installer, against
 * fakes for network, save dialog, shell and signature check but with real files in a folder of the
 * test's own. A test sets what the server offers and how questions are answered, then calls Run.
 * The fake platform calls back for each message box and for the modal loop, so answers, clicks and
 * checks happen while the update is under way. Afterwards the test compares the messages shown,
 * reduced to short ids, with the fetches made and the files left.
 */
#include "dialogs/Tupdateform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "FakeHttpClient.h"
#include "FakePlatform.h"
#include "FakeUpdateServices.h"
#include "forms/TButton.h"
#include "forms/TLabel.h"
#include "forms/TProgressBar.h"
#include "forms/TTimer.h"
#include "platform/os/PosixFileService.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

const std::string Base = "http://updates.test/software";
const std::string VersionsUrl = Base + "/versions.nf";
const std::string InstallerUrl = Base + "/setup.exe";

// The messages of the update, known by how they begin.
const std::pair<const char*, const char*> MessageIds[] = {
    {"Soll eine Internetverbindung", "M1"},
    {"Es konnten keine Versionsinformationen", "M2"},
    {"Sie benutzen bereits", "M3"},
    {"Ihre Programmversion", "M4"},
    {"Eine Datei mit diesem Namen", "M5"},
    {"Download abgeschlossen", "M6"},
    {"Update fehlgeschlagen", "M7"},
    {"Das heruntergeladene Setup kann nicht geprüft", "NoKey"},
    {"Für das heruntergeladene Setup gibt es keine Signatur", "Unsigned"},
    {"Die Signatur des heruntergeladenen Setups ist ungültig", "BadSignature"},
    {"Cannot create file", "CreateError"},
};

// The services and the platform are members, so each test starts with empty records. Within one
// test they add up over several runs, which is why loops clear the boxes before each run.
class OnlineUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("update");
    fs::create_directories(Folder / "downloads");
    // The update keeps its files beside the executable: versions.tmp and Zorbula.pub are expected
    // in this folder, so the name must be set before the form is created.
    Application->SetExeName((Folder / "zorbula").string());
    Application->SetTitle("Zorbula");
    Application->CreateForm(Main);
    // Main comes first because it is dereferenced here, and the title is read here too, so
    // SetTitle has to precede this call. 2.0f is the version the program claims to have, against
    // which the server's number is compared.
    Application->CreateForm(
        updateform, TUpdateServices{{Http, Shell, Signatures, Storage, Files, Application->Title(),
                                     Application->FileLocations(), Base, 2.0f},
                                    Saves,
                                    *Application,
                                    *Main});
    // The box is already in the list when this runs, so back() is the one waiting for its answer.
    Platform.Boxes.WhileShown = [this] {
      Platform.Boxes.Answer = AnswerTo(Id(Platform.Boxes.Boxes.back().Text));
    };
    // The dialog's event loop: the start timer fires, then the test may act.
    Platform.WhileModal = [this](TForm&) {
      // BeforeTimer sees the dialog as it opens, before any step of the update. Once FireTimers
      // returns, AfterTimer sees what the step has left, with the dialog's modal run not yet over.
      if (BeforeTimer) BeforeTimer();
      Platform.FireTimers();
      if (AfterTimer) AfterTimer();
    };
    // Installer and signature are served by default, the version file is not: without Offer a run
    // ends in M2.
    Http.Responses[InstallerUrl] = {"installer bytes"};
    Http.Responses[InstallerUrl + ".minisig"] = {"signature text"};
  }
  void TearDown() override { fs::remove_all(Folder); }

  static std::string Id(const std::string& Text) {
    // An unknown message is returned in full, so that it shows up readable in a failed comparison
    // instead of being dropped.
    for (const auto& [Start, Name] : MessageIds)
      if (Text.starts_with(Start)) return Name;
    return Text;
  }
  // Yes to M1 unless told otherwise; No to every other question not
  // answered by the test.
  int AnswerTo(const std::string& Id) {
    // Answers are used up in order, one for each time the question is shown. With M5 set to {IDNO,
    // IDYES} the first overwrite question gets No, the second Yes, and a third would fall back to
    // No.
    auto& Queue = Answers[Id];
    if (Queue.empty()) return Id == "M1" ? IDYES : IDNO;
    const int A = Queue.front();
    Queue.erase(Queue.begin());
    return A;
  }
  void Offer(const std::string& Section) { Http.Responses[VersionsUrl] = {Section}; }
  void OfferNewer() { Offer("[Zorbula]\nversion=2.1\nfile1=setup.exe\n"); }
  std::string Chosen() const { return (Folder / "downloads" / "setup.exe").string(); }

  // Runs an update; no run leaves the version file's copy behind.
  void Run(bool Silent = false) {
    // Returns only when the update is over, so a test has to queue its answers and set its
    // callbacks beforehand.
    updateform->onlineupdate(Silent);
    EXPECT_FALSE(fs::exists(Folder / "versions.tmp"));
    EXPECT_FALSE(updateform->Visible());
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> Ids;
    for (const auto& B : Platform.Boxes.Boxes) Ids.push_back(Id(B.Text));
    return Ids;
  }
  static std::string Read(const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  FakeWindowHost& Host() { return *Platform.HostOf(*updateform); }

  FakeHttpClient Http;
  FakeSaveDialogService Saves;
  FakeShellService Shell;
  FakeSignatureVerifier Signatures;
  PosixTextFileStorage Storage;
  PosixFileService Files;
  // Members are destroyed in reverse order, so the platform goes while the services declared above
  // it still exist.
  FakePlatform Platform;
  TForm* Main = nullptr;
  fs::path Folder;
  std::map<std::string, std::vector<int>> Answers;
  std::function<void()> BeforeTimer, AfterTimer;
};

using Ids = std::vector<std::string>;

TEST_F(OnlineUpdate, TheServersVersionDecidesWhatFollows) {
  struct Case {
    const char* VersionFile;
    Ids Expected;
  };
  // The comparison is by number: 10 is newer than 2, and 3beta counts as 3. An empty or unreadable
  // version counts as 0 and so as up to date (M3), while a missing one reads as -1, the same as a
  // written -1, and gives M2.
  const Case Cases[] = {
      {"[Zorbula]\nversion=2\nfile1=setup.exe\n", {"M1", "M3"}},
      {"[Zorbula]\nversion=2.0\n", {"M1", "M3"}},
      {"[Zorbula]\nversion=2.01\nfile1=setup.exe\n", {"M1", "M4"}},
      {"[Zorbula]\nversion=10\n", {"M1", "M4"}},
      {"[Zorbula]\nversion=-1\n", {"M1", "M2"}},
      {"[Zorbula]\nversion=\n", {"M1", "M3"}},
      {"[Zorbula]\nfile1=setup.exe\n", {"M1", "M2"}},
      {"[Zorbula]\nversion=garbage\n", {"M1", "M3"}},
      {"[Zorbula]\nversion=3beta\n", {"M1", "M4"}},
      {"[Other]\nversion=9\n", {"M1", "M2"}},
      {"<html><body><h1>404 Not Found</h1></body></html>\n", {"M1", "M2"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.VersionFile);
    Platform.Boxes.Boxes.clear();
    Offer(C.VersionFile);
    Run();
    EXPECT_EQ(Shown(), C.Expected);
    // M4 gets the default No, so even a newer version does not lead to the save dialog.
    EXPECT_TRUE(Saves.Proposed.empty());
  }
  Platform.Boxes.Boxes.clear();
  // No reply at all ends like a reply without a version.
  Http.Responses.erase(VersionsUrl);
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1", "M2"}));
}

TEST_F(OnlineUpdate, SilentRunsShowOnlyWhatNeedsAnAnswer) {
  // These two would show M3 and M2 in a run that is not silent. M1 stays, as it asks for consent
  // to connect.
  for (const char* VersionFile : {"[Zorbula]\nversion=2\n", "[Zorbula]\nversion=-1\n"}) {
    Platform.Boxes.Boxes.clear();
    Offer(VersionFile);
    Run(true);
    EXPECT_EQ(Shown(), (Ids{"M1"}));
  }
  Platform.Boxes.Boxes.clear();
  OfferNewer();
  Run(true);
  EXPECT_EQ(Shown(), (Ids{"M1", "M4"}));
}

TEST_F(OnlineUpdate, NoToTheFirstQuestionFetchesNothing) {
  Answers["M1"] = {IDNO};
  OfferNewer();
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1"}));
  EXPECT_TRUE(Http.Fetches.empty());
}

TEST_F(OnlineUpdate, ANewerSignedInstallerIsDownloadedCheckedAndStarted) {
  OfferNewer();
  Answers["M4"] = {IDYES};
  Answers["M6"] = {IDYES};
  // The file the save dialog returns. With no answer left the dialog counts as cancelled.
  Saves.Answers = {Chosen()};
  // Showing the dialog resets what an earlier run left.
  updateform->Label1->SetCaption("left over");
  updateform->ProgressBar1->SetPosition(50);
  BeforeTimer = [this] {
    EXPECT_EQ(updateform->Label1->Caption(), "Es wird nach einer aktuellen Version gesucht ...");
    EXPECT_EQ(updateform->ProgressBar1->Position(), 0);
  };
  Run();

  EXPECT_EQ(Shown(), (Ids{"M1", "M4", "M6"}));
  const auto& B = Platform.Boxes.Boxes;
  EXPECT_EQ(B[0].Text,
            "Soll eine Internetverbindung hergestellt, und nach einer \n"
            "aktualisierten Version von Zorbula gesucht werden?");
  EXPECT_EQ(B[0].Flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(B[1].Text,
            "Ihre Programmversion ist nicht mehr aktuell! \n"
            "Um das Online-Update zu starten, klicken Sie bitte auf JA");
  EXPECT_EQ(B[1].Flags, MB_YESNO | MB_ICONINFORMATION);
  EXPECT_EQ(B[2].Text,
            "Download abgeschlossen. \nSoll das heruntergeladene Setup nun ausgeführt werden?");
  EXPECT_EQ(B[2].Flags, MB_YESNO | MB_ICONINFORMATION);
  for (const auto& Box : B) EXPECT_EQ(Box.Caption, "Zorbula");
  EXPECT_EQ(updateform->Caption(), "Zorbula -Online-Update");

  // The version file, the installer into the chosen file, its signature.
  ASSERT_EQ(Http.Fetches.size(), 3u);
  // The size was asserted first because a missing fetch would make these indexes run past the end.
  EXPECT_EQ(Http.Fetches[0].Url, VersionsUrl);
  EXPECT_EQ(Http.Fetches[0].Body, (Folder / "versions.tmp").string());
  EXPECT_EQ(Http.Fetches[1].Url, InstallerUrl);
  EXPECT_EQ(Http.Fetches[1].Body, Chosen());
  EXPECT_EQ(Http.Fetches[2].Url, InstallerUrl + ".minisig");
  // Body is the file a fetch writes to. The signature's is temporary and must be gone once its
  // text has been handed to the verifier.
  EXPECT_FALSE(fs::exists(Http.Fetches[2].Body));
  EXPECT_EQ(Saves.Proposed, (Ids{"setup.exe"}));
  ASSERT_EQ(Signatures.Checks.size(), 1u);
  EXPECT_EQ(Signatures.Checks[0].File, Chosen());
  EXPECT_EQ(Signatures.Checks[0].Signature, "signature text");
  EXPECT_EQ(Signatures.Checks[0].PublicKey, (Folder / "Zorbula.pub").string());

  EXPECT_EQ(Read(Chosen()), "installer bytes");
  EXPECT_EQ(Shell.Opened, (Ids{Chosen()}));
  // The program ends so that the installer can run; without a Yes to M6 it keeps running.
  EXPECT_TRUE(Application->Terminated());
  // One disconnect serves all three fetches.
  EXPECT_EQ(Http.Disconnects, 1);
  // The bar followed each fetch and was reset after it.
  EXPECT_EQ(updateform->ProgressBar1->Position(), 0);
  // "installer bytes" has 15 characters, and 7 is half of that, rounded down. The signature text
  // has 14, so this packet belongs to the installer.
  EXPECT_EQ(Http.Packets[2], (std::pair<std::int64_t, std::int64_t>{15, 7}));
}

TEST_F(OnlineUpdate, NoToStartingKeepsTheInstallerAndTheClock) {
  OfferNewer();
  Answers["M4"] = {IDYES};
  // M6 is left unanswered and therefore gets No.
  Saves.Answers = {Chosen()};
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1", "M4", "M6"}));
  EXPECT_EQ(Read(Chosen()), "installer bytes");
  EXPECT_TRUE(Shell.Opened.empty());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(OnlineUpdate, ACancelledSaveDialogDownloadsAndOffersNothing) {
  OfferNewer();
  Answers["M4"] = {IDYES};
  // A file of the proposed name in the working folder is not offered.
  const fs::path Before = fs::current_path();
  // The proposed name is relative, so a check against the working folder would find this file and
  // ask about it or offer to start it.
  fs::current_path(Folder);
  std::ofstream("setup.exe") << "someone else's file";
  Run();
  // Restored before the checks and before TearDown removes the folder, which would otherwise still
  // be the working folder of the tests that follow.
  fs::current_path(Before);
  EXPECT_EQ(Shown(), (Ids{"M1", "M4"}));
  EXPECT_EQ(Http.Fetches.size(), 1u);
  EXPECT_TRUE(Shell.Opened.empty());
}

TEST_F(OnlineUpdate, NoToOverwritingAsksForAnotherNameYesOverwrites) {
  // The path in file1 is kept for the address to fetch from, but must not reach the save dialog,
  // where it could lead out of the chosen folder.
  Offer("[Zorbula]\nversion=2.1\nfile1=../../elsewhere/setup.exe\n");
  Http.Responses[Base + "/../../elsewhere/setup.exe"] = {"installer bytes"};
  Http.Responses[Base + "/../../elsewhere/setup.exe.minisig"] = {"signature text"};
  std::ofstream(Chosen()) << "older setup";
  Answers["M4"] = {IDYES};
  // No leads back to the save dialog and Yes goes on, hence two chosen names and two M5 boxes.
  Answers["M5"] = {IDNO, IDYES};
  Saves.Answers = {Chosen(), Chosen()};
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1", "M4", "M5", "M5", "M6"}));
  EXPECT_EQ(Platform.Boxes.Boxes[2].Text,
            "Eine Datei mit diesem Namen existiert bereits! \nSoll diese überschrieben werden?");
  // Only the name is proposed; the second time the one chosen before.
  EXPECT_EQ(Saves.Proposed, (Ids{"setup.exe", Chosen()}));
  EXPECT_EQ(Read(Chosen()), "installer bytes");
}

TEST_F(OnlineUpdate, AFailedDownloadIsDeletedAndReported) {
  OfferNewer();
  Http.Responses[InstallerUrl].Kind = FakeHttpClient::Broken;
  // Also a file the user agreed to overwrite goes.
  std::ofstream(Chosen()) << "older setup";
  Answers["M4"] = {IDYES};
  Answers["M5"] = {IDYES};
  Saves.Answers = {Chosen()};
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1", "M4", "M5", "M7"}));
  EXPECT_EQ(Platform.Boxes.Boxes.back().Flags, MB_OK | MB_ICONSTOP);
  EXPECT_FALSE(fs::exists(Chosen()));
  EXPECT_TRUE(Shell.Opened.empty());
  // A broken download ends before the signature is looked at.
  EXPECT_TRUE(Signatures.Checks.empty());
}

TEST_F(OnlineUpdate, AbbrechenDuringTheDownloadStopsItSilently) {
  OfferNewer();
  // The click arrives while the installer is being fetched, so the cancel has to reach a transfer
  // in progress. The user asked for it, so no M7 follows.
  Http.Responses[InstallerUrl].During = [this] { Host().UserClicks(*updateform->Button1); };
  Answers["M4"] = {IDYES};
  Saves.Answers = {Chosen()};
  AfterTimer = [this] {
    EXPECT_EQ(updateform->Label1->Caption(), "Installationsdateien weden heruntergeladen...");
  };
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1", "M4"}));
  EXPECT_EQ(Http.Cancels, 1);
  EXPECT_FALSE(fs::exists(Chosen()));
  EXPECT_TRUE(Shell.Opened.empty());
}

TEST_F(OnlineUpdate, AnInstallerWithoutAValidSignatureIsDeletedNeverOffered) {
  struct Case {
    TSignatureCheck Result;
    bool SignatureServed;
    const char* Expected;
  };
  // In the last case the verifier would say Valid, so the missing signature alone must stop the
  // update. That case has to stay last: its response is erased and not put back for later ones.
  const Case Cases[] = {
      {TSignatureCheck::Invalid, true, "BadSignature"},
      {TSignatureCheck::Missing, true, "Unsigned"},
      {TSignatureCheck::NoKey, true, "NoKey"},
      {TSignatureCheck::Valid, false, "Unsigned"},
  };
  OfferNewer();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Expected);
    Platform.Boxes.Boxes.clear();
    Signatures.Result = C.Result;
    if (!C.SignatureServed) Http.Responses.erase(InstallerUrl + ".minisig");
    Answers["M4"] = {IDYES};
    // A Yes lies ready in case M6 is shown after all; the installer would then be started and the
    // check of Shell.Opened after the loop would fail.
    Answers["M6"] = {IDYES};
    Saves.Answers = {Chosen()};
    Run();
    EXPECT_EQ(Shown(), (Ids{"M1", "M4", C.Expected}));
    EXPECT_EQ(Platform.Boxes.Boxes.back().Flags, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(Platform.Boxes.Boxes.back().Caption, "Zorbula");
    EXPECT_FALSE(fs::exists(Chosen()));
    EXPECT_FALSE(fs::exists(Http.Fetches.back().Body));
  }
  EXPECT_TRUE(Shell.Opened.empty());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(OnlineUpdate, AFileThatCannotBeCreatedStallsUntilAbbrechen) {
  OfferNewer();
  Answers["M4"] = {IDYES};
  // The parent folder does not exist, so creating the file fails.
  const std::string Unwritable = (Folder / "no such folder" / "setup.exe").string();
  Saves.Answers = {Unwritable};
  AfterTimer = [this, Unwritable] {
    EXPECT_EQ(Shown(), (Ids{"M1", "M4", "CreateError"}));
    EXPECT_EQ(Platform.Boxes.Boxes.back().Text, "Cannot create file " + Unwritable);
    EXPECT_TRUE(updateform->Visible());
    // With the timer off no further step comes by itself, and the dialog stays open until the user
    // ends it. Escape does so because Button1 is the form's Cancel button.
    EXPECT_FALSE(updateform->Timer1->Enabled());
    Host().UserPresses(VK_ESCAPE);
  };
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1", "M4", "CreateError"}));
  EXPECT_TRUE(Shell.Opened.empty());
}

TEST_F(OnlineUpdate, AStaleVersionCopyIsNotTakenForAnAnswer) {
  // Nothing is offered by the server here. If the old copy were read, its version 9 would lead to
  // M4 instead of M2.
  std::ofstream(Folder / "versions.tmp") << "[Zorbula]\nversion=9\nfile1=old.exe\n";
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1", "M2"}));
}

TEST_F(OnlineUpdate, AbbrechenBeforeTheFirstStepEndsTheUpdate) {
  OfferNewer();
  // The timer still fires after the key, so a step that ignored the cancel would show up as a
  // fetch.
  BeforeTimer = [this] { Host().UserPresses(VK_ESCAPE); };
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1"}));
  EXPECT_TRUE(Http.Fetches.empty());
}

TEST_F(OnlineUpdate, TheWindowManagersCloseRequestCannotEndAnUpdate) {
  EXPECT_FALSE(updateform->CloseCommandEnabled());
  OfferNewer();
  BeforeTimer = [this] {
    // Both ways of closing are tried, the window manager's request and Alt+F4. Neither may set a
    // modal result, and the update then runs on to M4 as usual.
    updateform->HandleCloseRequest();
    updateform->HandleKeyDown(VK_F4, ssAlt);
    EXPECT_TRUE(updateform->Visible());
    EXPECT_EQ(updateform->ModalResult(), mrNone);
  };
  Run();
  EXPECT_EQ(Shown(), (Ids{"M1", "M4"}));
}

TEST_F(OnlineUpdate, TheDialogKeepsItsLayout) {
  EXPECT_EQ(updateform->ClientWidth(), 342);
  EXPECT_EQ(updateform->ClientHeight(), 177);
  const std::pair<const char*, TRect> Bounds[] = {
      {"Image1", TRect::Bounds(8, 11, 32, 32)},
      {"Label1", TRect::Bounds(45, 12, 288, 32)},
      {"ListBox1", TRect::Bounds(46, 49, 282, 60)},
      {"ProgressBar1", TRect::Bounds(46, 116, 282, 13)},
      {"Button1", TRect::Bounds(134, 145, 73, 23)},
  };
  for (const auto& [Name, R] : Bounds) {
    SCOPED_TRACE(Name);
    // Looked up by component name, so renaming a control fails here too. The fatal check below
    // keeps a null pointer from being dereferenced.
    auto* Control = dynamic_cast<TControl*>(updateform->FindComponent(Name));
    ASSERT_NE(Control, nullptr);
    EXPECT_EQ(Control->BoundsRect(), R);
  }
  EXPECT_EQ(updateform->Button1->Caption(), "Abbrechen");
  EXPECT_TRUE(updateform->Button1->Cancel());
  // One second passes between showing the dialog and the first step. The timer is off while no
  // update runs.
  EXPECT_EQ(updateform->Timer1->Interval(), 1000u);
  EXPECT_FALSE(updateform->Timer1->Enabled());
}

}  // namespace
