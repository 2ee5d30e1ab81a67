// Signatures of update archives in minisign's format: an Ed25519 signature of
// the file (or of its BLAKE2b-512 hash) by one key, and a signed trusted
// comment "build=N file=NAME". The key the program trusts is built in; no
// setting, file or environment variable replaces it. Any thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace UpdateSignature {

struct PublicKey {
  std::array<uint8_t, 8> id{};
  std::array<uint8_t, 32> key{};
};

struct Signature {
  bool prehashed = false; // "ED": the signature is of the file's BLAKE2b-512 hash
  std::array<uint8_t, 8> keyId{};
  std::array<uint8_t, 64> signature{};
  std::string trustedComment;
  std::array<uint8_t, 64> globalSignature{}; // of signature + trustedComment
};

// What the trusted comment says of the signed file.
struct Claim {
  int64_t build = 0;
  std::string file;
};

// Whether signatures can be read and checked here: libsodium loads. Without
// it nothing parses or verifies, and why names the library.
bool Available(std::string* why = nullptr);

// The key of a minisign public key file, or of its base64 line alone.
std::optional<PublicKey> ParsePublicKey(const std::string& text);
// A minisign signature file; nothing for anything else.
std::optional<Signature> ParseSignature(const std::string& text);
// "build=N file=NAME" with N a whole number above 0 and NAME one plain file name.
std::optional<Claim> ParseTrustedComment(const std::string& text);

// The signature is by key and its trusted comment is the one key signed.
bool TrustedCommentValid(const Signature& signature, const PublicKey& key);
// The file at path is the one key signed. Reads the file in blocks; false as
// soon as stop is set.
bool FileValid(const Signature& signature, const PublicKey& key, const std::string& path,
               const std::atomic<bool>* stop = nullptr);

// The key built into the program; nothing when the build has none.
std::optional<PublicKey> BuiltInKey();

} // namespace UpdateSignature
