/*
 * Signs files with the real minisign tool and checks that UpdateSignature accepts them and refuses
 * altered ones. A signature file holds two signatures, one over the file and one that covers the
 * trusted comment, and the tests change one side at a time to show which check notices. The
 * fixture makes a fresh key pair and a file to sign; a test signs it, parses the text and passes
 * the outcome to the checks. Parsing of signatures, keys and trusted comments is also tested on
 * fixed strings without the tool.
 */
#include "update/UpdateSignature.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/update/UpdateTestSupport.h"

namespace {

namespace US = UpdateSignature;

class UpdateSignatureTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(signer_.Ok()) << "minisign is needed (scripts/install-deps)";
    file_ = path("plumora.zip");
    WriteFile(file_, std::string(200000, 'p') + "end");
  }
  std::string path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  // With legacy set, minisign signs the file bytes directly; otherwise it signs a hash of them. If
  // parsing fails, the expectation records it and an empty signature is returned, so the test goes
  // on without reading an empty optional.
  US::Signature sign(const std::string& comment, bool legacy = false) {
    const std::string sig = path("sig.minisig");
    EXPECT_TRUE(signer_.Sign(file_, comment, sig, legacy));
    const auto s = US::ParseSignature(ReadFile(sig));
    EXPECT_TRUE(s.has_value());
    return s.value_or(US::Signature{});
  }
  // value() throws when the key text does not parse, which fails the test at once.
  US::PublicKey key() const { return US::ParsePublicKey(signer_.PublicKeyText()).value(); }

  QTemporaryDir dir_;
  // Needs dir_ to exist already, since the keys are written there, so the order of these members
  // matters.
  Signer signer_{dir_.path().toStdString()};
  std::string file_;
};

TEST_F(UpdateSignatureTest, BothFormsOfSignatureVerify) {
  for (bool legacy : {false, true}) {
    const US::Signature s = sign("build=12 file=plumora.zip", legacy);
    // The parser tells the two forms apart from the signature text alone, and FileValid relies on
    // that to choose what it verifies.
    EXPECT_EQ(s.prehashed, !legacy);
    EXPECT_TRUE(US::TrustedCommentValid(s, key()));
    EXPECT_TRUE(US::FileValid(s, key(), file_));
    const auto claim = US::ParseTrustedComment(s.trustedComment);
    ASSERT_TRUE(claim);
    EXPECT_EQ(claim->build, 12);
    EXPECT_EQ(claim->file, "plumora.zip");
  }
}

TEST_F(UpdateSignatureTest, AChangedFileFails) {
  const US::Signature s = sign("build=12 file=plumora.zip");
  // The length stays at 200003 bytes and a single letter near the end differs, so neither a size
  // comparison nor a check of the first part of the file would notice.
  WriteFile(file_, std::string(200000, 'p') + "End");
  // This signature does not depend on the file's current contents, so it still holds. A caller
  // therefore needs both checks before it accepts a file.
  EXPECT_TRUE(US::TrustedCommentValid(s, key()));
  EXPECT_FALSE(US::FileValid(s, key(), file_));
  EXPECT_FALSE(US::FileValid(s, key(), path("missing.zip")));
}

TEST_F(UpdateSignatureTest, AnotherKeyFails) {
  QTemporaryDir other;
  Signer stranger(other.path().toStdString());
  ASSERT_TRUE(stranger.Ok());
  const US::Signature s = sign("build=12 file=plumora.zip");
  const US::PublicKey theirs = US::ParsePublicKey(stranger.PublicKeyText()).value();
  // The stranger's key carries its own id, so this first pair can fail on the id alone. The second
  // pair below rules that out as the only defence.
  EXPECT_FALSE(US::TrustedCommentValid(s, theirs));
  EXPECT_FALSE(US::FileValid(s, theirs, file_));
  // The same key id with other key bytes: the signature itself fails.
  US::PublicKey forged = theirs;
  forged.id = key().id;
  EXPECT_FALSE(US::TrustedCommentValid(s, forged));
  EXPECT_FALSE(US::FileValid(s, forged, file_));
}

TEST_F(UpdateSignatureTest, AnEditedTrustedCommentFails) {
  const std::string sig = path("sig.minisig");
  ASSERT_TRUE(signer_.Sign(file_, "build=12 file=plumora.zip", sig));
  std::string text = ReadFile(sig);
  // The replacement has the same eight characters in length, so the text still parses and only the
  // signature over the comment can reveal the edit.
  text.replace(text.find("build=12"), 8, "build=99");
  const auto s = US::ParseSignature(text);
  ASSERT_TRUE(s);
  EXPECT_FALSE(US::TrustedCommentValid(*s, key()));
  EXPECT_TRUE(US::FileValid(*s, key(), file_)); // the file's own signature is untouched
}

TEST_F(UpdateSignatureTest, AStoppedCheckFails) {
  const US::Signature s = sign("build=12 file=plumora.zip");
  std::atomic<bool> stop{true};
  // File, key and signature all match here; the flag alone turns the answer to false, so an
  // interrupted check never counts as a valid one.
  EXPECT_FALSE(US::FileValid(s, key(), file_, &stop));
}

TEST(UpdateSignature, OnlyMinisignTextsParse) {
  EXPECT_FALSE(US::ParseSignature(""));
  // Has the expected four lines, but the encoded parts are far too short to hold a signature.
  EXPECT_FALSE(US::ParseSignature("untrusted comment: x\nRUQ=\ntrusted comment: x\nAA==\n"));
  EXPECT_FALSE(US::ParseSignature("not\na\nsignature\nat all"));
  // An empty signature line is refused before it is decoded.
  EXPECT_FALSE(US::ParseSignature("untrusted comment: x\n\ntrusted comment: x\nAA==\n"));
  EXPECT_FALSE(US::ParsePublicKey(""));
  EXPECT_FALSE(US::ParsePublicKey("untrusted comment: x\n!!!!\n"));
  // A key of another algorithm ("Ex" instead of "Ed").
  EXPECT_FALSE(US::ParsePublicKey("RXRRj1dL1sZq6AOQDWGHFhfGoh51bhJ3ri37FQNpmOYIDklYhsYBjddI"));
  // A key on a line by itself is accepted, just like the text with a comment line above it that
  // minisign writes and the fixture uses.
  EXPECT_TRUE(US::ParsePublicKey("RWRRj1dL1sZq6AOQDWGHFhfGoh51bhJ3ri37FQNpmOYIDklYhsYBjddI"));
}

// For a refused text, build and file are not looked at, so those rows carry 0 and an empty string.
struct CommentCase {
  const char* text;
  bool ok;
  int64_t build;
  const char* file;
};

void PrintTo(const CommentCase& c, std::ostream* os) {
  *os << c.text;
}

class TrustedComment : public ::testing::TestWithParam<CommentCase> {};

TEST_P(TrustedComment, NamesABuildAndOneFile) {
  const CommentCase& c = GetParam();
  const auto claim = US::ParseTrustedComment(c.text);
  // Must be an assertion and not an expectation, because claim is dereferenced below when c.ok is
  // set.
  ASSERT_EQ(claim.has_value(), c.ok) << c.text;
  if (c.ok) {
    EXPECT_EQ(claim->build, c.build);
    EXPECT_EQ(claim->file, c.file);
  }
}

// The build comes first and must be above zero, so 0, an empty value and a swapped order are
// refused. The file name takes the rest of the text, which is why it may contain spaces. It must
// be a plain name: "../a.zip" and ".." are refused. 99999999999999999999 is larger than an int64_t
// can hold and is refused rather than cut down.
INSTANTIATE_TEST_SUITE_P(UpdateSignature, TrustedComment,
                         ::testing::Values(CommentCase{"build=5 file=a.zip", true, 5, "a.zip"},
                                           CommentCase{"build=1200 file=Plumora Duvida 2.zip", true,
                                                       1200, "Plumora Duvida 2.zip"},
                                           CommentCase{"build=0 file=a.zip", false, 0, ""},
                                           CommentCase{"build=5", false, 0, ""},
                                           CommentCase{"build= file=a.zip", false, 0, ""},
                                           CommentCase{"build=x file=a.zip", false, 0, ""},
                                           CommentCase{"file=a.zip build=5", false, 0, ""},
                                           CommentCase{"timestamp:1 file:a.zip", false, 0, ""},
                                           CommentCase{"build=5 file=", false, 0, ""},
                                           CommentCase{"build=5 file=../a.zip", false, 0, ""},
                                           CommentCase{"build=5 file=..", false, 0, ""},
                                           CommentCase{"build=99999999999999999999 file=a.zip",
                                                       false, 0, ""}));

} // namespace
