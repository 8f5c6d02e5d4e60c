/*
 * Runs the minisign tool once per suite to fill a temporary folder with keys, files and
 * signatures, then asks the verifier for its verdict on chosen combinations of file, signature and
 * public key. The tests rely on that shared set, so a tool that is absent or fails makes the suite
 * setup fail. Altered files are written to the same folder under new names, which keeps the shared
 * ones intact from test to test.
 */
#include "platform/os/MinisignVerifier.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Two key pairs and signed files, made by the minisign tool itself.
class Signatures : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps test programs that run at the same time apart.
  // Removing the folder first clears what an earlier process with the same id may have left.
  static void SetUpTestSuite() {
    Folder = fs::temp_directory_path() / ("zorbula-minisign-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    Write("setup.bin", std::string(200000, 'x') + "installer");
    Write("other.bin", "another file");
    // With -W the secret key gets no password, so neither this step nor the signing below stops to
    // ask for one.
    ASSERT_EQ(Run("minisign -G -W -p a.pub -s a.key"), 0);
    ASSERT_EQ(Run("minisign -G -W -p b.pub -s b.key"), 0);
    ASSERT_EQ(Run("minisign -S -s a.key -m setup.bin -x setup.bin.minisig"), 0);
    ASSERT_EQ(Run("minisign -S -l -s a.key -m setup.bin -x setup.bin.legacy"), 0);
    ASSERT_EQ(Run("minisign -S -s a.key -m other.bin -x other.bin.minisig"), 0);
    ASSERT_EQ(Run("minisign -S -s b.key -m setup.bin -x setup.bin.bkey"), 0);
  }
  static void TearDownTestSuite() { fs::remove_all(Folder); }

  static int Run(const std::string& Command) {
    // The && makes the result 0 only if both the cd and the command succeed.
    return std::system(("cd " + Folder.string() + " && " + Command + " >/dev/null").c_str());
  }
  static void Write(const std::string& Name, const std::string& Text) {
    // The temporary stream is closed at the end of the statement, so the text is on file before a
    // verifier reads it.
    std::ofstream(Folder / Name, std::ios::binary) << Text;
  }
  static std::string Read(const std::string& Name) {
    std::ifstream In(Folder / Name, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  static std::string P(const std::string& Name) { return (Folder / Name).string(); }

  TSignatureCheck Check(const std::string& File, const std::string& Sig,
                        const std::string& Key = "a.pub") {
    return Verifier.Verify(P(File), P(Sig), P(Key));
  }

  // Static, because the suite's setup fills it before the first fixture object exists.
  static fs::path Folder;
  MinisignVerifier Verifier;
};

fs::path Signatures::Folder;

TEST_F(Signatures, PrehashedAndLegacySignaturesOfTheFileAreValid) {
  EXPECT_EQ(Check("setup.bin", "setup.bin.minisig"), TSignatureCheck::Valid);
  EXPECT_EQ(Check("setup.bin", "setup.bin.legacy"), TSignatureCheck::Valid);
}

TEST_F(Signatures, AnyChangeToTheFileOrTheSignatureIsCaught) {
  Write("tampered.bin", Read("setup.bin") + "!");
  EXPECT_EQ(Check("tampered.bin", "setup.bin.minisig"), TSignatureCheck::Invalid);
  EXPECT_EQ(Check("tampered.bin", "setup.bin.legacy"), TSignatureCheck::Invalid);
  EXPECT_EQ(Check("setup.bin", "other.bin.minisig"), TSignatureCheck::Invalid);

  // The trusted comment is covered by the global signature.
  std::string Sig = Read("setup.bin.minisig");
  // The leading newline keeps the search from stopping inside "untrusted comment: " on the first
  // line. 18 is the length of the text searched for, so At is where the comment's own words begin.
  const std::size_t At = Sig.find("\ntrusted comment: ") + 18;
  Write("comment.minisig", Sig.substr(0, At) + "file:evil " + Sig.substr(At));
  EXPECT_EQ(Check("setup.bin", "comment.minisig"), TSignatureCheck::Invalid);

  // One flipped character inside the signature proper.
  const std::size_t Line2 = Sig.find('\n') + 20;
  // The replacement is always a different character and still valid base64, so the file stays well
  // formed and the verdict is Invalid, not Missing. Algorithm and key id, ten bytes, fill less
  // than the first 14 characters of the line; the 20th belongs to the signature.
  Sig[Line2] = Sig[Line2] == 'A' ? 'B' : 'A';
  Write("flipped.minisig", Sig);
  EXPECT_EQ(Check("setup.bin", "flipped.minisig"), TSignatureCheck::Invalid);
}

TEST_F(Signatures, AnotherKeysSignatureIsRefused) {
  EXPECT_EQ(Check("setup.bin", "setup.bin.bkey"), TSignatureCheck::Invalid);
  EXPECT_EQ(Check("setup.bin", "setup.bin.minisig", "b.pub"), TSignatureCheck::Invalid);
}

TEST_F(Signatures, TruncatedOrMissingSignaturesAreMissing) {
  const std::string Sig = Read("setup.bin.minisig");
  // The cuts leave an empty file, 29 characters of the signature line, everything before the
  // trusted comment, and a global signature that lacks its end.
  for (std::size_t Keep :
       {std::size_t{0}, Sig.find('\n') + 30, Sig.rfind("trusted"), Sig.size() - 20}) {
    SCOPED_TRACE(Keep);
    Write("cut.minisig", Sig.substr(0, Keep));
    EXPECT_EQ(Check("setup.bin", "cut.minisig"), TSignatureCheck::Missing);
  }
  Write("page.minisig", "<html><body>404 Not Found</body></html>\n");
  EXPECT_EQ(Check("setup.bin", "page.minisig"), TSignatureCheck::Missing);
  EXPECT_EQ(Check("setup.bin", "absent.minisig"), TSignatureCheck::Missing);
}

TEST_F(Signatures, WithoutATrustedKeyNothingIsValid) {
  EXPECT_EQ(Check("setup.bin", "setup.bin.minisig", "absent.pub"), TSignatureCheck::NoKey);
  Write("garbage.pub", "untrusted comment: x\nnot a key\n");
  EXPECT_EQ(Check("setup.bin", "setup.bin.minisig", "garbage.pub"), TSignatureCheck::NoKey);
  // A signature file offered as the key.
  EXPECT_EQ(Check("setup.bin", "setup.bin.minisig", "setup.bin.minisig"), TSignatureCheck::NoKey);
}

}  // namespace
