#pragma once

#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FakeShellService.h"
#include "forms/ISaveDialogService.h"
#include "forms/ISignatureVerifier.h"

// A save dialog that records what it proposed and answers from a script:
// each entry is a chosen path, or empty for Abbrechen.
class FakeSaveDialogService : public ISaveDialogService {
 public:
  bool Execute(std::string& FileName) override {
    Proposed.push_back(FileName);
    if (Answers.empty()) return false;
    const std::string Answer = Answers.front();
    Answers.pop_front();
    if (Answer.empty()) return false;
    FileName = Answer;
    return true;
  }
  std::deque<std::string> Answers;
  std::vector<std::string> Proposed;
};

// Answers with a preset result and records what it was asked to check, with
// the signature file's content at that moment: on disk, or in memory where
// InMemory is set.
class FakeSignatureVerifier : public ISignatureVerifier {
 public:
  struct TCheck {
    std::string File;
    std::string Signature;
    std::string PublicKey;
  };
  TSignatureCheck Verify(const std::string& FileName, const std::string& SignatureFile,
                         const std::string& PublicKeyFile) override {
    Checks.push_back({FileName, Content(SignatureFile), PublicKeyFile});
    return Result;
  }
  TSignatureCheck Result = TSignatureCheck::Valid;
  std::vector<TCheck> Checks;
  const std::map<std::string, std::string>* InMemory = nullptr;

 private:
  std::string Content(const std::string& FileName) const {
    if (InMemory) {
      const auto It = InMemory->find(FileName);
      return It == InMemory->end() ? std::string() : It->second;
    }
    std::ifstream In(FileName, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
};
