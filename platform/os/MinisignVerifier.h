#pragma once

#include <memory>
#include <string>

#include "forms/ISignatureVerifier.h"

struct SodiumApi;

// Checks signatures made with the minisign tool: Ed25519 through libsodium,
// loaded at the first check, over the file itself (legacy signatures) or its
// BLAKE2b-512 hash (prehashed ones), and the global signature that binds the
// trusted comment to the signature. The key in the public key file must be
// the one that made the signature.
class MinisignVerifier : public ISignatureVerifier {
 public:
  MinisignVerifier();
  ~MinisignVerifier() override;

  TSignatureCheck Verify(const std::string& FileName, const std::string& SignatureFile,
                         const std::string& PublicKeyFile) override;

 private:
  const SodiumApi* Api();

  std::unique_ptr<SodiumApi> FApi;
  bool FTried = false;
};
