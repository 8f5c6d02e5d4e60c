/*
 * Checks a file against a minisign signature and a public key. Verify loads libsodium, reads the
 * key and then the signature, compares their key ids, and checks first the file's signature and
 * then the one over the trusted comment. A missing library or unusable key gives NoKey, an
 * unusable signature file gives Missing, and whatever fails to match gives Invalid. Each step
 * relies on the ones before it, so the first failure decides the answer.
 */
#include "platform/os/MinisignVerifier.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "forms/FileIo.h"
#include "platform/os/DynamicLibrary.h"

// The functions of libsodium the check uses, bound at the first check.
struct SodiumApi {
  DynamicLibrary Library{"libsodium.so.23", "libsodium.so"};
  decltype(&sodium_init) init = nullptr;
  decltype(&sodium_base642bin) base642bin = nullptr;
  decltype(&crypto_sign_verify_detached) verify_detached = nullptr;
  decltype(&crypto_generichash_init) hash_init = nullptr;
  decltype(&crypto_generichash_update) hash_update = nullptr;
  decltype(&crypto_generichash_final) hash_final = nullptr;

  // sodium_init runs last, once bound; it returns 1 when the library was already initialised, so
  // only a negative result is a failure.
  bool Bind() {
    return Library.Bind(init, "sodium_init") && Library.Bind(base642bin, "sodium_base642bin") &&
           Library.Bind(verify_detached, "crypto_sign_verify_detached") &&
           Library.Bind(hash_init, "crypto_generichash_init") &&
           Library.Bind(hash_update, "crypto_generichash_update") &&
           Library.Bind(hash_final, "crypto_generichash_final") && init() >= 0;
  }
};

namespace {

using TKeyId = std::array<unsigned char, 8>;

struct TPublicKey {
  TKeyId Id;
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> Key;
};

struct TSignature {
  bool Prehashed;
  TKeyId Id;
  std::array<unsigned char, crypto_sign_BYTES> Signature;
  std::string TrustedComment;
  std::array<unsigned char, crypto_sign_BYTES> GlobalSignature;
};

// Key and signature files are a few hundred bytes; anything much larger is
// not one.
constexpr std::size_t MaxSmallFile = 64 * 1024;
constexpr std::string_view UntrustedPrefix = "untrusted comment: ";
constexpr std::string_view TrustedPrefix = "trusted comment: ";

// Splits at line feeds and drops one carriage return before each. A final line feed adds no empty
// line: "a\n" gives one line, and an empty file gives none.
std::optional<std::vector<std::string>> ReadLines(const std::string& FileName) {
  const std::optional<std::string> Read = ReadWholeFile(FileName, MaxSmallFile);
  if (!Read) return std::nullopt;
  const std::string& Text = *Read;
  std::vector<std::string> Lines;
  std::size_t Start = 0;
  while (Start < Text.size()) {
    std::size_t End = Text.find('\n', Start);
    if (End == std::string::npos) End = Text.size();
    std::string Line = Text.substr(Start, End - Start);
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    Lines.push_back(std::move(Line));
    Start = End + 1;
  }
  return Lines;
}

// Decodes standard base64 that must fill Out exactly.
template <std::size_t N>
bool Decode(const SodiumApi& A, const std::string& Text, std::array<unsigned char, N>& Out) {
  // Text too long for Out makes the decoder fail, but shorter text would succeed and leave the end
  // of Out unset, so Length must equal N. End must reach the end of Text, so that nothing follows
  // the base64.
  size_t Length = 0;
  const char* End = nullptr;
  return A.base642bin(Out.data(), Out.size(), Text.data(), Text.size(), nullptr, &Length, &End,
                      sodium_base64_VARIANT_ORIGINAL) == 0 &&
         Length == N && End == Text.data() + Text.size();
}

std::optional<TPublicKey> ReadPublicKey(const SodiumApi& A, const std::string& FileName) {
  const auto Lines = ReadLines(FileName);
  if (!Lines || Lines->size() < 2 || !Lines->at(0).starts_with(UntrustedPrefix))
    return std::nullopt;
  // Two algorithm letters, eight bytes of key id and the 32-byte key: 42 bytes, or 56 base64
  // characters.
  std::array<unsigned char, 2 + 8 + crypto_sign_PUBLICKEYBYTES> Raw;
  if (!Decode(A, Lines->at(1), Raw) || Raw[0] != 'E' || Raw[1] != 'd') return std::nullopt;
  TPublicKey Key;
  std::copy_n(Raw.begin() + 2, 8, Key.Id.begin());
  std::copy_n(Raw.begin() + 10, Key.Key.size(), Key.Key.begin());
  return Key;
}

std::optional<TSignature> ReadSignature(const SodiumApi& A, const std::string& FileName) {
  const auto Lines = ReadLines(FileName);
  // The four lines are the untrusted comment, the signature, the trusted comment and the global
  // signature. No signature covers the first.
  if (!Lines || Lines->size() < 4 || !Lines->at(0).starts_with(UntrustedPrefix) ||
      !Lines->at(2).starts_with(TrustedPrefix))
    return std::nullopt;
  // Laid out like the key, with 64 signature bytes at offset 10: 74 bytes in all.
  std::array<unsigned char, 2 + 8 + crypto_sign_BYTES> Raw;
  if (!Decode(A, Lines->at(1), Raw) || Raw[0] != 'E' || (Raw[1] != 'd' && Raw[1] != 'D'))
    return std::nullopt;
  TSignature S;
  // "ED" marks a signature over the hash, "Ed" a legacy one over the file itself.
  S.Prehashed = Raw[1] == 'D';
  std::copy_n(Raw.begin() + 2, 8, S.Id.begin());
  std::copy_n(Raw.begin() + 10, S.Signature.size(), S.Signature.begin());
  // The prefix is cut off because the global signature covers only the text after it.
  S.TrustedComment = Lines->at(2).substr(TrustedPrefix.size());
  if (!Decode(A, Lines->at(3), S.GlobalSignature)) return std::nullopt;
  return S;
}

// What the signature covers: the file's BLAKE2b-512 hash, or the whole file
// for a legacy signature.
std::optional<std::vector<unsigned char>> SignedMessage(const SodiumApi& A,
                                                        const std::string& FileName,
                                                        bool Prehashed) {
  const TFileHandle In = OpenFile(FileName, "rb");
  if (!In) return std::nullopt;
  // A prehashed file passes through this block piece by piece, so its size does not matter to
  // memory; a legacy one is gathered whole in Message.
  std::vector<unsigned char> Block(64 * 1024);
  std::vector<unsigned char> Message;
  crypto_generichash_state State;
  if (Prehashed) A.hash_init(&State, nullptr, 0, crypto_generichash_BYTES_MAX);
  std::size_t N;
  while ((N = std::fread(Block.data(), 1, Block.size(), In.get())) > 0) {
    if (Prehashed)
      A.hash_update(&State, Block.data(), N);
    else
      Message.insert(Message.end(), Block.begin(), Block.begin() + static_cast<std::ptrdiff_t>(N));
  }
  // fread returns 0 at the end and on an error alike; without this test a partly read file would
  // pass for a complete one.
  if (std::ferror(In.get())) return std::nullopt;
  if (Prehashed) {
    Message.resize(crypto_generichash_BYTES_MAX);
    A.hash_final(&State, Message.data(), Message.size());
  }
  return Message;
}

}  // namespace

MinisignVerifier::MinisignVerifier() = default;
MinisignVerifier::~MinisignVerifier() = default;

// A failed load is remembered, so later checks get null at once instead of trying again.
const SodiumApi* MinisignVerifier::Api() {
  if (!FTried) {
    FTried = true;
    auto Loaded = std::make_unique<SodiumApi>();
    if (Loaded->Bind()) FApi = std::move(Loaded);
  }
  return FApi.get();
}

TSignatureCheck MinisignVerifier::Verify(const std::string& FileName,
                                         const std::string& SignatureFile,
                                         const std::string& PublicKeyFile) {
  const SodiumApi* A = Api();
  if (!A) return TSignatureCheck::NoKey;
  const auto Key = ReadPublicKey(*A, PublicKeyFile);
  if (!Key) return TSignatureCheck::NoKey;
  const auto Sig = ReadSignature(*A, SignatureFile);
  if (!Sig) return TSignatureCheck::Missing;
  // A signature by another key is turned down here, before the file is read.
  if (Sig->Id != Key->Id) return TSignatureCheck::Invalid;
  const auto Message = SignedMessage(*A, FileName, Sig->Prehashed);
  if (!Message || A->verify_detached(Sig->Signature.data(), Message->data(), Message->size(),
                                     Key->Key.data()) != 0)
    return TSignatureCheck::Invalid;
  // The global signature covers the 64 raw signature bytes followed directly by the comment: a
  // 20-byte comment makes 84 bytes. A comment moved over from another signature therefore fails.
  std::vector<unsigned char> Global(Sig->Signature.begin(), Sig->Signature.end());
  Global.insert(Global.end(), Sig->TrustedComment.begin(), Sig->TrustedComment.end());
  if (A->verify_detached(Sig->GlobalSignature.data(), Global.data(), Global.size(),
                         Key->Key.data()) != 0)
    return TSignatureCheck::Invalid;
  return TSignatureCheck::Valid;
}
