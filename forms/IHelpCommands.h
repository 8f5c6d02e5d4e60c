#pragma once

#include <cstdint>
#include <string>

constexpr int HELP_CONTEXT = 1;
constexpr int HELP_QUIT = 2;
constexpr int HELP_CONTENTS = 3;
constexpr int HELP_CONTEXTPOPUP = 8;

// The program's help commands on its help file: the contents, a topic or a
// popup topic by number, a topic by name, and closing the viewer. The
// application gives them; forms that ask for help are handed it.
class IHelpCommands {
 public:
  virtual ~IHelpCommands() = default;
  // Command is one of the HELP_ numbers; Data is the topic's number.
  virtual void HelpCommand(int Command, std::intptr_t Data) = 0;
  // Shows the topic of that name.
  virtual void HelpJump(const std::string& Topic) = 0;
};
