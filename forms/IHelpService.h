#pragma once

#include <string>

// The help viewer. HelpFile is the bare name the application was given; the
// service finds the file beside the program.
class IHelpService {
 public:
  virtual ~IHelpService() = default;
  virtual void ShowContents(const std::string& HelpFile) = 0;
  virtual void ShowTopic(const std::string& HelpFile, int Context) = 0;
  virtual void ShowPopup(const std::string& HelpFile, int Context) = 0;
  virtual void ShowKeyword(const std::string& HelpFile, const std::string& Keyword) = 0;
  virtual void Quit() = 0;
};
