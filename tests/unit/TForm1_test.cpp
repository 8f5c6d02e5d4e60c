/*
 * Drives the clock's main window against a fake platform, with real settings files in a fresh
 * folder, and checks placement, scaling, closing, saving and drawing. SetUp points the application
 * at that folder; a test then prepares the ini, monitor or scale it needs and calls Create, which
 * opens the settings and fills the global Form1. From there the tests play the user, the window
 * manager or the session through the form's handlers, and read the outcome from the form, the
 * fakes' records or the file. Whatever start-up should see must be in place before Create.
 */
#include "clock/TForm1.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakePlatform.h"
#include "FakeShellService.h"
#include "FakeSoundService.h"
#include "dialogs/TForm2.h"
#include "forms/TBitmap.h"
#include "platform/os/PosixTextFileStorage.h"
#include "tests/unit/ClockServices.h"
#include "tests/unit/SystemTimerServices.h"
#include "tests/unit/TestFolder.h"

namespace fs = std::filesystem;

namespace {

// The files on disk, with what each replacement made of the file, in order.
class RecordingStorage : public ITextFileStorage {
 public:
  std::string Read(const std::string& FileName) const override { return Disk.Read(FileName); }
  bool Replace(const std::string& FileName,
               const std::function<void(std::string& Text)>& Change) override {
    // The text is recorded inside the callback, after Change has edited it, so an entry shows what
    // was to be written, not that the write succeeded. A test that cares about the disk compares
    // with ReadIni as well.
    return Disk.Replace(FileName, [&](std::string& Text) {
      Change(Text);
      Replaced.push_back(Text);
    });
  }
  void RemoveStaleTemporaries(const std::string& FileName) override {
    Disk.RemoveStaleTemporaries(FileName);
  }

  PosixTextFileStorage Disk;
  // Start-up replaces the file too, so a test that counts the writes of one action clears this
  // list just before it.
  std::vector<std::string> Replaced;
};

class ClockWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = FreshTestFolder("form1");
    // The settings path follows from the folder of this name, so it must be set before Create. No
    // program file has to exist there.
    Application->SetExeName((Folder / "zorbula").string());
  }
  void TearDown() override {
    // A test that set the application's scale leaves it as it found it.
    Application->SetScale(1);
    // The window may still exist here: it goes with Platform, when the fixture's members are
    // destroyed after TearDown.
    fs::remove_all(Folder);
  }

  void WriteIni(const std::string& Text) { std::ofstream(Folder / "Zorbula.ini") << Text; }
  // A file that cannot be opened gives an empty string rather than a failure.
  std::string ReadIni() {
    std::ifstream In(Folder / "Zorbula.ini");
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  // The settings are opened again on each call, so an ini rewritten in between takes effect. A
  // test that creates a second window deletes the first one itself, because Form1 then points to
  // the new one.
  void Create() {
    Application->CreateForm(Form1, ClockServices(Shell, Sound, OpenedSettings(Settings, Storage),
                                                 Platform.Windows, SystemTimerServices()));
  }

  // Outlives the platform, which deletes the windows that use it.
  FakeSoundService Sound;
  // Members are destroyed in reverse order. Storage stands before Settings, which works on it, and
  // both stand before Platform, whose end deletes windows that may still use the settings.
  RecordingStorage Storage;
  std::optional<TIniFile> Settings;
  FakePlatform Platform;
  FakeShellService Shell;
  fs::path Folder;
};

TEST_F(ClockWindow, ControlsSitAtTheirDesignedPlaces) {
  Create();
  struct Case {
    const char* Name;
    const char* Parent;
    TRect Bounds;
    TPoint InWindow;  // top-left in the window, frame included
  };
  // InWindow is the sum of the offsets of the control and its parents plus the frame, 4 pixels at
  // the left and 3 at the top. Image1 in Panel1 gives 4 + 19 + 6 = 29 and 3 + 6 + 6 = 15.
  const Case Cases[] = {
      {"Bevel1", "Form1", TRect::Bounds(6, 6, 3, 40), {10, 9}},
      {"Bevel2", "Form1", TRect::Bounds(10, 6, 3, 40), {14, 9}},
      {"Panel1", "Form1", TRect::Bounds(19, 6, 123, 51), {23, 9}},
      {"Image1", "Panel1", TRect::Bounds(6, 6, 16, 27), {29, 15}},
      {"Image8", "Panel1", TRect::Bounds(79, 6, 3, 27), {102, 15}},
      {"Panel4", "Panel1", TRect::Bounds(58, 34, 59, 15), {81, 43}},
      {"Image29", "Panel4", TRect::Bounds(15, 3, 1, 9), {96, 46}},
      {"Image28", "Panel4", TRect::Bounds(52, 3, 5, 9), {133, 46}},
      {"Panel2", "Form1", TRect::Bounds(1, 46, 17, 12), {5, 49}},
      {"ExplorerButton1", "Panel2", TRect::Bounds(1, 1, 14, 10), {6, 50}},
      {"Panel3", "Form1", TRect::Bounds(20, 38, 56, 17), {24, 41}},
      {"Image10", "Panel3", TRect::Bounds(35, 5, 1, 9), {59, 46}},
      {"Image16", "Panel3", TRect::Bounds(44, 5, 5, 9), {68, 46}},
      {"Image105", "Form1", TRect::Bounds(360, 11, 48, 41), {364, 14}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The cast gives null both for an unknown name and for a component that is no control, so the
    // assertion below catches either.
    auto* Control = dynamic_cast<TControl*>(Form1->FindComponent(C.Name));
    ASSERT_NE(Control, nullptr);
    EXPECT_EQ(Control->Parent()->Name(), C.Parent);
    EXPECT_EQ(Control->BoundsRect(), C.Bounds);
    EXPECT_EQ(Control->WindowOrigin(), C.InWindow);
  }
  EXPECT_EQ(Form1->Width(), 154);
  EXPECT_EQ(Form1->Height(), 69);
  EXPECT_EQ(Form1->ClientWidth(), 146);
  EXPECT_EQ(Form1->ClientHeight(), 63);
  // Later controls lie above earlier ones: the small panel covers the display.
  TPoint Local;
  // The point lies in both Panel1 and Panel3, which overlap as siblings on the form, so the answer
  // depends on their stacking. Local receives the point relative to the control found.
  EXPECT_EQ(Form1->ControlAtPos(47, 47, Local), Form1->Image13);
  EXPECT_EQ(Local, (TPoint{1, 1}));
  // Component names are found whatever their letter case.
  EXPECT_EQ(Form1->FindComponent("image13"), Form1->Image13);
}

TEST_F(ClockWindow, StartsWithDefaultsInAnEmptyFolder) {
  Create();
  EXPECT_EQ(Form1->inifile->FileName(), Folder.string() + "/Zorbula.ini");
  // With no stored place the window goes to the top right corner: 1024 - 154 = 870.
  EXPECT_EQ(Form1->Left(), 1024 - 154);
  EXPECT_EQ(Form1->Top(), 0);
  EXPECT_EQ(Form1->FormStyle(), fsStayOnTop);
  EXPECT_TRUE(Form1->ImmerimVordergrund1->Checked());
  EXPECT_TRUE(Form1->Visible());
  ASSERT_NE(Platform.HostOf(*Form1), nullptr);
  EXPECT_TRUE(Platform.Boxes.Boxes.empty());
}

TEST_F(ClockWindow, InstalledCopyKeepsItsSettingsInTheUsersFolderMadeOnStart) {
  const std::string User = (Folder / "home" / ".config" / "zorbula").string() + "/";
  const std::string Bin = Folder.string() + "/";
  // The user's folder does not exist yet at this point; start-up has to make it before its first
  // write, or the write would end in a message box.
  Application->SetFileLocations({true, Bin, User, "/usr/share/zorbula/", {User}});
  Create();
  EXPECT_EQ(Form1->inifile->FileName(), User + "Zorbula.ini");
  EXPECT_TRUE(Platform.Boxes.Boxes.empty());
  std::ifstream In(User + "Zorbula.ini");
  std::stringstream S;
  S << In.rdbuf();
  // Start-up stores the face and style it settled on, but no place: UhrposX and UhrposY appear
  // once the window has been moved or closed.
  EXPECT_EQ(S.str(), "[Clock]\nAnalog=0\nStyle=Standard\n");
  EXPECT_FALSE(fs::exists(Folder / "Zorbula.ini"));
}

TEST_F(ClockWindow, RestoresStoredChoices) {
  struct Case {
    const char* Ini;
    int Left, Top;
    TFormStyle Style;
  };
  // Numbers may be hexadecimal, as 0x20 = 32 or $10 = 16, and names and values ignore letter case.
  // "abc" is no number and falls back to the default 870. 5000 and -70 are numbers but put the
  // window wholly off the monitor, so it is pulled back. An empty Status means a normal window,
  // whereas an absent one means stay on top.
  const Case Cases[] = {
      {"[Clock]\nUhrposX=0x20\nUhrposY=$10\nStatus=TOP\n", 32, 16, fsStayOnTop},
      {"[CLOCK]\nuhrposx=100\nUHRPOSY=50\nStatus=Back\n", 100, 50, fsNormal},
      {"[Clock]\nUhrposX=abc\nStatus=tOp\n", 870, 0, fsStayOnTop},
      {"[Clock]\r\nUhrposX=5000\r\nUhrposY=-70\r\nStatus=\r\n", 870, 0, fsNormal},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Ini);
    WriteIni(C.Ini);
    Create();
    EXPECT_EQ(Form1->Left(), C.Left);
    EXPECT_EQ(Form1->Top(), C.Top);
    EXPECT_EQ(Form1->FormStyle(), C.Style);
    EXPECT_EQ(Form1->ImmerimVordergrund1->Checked(), C.Style == fsStayOnTop);
    // The window must go before the next round, or two clocks would share the one Settings object.
    delete Form1;
  }
}

TEST_F(ClockWindow, CheckposPullsBackOnlyWindowsWhollyOffThePrimaryMonitor) {
  Create();
  // The primary monitor at the screen's origin, and one right of and below
  // another monitor, whose edges are not the screen's.
  const TRect AtOrigin = TRect::Bounds(0, 0, 1024, 768);
  const TRect Beside = TRect::Bounds(1280, 200, 1024, 768);
  struct Case {
    TRect Monitor;
    int Left, Top, WantLeft, WantTop;
  };
  // Each axis is judged on its own, and a window that just touches an edge from outside stays.
  // Beside ends at 1280 + 1024 = 2304, so Left 2304 is kept while 2305 becomes 2304 - 154 = 2150.
  // On the other side 1126 + 154 = 1280 still touches, and 1125 moves to 1280.
  const Case Cases[] = {
      {AtOrigin, 5000, 0, 870, 0},      {AtOrigin, 1024, 0, 1024, 0},
      {AtOrigin, -100, 0, -100, 0},     {AtOrigin, -200, 0, 0, 0},
      {AtOrigin, -154, 0, -154, 0},     {AtOrigin, -155, 0, 0, 0},
      {AtOrigin, 0, -69, 0, -69},       {AtOrigin, 0, -70, 0, 0},
      {AtOrigin, 0, 768, 0, 768},       {AtOrigin, 0, 769, 0, 699},
      {AtOrigin, 3000, 3000, 870, 699}, {Beside, 5000, 300, 2150, 300},
      {Beside, 2304, 300, 2304, 300},   {Beside, 2305, 300, 2150, 300},
      {Beside, 0, 300, 1280, 300},      {Beside, 1126, 300, 1126, 300},
      {Beside, 1125, 300, 1280, 300},   {Beside, 1500, 0, 1500, 200},
      {Beside, 1500, 131, 1500, 131},   {Beside, 1500, 968, 1500, 968},
      {Beside, 1500, 969, 1500, 899},   {Beside, 0, 0, 1280, 200},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message()
                 << C.Monitor.Left << "," << C.Monitor.Top << ": " << C.Left << "," << C.Top);
    Platform.Windows.Primary = C.Monitor;
    // Both coordinates are set anew for each case, since checkpos may have moved the window in the
    // one before.
    Form1->SetBounds(C.Left, C.Top, 154, 69);
    Form1->checkpos();
    EXPECT_EQ(Form1->Left(), C.WantLeft);
    EXPECT_EQ(Form1->Top(), C.WantTop);
  }
}

TEST_F(ClockWindow, CheckposCountsTheWindowAtItsSizeOnTheScreen) {
  Create();
  Form1->SetScale(2);
  Platform.Windows.Primary = TRect::Bounds(0, 0, 1024, 768);
  // 154 x 69 shows as 308 x 138: pulled back, the whole window is on the
  // monitor; partly on it, it stays.
  struct Case {
    int Left, Top, WantLeft, WantTop;
  };
  // The form keeps its unscaled 154 x 69 while Left and Top count screen pixels. So 5000 comes
  // back to 1024 - 308 = 716, -300 leaves 8 pixels showing and stays, and -309 leaves none and
  // becomes 0.
  const Case Cases[] = {
      {5000, 0, 716, 0}, {0, 5000, 0, 630},  {-300, 0, -300, 0},
      {-309, 0, 0, 0},   {0, -138, 0, -138}, {0, -139, 0, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Left << "," << C.Top);
    Form1->SetBounds(C.Left, C.Top, 154, 69);
    Form1->checkpos();
    EXPECT_EQ(Form1->Left(), C.WantLeft);
    EXPECT_EQ(Form1->Top(), C.WantTop);
  }
}

TEST_F(ClockWindow, StartsAtTheTopRightOfThePrimaryMonitor) {
  Platform.Windows.Primary = TRect::Bounds(1280, 200, 1024, 768);
  Create();
  EXPECT_EQ(Form1->Left(), 1280 + 1024 - 154);
  EXPECT_EQ(Form1->Top(), 200);
  // At 2x the window is twice as wide on the screen.
  delete Form1;
  // The scale is changed with no window alive, so this checks the starting place and not the
  // rescaling of an open window.
  Application->SetScale(2);
  Create();
  EXPECT_EQ(Form1->Left(), 1280 + 1024 - 2 * 154);
}

// The desktop's scale changes while the clock runs: the edges nearest the
// monitor's edges stay, so a clock in a corner stays in it, and the window
// takes its new size and place in one step.
TEST_F(ClockWindow, ARescaleKeepsTheWindowsNearestEdgesWhereTheyWere) {
  Platform.Windows.Primary = TRect::Bounds(0, 0, 3840, 2160);
  Application->SetScale(2);
  Create();
  // At 2x the right edge touches the monitor's: 3840 - 308 = 3532.
  ASSERT_EQ(Form1->BoundsRect(), TRect::Bounds(3532, 0, 154, 69));
  FakeWindowHost& Host = *Platform.HostOf(*Form1);
  const auto Place = [] { return TPoint{Form1->Left(), Form1->Top()}; };
  Host.Calls.clear();
  Application->SetScale(1);
  EXPECT_EQ(Form1->BoundsRect(), TRect::Bounds(3840 - 154, 0, 154, 69));
  // A separate move would show up here as a second call, and on the screen as a jump between the
  // two steps.
  EXPECT_EQ(Host.Calls, std::vector<std::string>{"UpdateScale"});
  Application->SetScale(3);
  EXPECT_EQ(Form1->Left(), 3840 - 3 * 154);
  Application->SetScale(2);
  EXPECT_EQ(Form1->BoundsRect(), TRect::Bounds(3532, 0, 154, 69));

  // From 2x to 1x and back, on a monitor away from the screen's origin.
  Platform.Windows.Primary = TRect::Bounds(1280, 200, 1920, 1080);
  struct Case {
    const char* Name;
    TPoint At, At1x;
  };
  // Of two opposite edges the one with the smaller gap to the monitor stays. At 1300, 1000 the 2x
  // window ends at 1138, 142 above the monitor's bottom but 800 below its top, so the bottom edge
  // stays and Top becomes 1138 - 69 = 1069. In the last case both gaps are equal, 806 across and
  // 471 down, and left and top win.
  const Case Cases[] = {
      {"top-left corner", {1280, 200}, {1280, 200}},
      {"bottom-right corner", {3200 - 308, 1280 - 138}, {3200 - 154, 1280 - 69}},
      {"bottom-left corner", {1280, 1280 - 138}, {1280, 1280 - 69}},
      {"nearer the left and the bottom", {1300, 1000}, {1300, 1000 + 69}},
      {"nearer the right and the top", {2800, 210}, {2800 + 154, 210}},
      {"partly off the right edge", {3000, 300}, {3000 + 154, 300}},
      {"as near left as right: the left edge stays", {1280 + 806, 200 + 471}, {1280 + 806, 671}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Form1->SetBounds(C.At.X, C.At.Y, 154, 69);
    Application->SetScale(1);
    EXPECT_EQ(Place(), C.At1x);
    // The way back starts from the 1x place, so it returns to the start just because the same
    // edges are still the nearest ones.
    Application->SetScale(2);
    EXPECT_EQ(Place(), C.At);
  }

  // Where a compositor moved the window unseen, that place counts; a
  // window pushed beyond the monitor comes back as checkpos brings it.
  Host.MovedUnseen = TPoint{3200 - 308, 200};
  Application->SetScale(1);
  EXPECT_EQ(Place(), (TPoint{3200 - 154, 200}));
  // Without the reset the fake would go on reporting the unseen place, and the bounds set next
  // would not count.
  Host.MovedUnseen.reset();
  // At 1x Left 3400 lies wholly beyond the right edge at 3200. Keeping an edge would leave the
  // window out there, so it is pulled in to 3200 - 308.
  Form1->SetBounds(3400, 300, 154, 69);
  Application->SetScale(2);
  EXPECT_EQ(Place(), (TPoint{3200 - 308, 300}));
}

TEST_F(ClockWindow, ShowingHidesTheApplicationWindowAndF1OpensHelp) {
  Application->Initialize();
  Application->SetTitle("Zorbula");
  Application->SetHelpFile("Zorbul.hlp");
  Create();
  ASSERT_FALSE(Platform.Windows.ShowCalls.empty());
  EXPECT_EQ(Platform.Windows.ShowCalls.back(), std::make_pair(Application->Handle(), SW_HIDE));

  Form1->HandleKeyDown(VK_F1, 0);
  // F4 without Alt must add no request; the list below holds just the one from F1.
  Form1->HandleKeyDown(VK_F4, 0);
  EXPECT_EQ(Platform.Help.Requests, std::vector<std::string>{"contents Zorbul.hlp"});
}

TEST_F(ClockWindow, ClosingSavesThePlaceAndEnds) {
  WriteIni("; my clock\n[Clock]\nStatus=Back\n[Wecker]\nStunde=07\n");
  Create();
  Form1->SetBounds(300, 200, 154, 69);
  Form1->Close();
  // The comment and the foreign section survive, and new keys go to the end of their own section.
  // Analog and Style come first because start-up wrote them; the place follows at the close.
  EXPECT_EQ(ReadIni(),
            "; my clock\n[Clock]\nStatus=Back\nAnalog=0\nStyle=Standard\nUhrposX=300\nUhrposY=200\n"
            "[Wecker]\nStunde=07\n");
  EXPECT_EQ(Platform.Help.Requests.back(), "quit");
  EXPECT_EQ(Form1->inifile, nullptr);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ClockWindow, ClosingInTheTaskbarLayoutKeepsTheStoredPlace) {
  WriteIni("[Clock]\nUhrposX=10\nUhrposY=20\n");
  Create();
  Form1->Taskleiste1->SetChecked(true);
  // In this layout the window's place belongs to the taskbar, so saving 0, 0 would lose the place
  // the other layouts return to.
  Form1->SetBounds(0, 0, 60, 22);
  Form1->Close();
  EXPECT_EQ(ReadIni(), "[Clock]\nUhrposX=10\nUhrposY=20\nAnalog=0\nStyle=Standard\n");
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ClockWindow, AFailedSaveIsReportedAndTheClockStillEnds) {
  // A folder in place of the settings file: reads find nothing, writes fail.
  fs::create_directory(Folder / "Zorbula.ini");
  const std::string Message = "Unable to write to " + Folder.string() + "/Zorbula.ini";
  Create();
  // Start-up stops at its first write and shows the window as designed.
  ASSERT_EQ(Platform.Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Platform.Boxes.Boxes[0].Text, Message);
  EXPECT_TRUE(Platform.Boxes.Boxes[0].Flags & MB_ICONSTOP);
  EXPECT_TRUE(Form1->Visible());
  EXPECT_EQ(Form1->Left(), 317);
  EXPECT_EQ(Form1->Top(), 93);
  EXPECT_FALSE(Form1->AMClock1->Visible());

  Form1->Close();
  ASSERT_EQ(Platform.Boxes.Boxes.size(), 2u);
  EXPECT_EQ(Platform.Boxes.Boxes[1].Text, Message);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ClockWindow, AltF4IsTheCloseRequestWhereTheWindowManagerLeavesItToTheWindow) {
  Create();
  Form1->SetBounds(300, 200, 154, 69);
  // Only Alt alone with F4 closes; the keys the form does not use say so.
  const std::pair<Word, TShiftState> Others[] = {
      {VK_F4, 0}, {VK_F4, ssAlt | ssCtrl}, {VK_F4, ssAlt | ssShift}, {VK_F1 + 2, ssAlt}};
  for (const auto& [Key, Shift] : Others) {
    EXPECT_FALSE(Form1->HandleKeyDown(Key, Shift)) << Key << " " << Shift;
    EXPECT_FALSE(Application->Terminated()) << Key << " " << Shift;
  }
  EXPECT_TRUE(Form1->HandleKeyDown(VK_F4, ssAlt));
  EXPECT_TRUE(Application->Terminated());
  // The saved place shows that the key went through the form's whole close and did not merely end
  // the application.
  EXPECT_EQ(ReadIni(), "[Clock]\nAnalog=0\nStyle=Standard\nUhrposX=300\nUhrposY=200\n");
}

TEST_F(ClockWindow, ACloseRequestAfterTheCloseDoesNothing) {
  Create();
  Form1->SetBounds(300, 200, 154, 69);
  Form1->HandleCloseRequest();
  // A second save would put 10, 10 in the file, so the move makes a repeated close visible.
  Form1->SetBounds(10, 10, 154, 69);
  Form1->HandleCloseRequest();
  EXPECT_EQ(ReadIni(), "[Clock]\nAnalog=0\nStyle=Standard\nUhrposX=300\nUhrposY=200\n");
  EXPECT_EQ(Platform.Help.Requests, std::vector<std::string>{"quit"});
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ClockWindow, ACloseRequestWhileTheCloseWaitsInAMessageBoxDoesNothing) {
  fs::create_directory(Folder / "Zorbula.ini");
  Create();
  Platform.Boxes.Boxes.clear();
  // Set after Create, because the failed start-up write shows a box of its own and would run this
  // too early.
  Platform.Boxes.WhileShown = [] { Form1->HandleCloseRequest(); };
  Form1->HandleCloseRequest();
  // A nested close that went ahead would fail to save as well and show a second box.
  EXPECT_EQ(Platform.Boxes.Boxes.size(), 1u);
  EXPECT_EQ(Platform.Help.Requests, std::vector<std::string>{"quit"});
  EXPECT_EQ(Form1->inifile, nullptr);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ClockWindow, TheSessionsEndClosesTheClockOnceAsItsCloseDoes) {
  Create();
  // Run comes back at once under the fake platform and leaves the application counted as running.
  // Before that, EndSession would put the close off instead of closing the clock.
  Application->Run();
  Form1->HandleMoved(300, 200);
  Application->EndSession();
  EXPECT_TRUE(Application->Terminated());
  Form1->HandleMoved(10, 10);
  Application->EndSession();
  EXPECT_EQ(ReadIni(), "[Clock]\nAnalog=0\nStyle=Standard\nUhrposX=300\nUhrposY=200\n");
  EXPECT_EQ(Platform.Help.Requests, std::vector<std::string>{"quit"});
}

TEST_F(ClockWindow, TheSessionsEndClosesAnOpenDialogFirstAndTheClockAfterIt) {
  Create();
  Application->CreateForm(
      Form2,
      TAlarmDialogServices{*Settings, TSoundFolder(Application->FileLocations().SoundFolders),
                           Sound, *Application, Form1->PopupMenu2});
  Form1->SetDialogs(TClockDialogs{Form2});
  Application->Run();
  Form1->HandleMoved(300, 200);
  // The session ends while Wecker1Click is still waiting in ShowModal, so the clock's code is on
  // the stack at that moment.
  Platform.WhileModal = [](TForm&) { Application->EndSession(); };
  // The command goes on after its dialog, and reads the settings.
  Form1->Wecker1Click(nullptr);
  EXPECT_FALSE(Form2->Visible());
  // Closing now would take the settings away from the command that is still using them, so the
  // close is handed to the event loop.
  EXPECT_FALSE(Application->Terminated());
  // The clock closes from the event loop.
  Application->HandOffs().ProcessHandOffs();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(ReadIni(), "[Clock]\nAnalog=0\nStyle=Standard\nUhrposX=300\nUhrposY=200\n");
  // Nothing opens any more.
  EXPECT_EQ(Form2->ShowModal(), mrCancel);
  // A question after the session's end gets its refusing answer, IDNO for a yes/no box, without
  // being shown.
  EXPECT_EQ(Application->MessageBox("?", "Zorbula", MB_YESNO), IDNO);
  EXPECT_TRUE(Platform.Boxes.Boxes.empty());
}

TEST_F(ClockWindow, TheSessionsEndDuringStartUpEndsItsMessageBoxesAndClosesOnceRunning) {
  fs::create_directory(Folder / "Zorbula.ini");
  // Set before Create, so the session ends inside the box that reports the failed first write.
  Platform.Boxes.WhileShown = [] { Application->EndSession(); };
  Create();
  // The form is still being started, so the request is remembered and carried out by Run.
  EXPECT_FALSE(Application->Terminated());
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Form1->inifile, nullptr);
  // The failed save at the close asks no one.
  EXPECT_EQ(Platform.Boxes.Boxes.size(), 1u);
}

TEST_F(ClockWindow, AFinishedDragKeepsThePlaceWhereTheServerShowsTheWindow) {
  WriteIni("[Clock]\nUhrposX=10\nUhrposY=20\n");
  Create();
  // Taken after Create, since start-up has already added Analog and Style to the file.
  const std::string Before = ReadIni();
  Form1->HandleMoved(400, 300);
  EXPECT_EQ(ReadIni(), Before) << "a drag's steps write nothing";
  Form1->HandleMoveEnded();
  EXPECT_EQ(ReadIni(), "[Clock]\nUhrposX=400\nUhrposY=300\nAnalog=0\nStyle=Standard\n");
  // The layouts return to the dragged place.
  Form1->SetBounds(0, 0, 154, 69);
  // The window stands at 0, 0 now, so finding it at 400, 300 shows that the layout takes the kept
  // place and not the current one.
  Form1->Mini1Click(nullptr);
  EXPECT_EQ(Form1->BoundsRect(), TRect::Bounds(400, 300, 85, 32));
  // A compositor moved the window and told it nothing: the place saved is
  // the one the server shows.
  Platform.HostOf(*Form1)->MovedUnseen = TPoint{500, 450};
  Form1->Close();
  EXPECT_EQ(ReadIni(), "[Clock]\nUhrposX=500\nUhrposY=450\nAnalog=0\nStyle=Mini\n");
}

// A kill between two writes would keep half of a new place.
TEST_F(ClockWindow, APlaceReachesTheFileInOneReplacement) {
  // The carriage returns check that a replacement keeps the file's own line ends, also for the
  // keys it adds.
  WriteIni("[Clock]\r\nUhrposX=10\r\nUhrposY=20\r\n");
  Create();
  Storage.Replaced.clear();
  Form1->HandleMoved(400, 300);
  Form1->HandleMoveEnded();
  // Comparing the whole list proves that there was a single replacement, with both coordinates in
  // it.
  EXPECT_EQ(Storage.Replaced, std::vector<std::string>{"[Clock]\r\nUhrposX=400\r\nUhrposY=300\r\n"
                                                       "Analog=0\r\nStyle=Standard\r\n"});
  // Moved from outside: the window manager, or a compositor that told the
  // window nothing.
  Storage.Replaced.clear();
  Platform.HostOf(*Form1)->MovedUnseen = TPoint{500, 450};
  Form1->Close();
  EXPECT_EQ(Storage.Replaced, std::vector<std::string>{"[Clock]\r\nUhrposX=500\r\nUhrposY=450\r\n"
                                                       "Analog=0\r\nStyle=Standard\r\n"});
  // The record alone does not show that the text reached the disk.
  EXPECT_EQ(ReadIni(), Storage.Replaced.back());
}

TEST_F(ClockWindow, StartRemovesTemporariesThatAKilledWriteLeftBehind) {
  const fs::path Stale = Folder / "Zorbula.ini.tmp-Ab3xY9";
  std::ofstream(Stale) << "[Clock]\n";
  // The time is set after the writing, which would otherwise make it current, and five minutes
  // back marks the file as the remains of an earlier run.
  fs::last_write_time(Stale, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  Create();
  EXPECT_FALSE(fs::exists(Stale));
}

TEST_F(ClockWindow, StartShowsTheStoredAnalogChoice) {
  for (const bool Analog : {false, true}) {
    SCOPED_TRACE(Analog);
    // The stored 2 counts as switched on and is written back as 1, as the expected file below
    // shows.
    WriteIni(Analog ? "[Clock]\nAnalog=2\n" : "[Clock]\nAnalog=0\n");
    Create();
    EXPECT_EQ(Form1->AMClock1->Visible(), Analog);
    EXPECT_EQ(Form1->Analoguhr1->Checked(), Analog);
    EXPECT_EQ(Form1->Image1->Visible(), !Analog);
    EXPECT_EQ(Form1->Image8->Visible(), !Analog);
    // The analog layout moves Panel3 to the right and Panel4 up, to make room for the face.
    EXPECT_EQ(Form1->Panel3->BoundsRect(),
              Analog ? TRect::Bounds(85, 8, 56, 17) : TRect::Bounds(20, 38, 56, 17));
    EXPECT_EQ(Form1->Panel4->Top(), Analog ? 30 : 34);
    EXPECT_EQ(ReadIni(), Analog ? "[Clock]\nAnalog=1\nStyle=Standard\n"
                                : "[Clock]\nAnalog=0\nStyle=Standard\n");
    delete Form1;
  }
}

TEST_F(ClockWindow, RendersFrameBevelsAndPanels) {
  Create();
  TBitmap Window(Form1->Width(), Form1->Height());
  Form1->Render(Window, TRect{0, 0, Form1->Width(), Form1->Height()});
  // A system colour is no pixel value; it has to be resolved before it can be compared with what
  // was drawn.
  const TColor Face = ColorToRGB(clBtnFace);
  struct Case {
    int X, Y;
    TColor Want;
    const char* What;
  };
  // Points count from the window's corner, frame included, so the last pixel of 154 x 69 is 153,
  // 68. Bevel1 is raised, light at the left and dark at the right, and Panel1 is sunken. The
  // corner pixels show which edge is drawn over the other: Bevel1's top right takes the dark of
  // its right edge, and Panel1's bottom left the light of its bottom edge.
  const Case Cases[] = {
      {0, 0, Face, "outer frame light"},
      {1, 1, clWhite, "frame highlight"},
      {153, 68, RGB(64, 64, 64), "frame dark"},
      {152, 67, clGray, "frame shadow"},
      {2, 2, Face, "frame face"},
      {10, 9, clWhite, "Bevel1 top-left"},
      {12, 9, clGray, "Bevel1 top-right"},
      {10, 48, clWhite, "Bevel1 bottom-left"},
      {11, 20, Face, "Bevel1 inside"},
      {23, 9, clGray, "Panel1 top-left"},
      {145, 9, clWhite, "Panel1 top-right"},
      {23, 59, clWhite, "Panel1 bottom-left"},
      {13, 53, clBlack, "menu button mark"},
      {5, 49, Face, "menu panel"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    EXPECT_EQ(Window.Pixel(C.X, C.Y), C.Want);
  }
}

}  // namespace
