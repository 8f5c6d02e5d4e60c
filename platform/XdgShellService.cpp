#include "platform/XdgShellService.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

void XdgShellService::Open(const std::string& Target) {
  // A target that begins with "-" would read as an option.
  const std::string Argument = Target.starts_with('-') ? "./" + Target : Target;
  // The opener runs as a grandchild that init adopts, so that the clock
  // neither waits for it nor leaves a zombie behind.
  const pid_t Child = fork();
  if (Child < 0) return;
  if (Child == 0) {
    setsid();
    if (fork() == 0) {
      const char* Argv[] = {"xdg-open", Argument.c_str(), nullptr};
      execvp(Argv[0], const_cast<char* const*>(Argv));
      _exit(127);
    }
    _exit(0);
  }
  int Status = 0;
  while (waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
  }
}
