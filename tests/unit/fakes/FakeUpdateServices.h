#pragma once

#include <deque>
#include <fstream>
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
// the signature file's content at that moment.
class FakeSignatureVerifier : public ISignatureVerifier {
 public:
  struct TCheck {
    std::string File;
    std::string Signature;
    std::string PublicKey;
  };
  TSignatureCheck Verify(const std::string& FileName, const std::string& SignatureFile,
                         const std::string& PublicKeyFile) override {
    std::ifstream In(SignatureFile, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    Checks.push_back({FileName, S.str(), PublicKeyFile});
    return Result;
  }
  TSignatureCheck Result = TSignatureCheck::Valid;
  std::vector<TCheck> Checks;
};
