#include "platform/os/XdgShellService.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

namespace {

// The program's full path on the search path, or empty. Found before the fork,
// so that the child only calls what is safe after forking a threaded process.
std::string Resolve(const std::string& Program) {
  if (Program.empty()) return {};
  if (Program.find('/') != std::string::npos)
    return access(Program.c_str(), X_OK) == 0 ? Program : std::string();
  const char* Path = std::getenv("PATH");
  std::string_view Rest = Path && *Path ? Path : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const size_t Colon = Rest.find(':');
    const std::string_view Dir = Rest.substr(0, Colon);
    const std::string Candidate = std::string(Dir.empty() ? "." : Dir) + "/" + Program;
    if (access(Candidate.c_str(), X_OK) == 0) return Candidate;
    if (Colon == std::string_view::npos) return {};
    Rest.remove_prefix(Colon + 1);
  }
}

}  // namespace

void XdgShellService::Open(const std::string& Target) {
  // A target that begins with "-" would read as an option.
  Start({"xdg-open", Target.starts_with('-') ? "./" + Target : Target});
}

bool XdgShellService::Installed(const std::string& Program) {
  return !Resolve(Program).empty();
}

bool XdgShellService::Start(const std::vector<std::string>& Arguments) {
  if (Arguments.empty()) return false;
  const std::string Program = Resolve(Arguments[0]);
  if (Program.empty()) return false;
  std::vector<char*> Argv;
  for (const std::string& A : Arguments) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  // The program runs as a grandchild that init adopts, so that the clock
  // neither waits for it nor leaves a zombie behind.
  const pid_t Child = fork();
  if (Child < 0) return false;
  if (Child == 0) {
    setsid();
    if (fork() == 0) {
      execv(Program.c_str(), Argv.data());
      _exit(127);
    }
    _exit(0);
  }
  int Status = 0;
  while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}
