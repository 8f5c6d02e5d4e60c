/*
 * Turns each help call into one line of text and appends it to a single list, so a test can check
 * both the calls and their order. Parts are joined with single spaces and nothing is opened.
 */
#pragma once

#include <string>
#include <vector>

#include "forms/IHelpService.h"

// Records help requests as text, e.g. "contents Zorbul.hlp" or "quit".
class FakeHelpService : public IHelpService {
 public:
  void ShowContents(const std::string& F) override { Requests.push_back("contents " + F); }
  void ShowTopic(const std::string& F, int C) override {
    Requests.push_back("topic " + F + " " + std::to_string(C));
  }
  void ShowPopup(const std::string& F, int C) override {
    Requests.push_back("popup " + F + " " + std::to_string(C));
  }
  void ShowKeyword(const std::string& F, const std::string& K) override {
    Requests.push_back("keyword " + F + " " + K);
  }
  void Quit() override { Requests.push_back("quit"); }

  std::vector<std::string> Requests;
};
