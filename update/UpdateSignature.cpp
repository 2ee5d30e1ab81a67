/*
 * Parses minisign keys, signature files and trusted comments from text, and checks signatures with
 * libsodium. A caller gets a PublicKey and a Signature from the parsers; TrustedCommentValid then
 * tells whether the comment was signed, which ParseTrustedComment does not check, and FileValid
 * tests the file itself. A parser returns nothing at the first departure from its format, and both
 * checks return false when the library is not ready or the key ids differ. The library and its
 * start are shared by all callers through sodium().
 */
#include "update/UpdateSignature.h"

#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>
#include <vector>

#include "platform/framework/SystemLibrary.h"
#include "platform/framework/Text.h"
#include "update/UpdateSigningKey.h"

namespace UpdateSignature {

namespace {

// libsodium, loaded with the first key or signature read.
// clang-format off
#define PD_SODIUM_CALLS(X)                                                            \
  X(crypto_generichash_final) X(crypto_generichash_init) X(crypto_generichash_update) \
  X(crypto_sign_verify_detached) X(sodium_base642bin) X(sodium_init)
// clang-format on
struct Sodium {
  PD_SODIUM_CALLS(PD_SYSTEM_FUNCTION)
};
// libsodium, ready for use; nullptr (with why) when it cannot be loaded or
// started. Asked for at each use, from any thread.
const Sodium* sodium(std::string* why = nullptr) {
  const Sodium* lib = PD_SYSTEM_TABLE(Sodium, PD_SODIUM_CALLS, PD_LIBSODIUM_SONAME, why);
  if (!lib)
    return nullptr;
  // Runs once, at the first call that gets the library, and the outcome is kept for the process.
  // sodium_init gives 1 when the library was already started, which counts as success, and -1 on
  // failure.
  static const bool started = lib->sodium_init() >= 0;
  if (!started && why)
    *why = std::string(PD_LIBSODIUM_SONAME) + " could not be started";
  return started ? lib : nullptr;
}

// The text's lines without their line ends, trailing empty lines dropped.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out = Split(text, "\n");
  for (std::string& line : out)
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
  while (!out.empty() && out.back().empty())
    out.pop_back();
  return out;
}

// Exactly size bytes from a base64 text, or false.
bool decode(const std::string& text, uint8_t* out, size_t size) {
  const Sodium* lib = sodium();
  // An empty text decodes to nothing, and the decoder takes no empty buffer.
  if (text.empty() || !lib)
    return false;
  std::vector<uint8_t> bytes(text.size());
  size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, the decoder stops at the first foreign character and still reports
  // success, so end must be compared with the text's end. The length must match as well: 42 wanted
  // bytes take 56 characters, and text for 41 or 43 bytes is refused.
  if (lib->sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                             &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size() || length != size)
    return false;
  std::memcpy(out, bytes.data(), size);
  return true;
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

std::optional<PublicKey> ParsePublicKey(const std::string& text) {
  const std::vector<std::string> l = lines(text);
  std::string encoded;
  if (l.size() == 1)
    encoded = l[0];
  else if (l.size() == 2 && startsWith(l[0], "untrusted comment: "))
    encoded = l[1];
  else
    return std::nullopt;
  // Two algorithm letters, the 8-byte key id and the 32-byte key: 2 + 8 + 32 = 42.
  uint8_t raw[42];
  if (!decode(encoded, raw, sizeof raw) || raw[0] != 'E' || raw[1] != 'd')
    return std::nullopt;
  PublicKey k;
  std::memcpy(k.id.data(), raw + 2, 8);
  std::memcpy(k.key.data(), raw + 10, 32);
  return k;
}

std::optional<Signature> ParseSignature(const std::string& text) {
  const std::vector<std::string> l = lines(text);
  static const char kTrusted[] = "trusted comment: ";
  if (l.size() != 4 || !startsWith(l[0], "untrusted comment: ") || !startsWith(l[2], kTrusted))
    return std::nullopt;
  // Two algorithm letters, the 8-byte key id and the 64-byte signature make 74. The second letter
  // chooses what FileValid checks: "d" the file's bytes, "D" their hash.
  uint8_t raw[74];
  if (!decode(l[1], raw, sizeof raw) || raw[0] != 'E' || (raw[1] != 'd' && raw[1] != 'D'))
    return std::nullopt;
  Signature s;
  s.prehashed = raw[1] == 'D';
  std::memcpy(s.keyId.data(), raw + 2, 8);
  std::memcpy(s.signature.data(), raw + 10, 64);
  s.trustedComment = l[2].substr(sizeof kTrusted - 1);
  if (!decode(l[3], s.globalSignature.data(), 64))
    return std::nullopt;
  return s;
}

std::optional<Claim> ParseTrustedComment(const std::string& text) {
  static const char kBuild[] = "build=";
  static const char kFile[] = " file=";
  if (!startsWith(text, kBuild))
    return std::nullopt;
  size_t i = sizeof kBuild - 1;
  const size_t digits = i;
  Claim c;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    // Checked before the multiplication, since signed overflow is undefined: a build that passes
    // can be multiplied by 10 and take a 9 without exceeding INT64_MAX.
    if (c.build > (INT64_MAX - 9) / 10)
      return std::nullopt;
    c.build = c.build * 10 + (text[i] - '0');
    ++i;
  }
  // In "build=12 file=a.zip" the digits start at 6 and i stops at 8, where " file=" must follow;
  // the name then starts at 14. Without digits i has not moved, and a build of 0 is refused.
  if (i == digits || c.build <= 0 || text.compare(i, sizeof kFile - 1, kFile) != 0)
    return std::nullopt;
  c.file = text.substr(i + sizeof kFile - 1);
  if (c.file.empty() || c.file == "." || c.file == ".." ||
      c.file.find_first_of(std::string("/\0", 2)) != std::string::npos)
    return std::nullopt;
  return c;
}

bool Available(std::string* why) {
  return sodium(why) != nullptr;
}

bool TrustedCommentValid(const Signature& s, const PublicKey& key) {
  const Sodium* lib = sodium();
  if (!lib || s.keyId != key.id)
    return false;
  // The global signature covers the 64 signature bytes followed by the comment, in this order, so
  // a signed comment cannot be paired with another file's signature.
  std::vector<uint8_t> message(s.signature.begin(), s.signature.end());
  message.insert(message.end(), s.trustedComment.begin(), s.trustedComment.end());
  return lib->crypto_sign_verify_detached(s.globalSignature.data(), message.data(), message.size(),
                                          key.key.data()) == 0;
}

bool FileValid(const Signature& s, const PublicKey& key, const std::string& path,
               const std::atomic<bool>* stop) {
  const Sodium* lib = sodium();
  if (!lib || s.keyId != key.id)
    return false;
  // O_NOFOLLOW makes the open fail when the path's last part is a symbolic link.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0)
    return false;
  std::vector<uint8_t> whole; // the unhashed form signs the file itself
  crypto_generichash_state state;
  lib->crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
  std::vector<uint8_t> block(1 << 16);
  bool ok = true;
  for (;;) {
    // Asked before each block of up to 64 KiB, so a stop takes effect within one read, and the
    // result is false whatever was read so far.
    if (stop && stop->load()) {
      ok = false;
      break;
    }
    const ssize_t n = read(fd, block.data(), block.size());
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0)
      break;
    if (s.prehashed)
      lib->crypto_generichash_update(&state, block.data(), static_cast<size_t>(n));
    else
      whole.insert(whole.end(), block.data(), block.data() + n);
  }
  close(fd);
  if (!ok)
    return false;
  if (s.prehashed) {
    uint8_t hash[crypto_generichash_BYTES_MAX];
    lib->crypto_generichash_final(&state, hash, sizeof hash);
    return lib->crypto_sign_verify_detached(s.signature.data(), hash, sizeof hash,
                                            key.key.data()) == 0;
  }
  return lib->crypto_sign_verify_detached(s.signature.data(), whole.data(), whole.size(),
                                          key.key.data()) == 0;
}

std::optional<PublicKey> BuiltInKey() {
  if (kUpdateSigningKey[0] == '\0')
    return std::nullopt;
  return ParsePublicKey(kUpdateSigningKey);
}

} // namespace UpdateSignature
