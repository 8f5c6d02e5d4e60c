// The online update as a model, without a window: its files in memory, the
// server, the signature check and the desktop's opener replaced, and a
// listener that answers from a script and writes down what it was told.
#include "update/TOnlineUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FakeFileService.h"
#include "FakeHttpClient.h"
#include "FakeShellService.h"
#include "FakeTextFileStorage.h"
#include "FakeUpdateServices.h"
#include "update/IUpdateListener.h"

namespace {

// The addresses the update is expected to build: the server folder, a slash and a file name. Copy
// must stay equal to SettingsFolder in Installed() plus "versions.tmp", or the checks that it is
// gone after a run would look at the wrong path.
const std::string Base = "http://updates.test/software";
const std::string VersionsUrl = Base + "/versions.nf";
const std::string InstallerUrl = Base + "/setup.exe";
const std::string Copy = "/config/zorbula/versions.tmp";
const std::string Chosen = "/home/user/setup.exe";

using Log = std::vector<std::string>;

// Writes down every question, notice and step as a short word; answers the
// questions from Answers (no where none is left) and the file choice from
// Choices (giving up where none is left).
class TRecordingListener : public IUpdateListener {
 public:
  // Kept apart from Events, so the number of blocks a transfer arrives in does not change the
  // expected logs.
  void Progress(std::int64_t Total, std::int64_t Received) override {
    Packets.push_back({Total, Received});
  }
  void TransferEnded() override { Events.push_back("reset"); }
  void Downloading() override { Events.push_back("downloading"); }
  // FileName comes in as the proposal and goes out as the choice. It is logged before it is
  // replaced, so the event shows what was proposed: "choose setup.exe" at first, the full path
  // when asked again after a refused overwrite.
  bool ChooseFile(std::string& FileName) override {
    Events.push_back("choose " + FileName);
    if (Choices.empty()) return false;
    FileName = Choices.front();
    Choices.pop_front();
    return true;
  }
  // Names is indexed by the enumerator's value, so its order must follow TUpdateQuestion. Looking
  // up a question without a script creates an empty queue, which then answers no.
  bool Ask(TUpdateQuestion Question) override {
    static const char* const Names[] = {"newer?", "overwrite?", "start?"};
    Events.push_back(Names[static_cast<int>(Question)]);
    auto& Queue = Answers[Question];
    if (Queue.empty()) return false;
    const bool Yes = Queue.front();
    Queue.pop_front();
    return Yes;
  }
  void Tell(TUpdateNotice Notice) override {
    // In the order of TUpdateNotice, whose value is the index.
    static const char* const Names[] = {"no information", "current",  "failed",
                                        "no key",         "unsigned", "bad signature"};
    Events.push_back(Names[static_cast<int>(Notice)]);
  }
  void InstallerStarted() override { Events.push_back("started"); }
  void Ended() override { Events.push_back("ended"); }

  Log Events;
  std::vector<std::pair<std::int64_t, std::int64_t>> Packets;
  std::map<TUpdateQuestion, std::deque<bool>> Answers;
  std::deque<std::string> Choices;
};

// All fakes work on the one file map in Storage, so a body that Http writes is what Files finds
// and the update reads. The order of the members matters: Files is built on Storage.Files, and
// Update, built from all the others, comes last.
class OnlineUpdateModel : public ::testing::Test {
 protected:
  OnlineUpdateModel() {
    Http.InMemory = &Storage.Files;
    Signatures.InMemory = &Storage.Files;
    Http.Responses[InstallerUrl] = {"installer bytes"};
    Http.Responses[InstallerUrl + ".minisig"] = {"signature text"};
  }
  // Replaces the whole response, so a kind or hook set on an earlier one does not carry over.
  void Offer(const std::string& VersionFile) { Http.Responses[VersionsUrl] = {VersionFile}; }
  void OfferNewer() { Offer("[Zorbula]\nversion=2.1\nfile1=setup.exe\n"); }
  // Yes to the newer version, the file chosen.
  void Accept() {
    Listener.Answers[TUpdateQuestion::Newer] = {true};
    Listener.Choices = {Chosen};
  }
  // However a run ends, the copy of the version file and every temporary must be gone. A run
  // expected to throw calls Update.Run itself, since an exception would skip these checks.
  void Run(bool Silent = false) {
    Update.Run(Silent);
    EXPECT_FALSE(Files.Exists(Copy));
    for (const std::string& Temporary : Files.Temporaries) EXPECT_FALSE(Files.Exists(Temporary));
  }

  FakeTextFileStorage Storage;
  FakeFileService Files{Storage.Files};
  FakeHttpClient Http;
  FakeShellService Shell;
  FakeSignatureVerifier Signatures;
  // Static, because it initialises the constant Locations while the fixture is still being built.
  static TFileLocations Installed() {
    TFileLocations L;
    L.SettingsFolder = "/config/zorbula/";
    L.DataFolder = "/usr/share/zorbula/";
    return L;
  }
  const TFileLocations Locations = Installed();
  TRecordingListener Listener;
  TOnlineUpdate Update{{Http, Shell, Signatures, Storage, Files, "Zorbula", Locations, Base, 2.0f},
                       Listener};
};

// The comparison has to be made in double. Narrowed to float, 2.0000001 would round to 2.0, as the
// next float above 2 is about 2.0000002, and the verdict would be Current. Only exactly -1 means
// no information; -2 is just a low number.
TEST(UpdateDecision, OnlyAHigherNumberIsNewerAndMinusOneIsNoInformation) {
  using V = TOnlineUpdate::TVerdict;
  struct Case {
    double Server;
    V Expected;
  };
  const Case Cases[] = {
      {2, V::Current},      {2.0000001, V::Newer},   {1.9999999, V::Current}, {2.01, V::Newer},
      {10, V::Newer},       {0, V::Current},         {-1, V::NoInformation},  {-2, V::Current},
      {HUGE_VAL, V::Newer}, {-HUGE_VAL, V::Current},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Server);
    EXPECT_EQ(TOnlineUpdate::Decide(C.Server, 2.0f), C.Expected);
  }
}

// Silent suppresses the "current" and "no information" notices but not the question about a newer
// version. A version that is not a number counts as current, while a missing one counts as no
// information. No answers are scripted, so "newer?" gets a no and each run stops after one fetch.
TEST_F(OnlineUpdateModel, TheVersionFileDecidesWhatFollowsSilentOrNot) {
  struct Case {
    const char* VersionFile;  // null: the server is not there
    Log Expected;
    Log Silent;
  };
  const Case Cases[] = {
      {"[Zorbula]\nversion=2.1\nfile1=setup.exe\n",
       {"reset", "newer?", "ended"},
       {"reset", "newer?", "ended"}},
      {"[Zorbula]\nversion=2.0\n", {"reset", "current", "ended"}, {"reset", "ended"}},
      {"[Zorbula]\nversion=1.5\n", {"reset", "current", "ended"}, {"reset", "ended"}},
      {"[Zorbula]\nversion=garbage\n", {"reset", "current", "ended"}, {"reset", "ended"}},
      {"[Zorbula]\nfile1=setup.exe\n", {"reset", "no information", "ended"}, {"reset", "ended"}},
      {"<html>404</html>\n", {"reset", "no information", "ended"}, {"reset", "ended"}},
      {nullptr, {"reset", "no information", "ended"}, {"reset", "ended"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.VersionFile ? C.VersionFile : "no server");
    for (const bool Silent : {false, true}) {
      Listener.Events.clear();
      Http.Fetches.clear();
      if (C.VersionFile)
        Offer(C.VersionFile);
      else
        Http.Responses.erase(VersionsUrl);
      Run(Silent);
      EXPECT_EQ(Listener.Events, Silent ? C.Silent : C.Expected);
      ASSERT_EQ(Http.Fetches.size(), 1u);
      EXPECT_EQ(Http.Fetches[0].Url, VersionsUrl);
      EXPECT_EQ(Http.Fetches[0].Body, Copy);
    }
  }
  // Seven cases, each run twice, with one disconnect a run; unlike Events and Fetches this count
  // is not reset in the loop.
  EXPECT_EQ(Http.Disconnects, 14);
  EXPECT_EQ(Files.Folders[0], "/config/zorbula/");
}

// No response is set for the version file, so the fetch fails. Had the old copy been read, its
// version 9 would have led to "newer?".
TEST_F(OnlineUpdateModel, AStaleCopyOfTheVersionFileIsNoAnswer) {
  Storage.Files[Copy] = "[Zorbula]\nversion=9\nfile1=old.exe\n";
  Run();
  EXPECT_EQ(Listener.Events, (Log{"reset", "no information", "ended"}));
}

// The place of the second "reset" tells the outcomes apart. A failed transfer ends first and is
// then reported, while a signature problem is reported before the transfer display is reset. A
// cancel gives no notice at all. The chosen file stays only after a valid signature, whether or
// not it is started.
TEST_F(OnlineUpdateModel, TheDownloadEndsAsItsTransferAndSignatureDecide) {
  // NotServed removes the server's response, and NoTemporaryFile leaves no place to store it. Both
  // end as "unsigned", like a check that returns Missing.
  enum TSignature { Served, NotServed, NoTemporaryFile };
  struct Case {
    // The defaults describe a download that succeeds, so a case names only what differs.
    // Designated initialisers must follow the order of declaration, so a new field has to be
    // placed with that in mind.
    const char* Name;
    FakeHttpClient::TKind Installer = FakeHttpClient::Whole;
    TSignatureCheck Check = TSignatureCheck::Valid;
    TSignature Signature = Served;
    // Abbrechen while the installer, or its signature, arrives.
    bool CancelInstaller = false, CancelSignature = false;
    bool StartIt = true;
    Log Expected;
    bool Kept = false, Started = false;
  };
  // The "reset" here ends the transfer of the version file; the one in each case's own part
  // belongs to the download.
  const Log Asked = {"reset", "newer?", "choose setup.exe", "downloading"};
  auto Then = [&Asked](Log Rest) {
    Log L = Asked;
    L.insert(L.end(), Rest.begin(), Rest.end());
    return L;
  };
  const Case Cases[] = {
      {.Name = "signed, started",
       .Expected = Then({"reset", "start?", "started", "ended"}),
       .Kept = true,
       .Started = true},
      {.Name = "signed, not started",
       .StartIt = false,
       .Expected = Then({"reset", "start?", "ended"}),
       .Kept = true},
      {.Name = "broken",
       .Installer = FakeHttpClient::Broken,
       .Expected = Then({"reset", "failed", "ended"})},
      {.Name = "refused",
       .Installer = FakeHttpClient::Refused,
       .Expected = Then({"reset", "failed", "ended"})},
      {.Name = "cancelled", .CancelInstaller = true, .Expected = Then({"reset", "ended"})},
      {.Name = "bad signature",
       .Check = TSignatureCheck::Invalid,
       .Expected = Then({"bad signature", "reset", "ended"})},
      {.Name = "no signature file",
       .Check = TSignatureCheck::Missing,
       .Expected = Then({"unsigned", "reset", "ended"})},
      {.Name = "no key",
       .Check = TSignatureCheck::NoKey,
       .Expected = Then({"no key", "reset", "ended"})},
      {.Name = "signature not served",
       .Signature = NotServed,
       .Expected = Then({"unsigned", "reset", "ended"})},
      {.Name = "no temporary file",
       .Signature = NoTemporaryFile,
       .Expected = Then({"unsigned", "reset", "ended"})},
      {.Name = "cancelled signature",
       .CancelSignature = true,
       .Expected = Then({"reset", "ended"})},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The cases share one fixture. An installer kept by the case before would bring up
    // "overwrite?" and change the log.
    Storage.Files.clear();
    Listener.Events.clear();
    Shell.Opened.clear();
    Signatures.Checks.clear();
    OfferNewer();
    Accept();
    Listener.Answers[TUpdateQuestion::Start] = {C.StartIt};
    auto& Installer = Http.Responses[InstallerUrl];
    Installer.Kind = C.Installer;
    // An empty function removes the hook an earlier case left; otherwise its cancel would fire
    // again.
    Installer.During = C.CancelInstaller ? [this] { Update.Cancel(); } : std::function<void()>();
    // Served afresh first, because an earlier case may have erased this response or hung a cancel
    // on it.
    Http.Responses[InstallerUrl + ".minisig"] = {"signature text"};
    if (C.Signature == NotServed) Http.Responses.erase(InstallerUrl + ".minisig");
    if (C.CancelSignature)
      Http.Responses[InstallerUrl + ".minisig"].During = [this] { Update.Cancel(); };
    Files.NoTemporaries = C.Signature == NoTemporaryFile;
    Signatures.Result = C.Check;
    // A cancel outlasts the run it was made in, so without this the case after a cancelled one
    // would start out cancelled.
    Update.ClearCancel();
    Run();
    EXPECT_EQ(Listener.Events, C.Expected);
    EXPECT_EQ(Files.Exists(Chosen), C.Kept);
    if (C.Kept) {
      EXPECT_EQ(Storage.Files[Chosen], "installer bytes");
    }
    EXPECT_EQ(Shell.Opened, C.Started ? Log{Chosen} : Log{});
  }
}

// The fetches come in a fixed order: version file, installer, signature. The start question has no
// scripted answer, so the installer is not opened, but the check comes before that question and
// has been made.
TEST_F(OnlineUpdateModel, TheSignatureIsCheckedForTheChosenFileWithTheTrustedKey) {
  OfferNewer();
  Accept();
  Run();
  ASSERT_EQ(Http.Fetches.size(), 3u);
  EXPECT_EQ(Http.Fetches[1].Url, InstallerUrl);
  EXPECT_EQ(Http.Fetches[1].Body, Chosen);
  EXPECT_EQ(Http.Fetches[2].Url, InstallerUrl + ".minisig");
  EXPECT_EQ(Http.Fetches[2].Body, Files.Temporaries.at(0));
  EXPECT_TRUE(Files.Temporaries[0].ends_with(".minisig"));
  ASSERT_EQ(Signatures.Checks.size(), 1u);
  EXPECT_EQ(Signatures.Checks[0].File, Chosen);
  EXPECT_EQ(Signatures.Checks[0].Signature, "signature text");
  // The key's path comes from DataFolder and the program's name, not from anything the server
  // sent.
  EXPECT_EQ(Signatures.Checks[0].PublicKey, "/usr/share/zorbula/Zorbula.pub");
  // Each transfer's blocks reach the listener.
  EXPECT_EQ(Listener.Packets, Http.Packets);
  // One disconnect ends the run, not one for each of the three transfers.
  EXPECT_EQ(Http.Disconnects, 1);
}

// Choices is empty, so ChooseFile gives up. The single fetch is the version file.
TEST_F(OnlineUpdateModel, GivingUpTheFileChoiceDownloadsNothing) {
  OfferNewer();
  Listener.Answers[TUpdateQuestion::Newer] = {true};
  Run();
  EXPECT_EQ(Listener.Events, (Log{"reset", "newer?", "choose setup.exe", "ended"}));
  EXPECT_EQ(Http.Fetches.size(), 1u);
}

// The folder part of file1 stays in the address but is cut from the proposed name. The first no to
// overwriting leads back to the file choice, with the refused path proposed; the second choice
// gets a yes. The broken download then removes the file, and the older setup does not come back.
TEST_F(OnlineUpdateModel, AnExistingFileIsOverwrittenOnlyOnYesAndGoesIfTheDownloadFails) {
  Offer("[Zorbula]\nversion=3\nfile1=../elsewhere/setup.exe\n");
  Http.Responses[Base + "/../elsewhere/setup.exe"] = {"installer bytes"};
  Http.Responses[Base + "/../elsewhere/setup.exe"].Kind = FakeHttpClient::Broken;
  Storage.Files[Chosen] = "older setup";
  Listener.Answers[TUpdateQuestion::Newer] = {true};
  Listener.Answers[TUpdateQuestion::Overwrite] = {false, true};
  Listener.Choices = {Chosen, Chosen};
  Run();
  EXPECT_EQ(Listener.Events,
            (Log{"reset", "newer?", "choose setup.exe", "overwrite?", "choose " + Chosen,
                 "overwrite?", "downloading", "reset", "failed", "ended"}));
  EXPECT_EQ(Http.Fetches.at(1).Url, Base + "/../elsewhere/setup.exe");
  EXPECT_FALSE(Files.Exists(Chosen));
}

// The exception passes through Run, so neither "reset" nor "ended" follows and nothing
// disconnects, yet the copy of the version file is still removed.
TEST_F(OnlineUpdateModel, AFileThatCannotBeCreatedLeavesTheRunAtOnce) {
  OfferNewer();
  Accept();
  Http.ReadOnlyFolders = {"/home/user/"};
  EXPECT_THROW(Update.Run(false), Exception);
  EXPECT_EQ(Listener.Events, (Log{"reset", "newer?", "choose setup.exe", "downloading"}));
  EXPECT_EQ(Http.Disconnects, 0);
  EXPECT_FALSE(Files.Exists(Copy));
}

// The broken installer makes the cancel visible: "failed" is told only when the run was not
// cancelled. Run itself does not clear the flag, so the first run stays silent, and the second
// reports the failure once ClearCancel has been called.
TEST_F(OnlineUpdateModel, ACancelBeforeTheRunIsClearedWhenTheNextOneIsShown) {
  OfferNewer();
  Accept();
  Http.Responses[InstallerUrl].Kind = FakeHttpClient::Broken;
  Update.Cancel();
  Run();
  EXPECT_EQ(Listener.Events.back(), "ended");
  EXPECT_EQ(std::count(Listener.Events.begin(), Listener.Events.end(), "failed"), 0);
  Listener.Events.clear();
  // Refills the script, as the answers and the choice are used up when asked for.
  Accept();
  Update.ClearCancel();
  Run();
  EXPECT_EQ(std::count(Listener.Events.begin(), Listener.Events.end(), "failed"), 1);
}

}  // namespace
