#pragma once

#include <string>

enum class TSignatureCheck {
  Valid,
  // No trusted public key, or nothing to check with.
  NoKey,
  // No signature file, or one that is not a signature at all.
  Missing,
  // A signature that does not match the file or the key.
  Invalid,
};

// Checks a detached signature of a file against a trusted public key.
class ISignatureVerifier {
 public:
  virtual ~ISignatureVerifier() = default;
  virtual TSignatureCheck Verify(const std::string& FileName, const std::string& SignatureFile,
                                 const std::string& PublicKeyFile) = 0;
};
