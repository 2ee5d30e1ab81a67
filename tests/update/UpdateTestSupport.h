// Helpers of the update tests: ZIP archives with any entries, minisign keys
// and signatures made at run time, and a snapshot of a folder tree to tell
// whether an install stayed byte-identical.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct ZipEntry {
  enum Kind { File, Folder, Link };
  std::string name;
  std::string data; // a file's bytes, a link's target
  Kind kind = File;
  mode_t mode = 0644;
};

// Writes a ZIP archive of entries at path; false when libarchive refuses.
bool MakeZip(const std::string& path, const std::vector<ZipEntry>& entries);

// A minisign key pair in folder, made with the minisign tool.
class Signer {
public:
  explicit Signer(const std::string& folder);
  bool Ok() const { return ok_; }
  // The public key file's text.
  const std::string& PublicKeyText() const { return publicKey_; }
  // Signs file with comment as the trusted comment into signature (the
  // prehashed form, or the legacy one); false when minisign failed.
  bool Sign(const std::string& file, const std::string& comment, const std::string& signature,
            bool legacy = false) const;

private:
  std::string secret_;
  std::string publicKey_;
  bool ok_ = false;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes, mode_t mode = 0644);
// Every item below root with its kind, mode, link target and bytes, in name order.
std::string TreeSnapshot(const std::string& root);
