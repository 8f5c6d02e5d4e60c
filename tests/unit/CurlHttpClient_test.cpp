/*
 * Fetches files with CurlHttpClient from a real server process on the loopback address and checks
 * the file written, the progress reported and the type of exception thrown. The suite forks one
 * Python server and reads its port from a file in a temporary folder; the folder, process id and
 * port are static, so the tests share them. Each test gets its own client and points http_proxy at
 * that port, which is how requests for updates.test end up at the local server.
 */
#include "platform/os/CurlHttpClient.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The client against the end-to-end tests' loopback server, reached as the
// HTTP proxy the way the clock reaches it.
class HttpClient : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Docs = fs::temp_directory_path() / ("zorbula-http-" + std::to_string(::getpid()));
    fs::remove_all(Docs);
    fs::create_directories(Docs);
    std::ofstream(Docs / "setup.exe", std::ios::binary) << std::string(100000, 'i');
    const std::string PortFile = (Docs / "port").string();
    Server = fork();
    if (Server == 0) {
      execlp("python3", "python3", ZORBULA_SOURCE_DIR "/tests/e2e/update_server.py", Docs.c_str(),
             PortFile.c_str(), nullptr);
      // Reached only if execlp fails. _exit ends the child without running the exit handlers or
      // flushing the buffers it copied from the test program.
      _exit(127);
    }
    // Waits at most 100 x 100 ms, about 10 seconds. If no file appears, the read below fails, Port
    // stays 0 and the assertion stops the suite.
    for (int I = 0; I < 100 && !fs::exists(PortFile); ++I)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream In(PortFile);
    In >> Port;
    ASSERT_GT(Port, 0) << "the test server did not start";
  }
  static void TearDownTestSuite() {
    kill(Server, SIGTERM);
    // Reaps the child, so the server is gone before its folder is deleted.
    waitpid(Server, nullptr, 0);
    fs::remove_all(Docs);
  }
  void SetUp() override {
    // The last argument overwrites an existing value, which also undoes the dead proxy that one
    // test sets.
    setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(Port)).c_str(), 1);
    Client.SetBody(Body);
    Client.SetOnPacketRecvd([this](std::int64_t Total, std::int64_t Received) {
      Packets.push_back({Total, Received});
      if (OnPacket) OnPacket();
    });
  }
  void TearDown() override { fs::remove(Body); }

  static std::string Read(const fs::path& File) {
    std::ifstream In(File, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  void Get(const std::string& Name) { Client.Get("http://updates.test/software/" + Name); }

  static fs::path Docs;
  static pid_t Server;
  static int Port;
  // The UI thread's wait for events, as a plain sleep.
  CurlHttpClient Client{
      [](double Seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(Seconds)); },
      [] {}};
  // Docs is already set here, because the suite's setup runs before a test's fixture object is
  // built.
  std::string Body = (Docs / "body").string();
  std::vector<std::pair<std::int64_t, std::int64_t>> Packets;
  std::function<void()> OnPacket;
};

fs::path HttpClient::Docs;
pid_t HttpClient::Server = 0;
int HttpClient::Port = 0;

TEST_F(HttpClient, TheBodyLandsInTheFileWithProgressUpToItsSize) {
  std::ofstream(Body) << "an older, longer file that the fetch replaces entirely";
  Get("setup.exe");
  EXPECT_EQ(Read(Body), std::string(100000, 'i'));
  ASSERT_FALSE(Packets.empty());
  EXPECT_EQ(Packets.back(), (std::pair<std::int64_t, std::int64_t>{100000, 100000}));
  for (std::size_t I = 1; I < Packets.size(); ++I)
    EXPECT_GT(Packets[I].second, Packets[I - 1].second);
}

TEST_F(HttpClient, AnErrorPageIsTheBody) {
  Get("missing.exe");
  EXPECT_NE(Read(Body).find("404 Not Found"), std::string::npos);
}

TEST_F(HttpClient, FailuresBeforeTheHeaderLeaveTheFileAlone) {
  std::ofstream(Body) << "keep me";
  EXPECT_THROW(Get("loop-setup.exe"), ESockError);
  setenv("http_proxy", "http://127.0.0.1:9", 1);
  EXPECT_THROW(Get("setup.exe"), ESockError);
  EXPECT_EQ(Read(Body), "keep me");
}

TEST_F(HttpClient, BodiesShorterThanPromisedFail) {
  EXPECT_THROW(Get("cut-setup.exe"), ESockError);
  // The part that arrived before the connection ended stays in the file.
  EXPECT_EQ(Read(Body).size(), 10000u);
  EXPECT_THROW(Get("huge-setup.exe"), ESockError);
}

TEST_F(HttpClient, ACancelDuringTheBodyIsAnAbort) {
  // Cancel is called from inside the progress callback, while Get is still running.
  OnPacket = [this] { Client.Cancel(); };
  EXPECT_THROW(Get("drip-setup.exe"), EAbortError);
  // The client is ready for the next fetch.
  OnPacket = nullptr;
  Get("setup.exe");
  EXPECT_EQ(Read(Body).size(), 100000u);
}

TEST_F(HttpClient, AFileThatCannotBeCreatedIsNoSocketError) {
  Client.SetBody((Docs / "no such folder" / "setup.exe").string());
  try {
    Get("setup.exe");
    FAIL() << "no error";
  } catch (const ESockError&) {
    FAIL() << "a socket error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(),
              "Cannot create file " + (Docs / "no such folder" / "setup.exe").string());
  }
}

}  // namespace
