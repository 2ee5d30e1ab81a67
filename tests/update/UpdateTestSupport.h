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

// Points HOME and the XDG folders into folder while it lives, so that the
// trash and the settings of a test stay inside it.
class TemporaryHome {
public:
  explicit TemporaryHome(const std::string& folder);
  ~TemporaryHome();
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;
  std::string Trash() const { return folder_ + "/.local/share/Trash"; }

private:
  std::string folder_;
  std::vector<std::pair<std::string, std::string>> saved_; // name, value ("\x01" unset)
};

// A fake install of the program below folder: <folder>/apps/<name> with
// bin/plumora-duvida printing version, lib/ and share/plumora-duvida/.
// When the tests run as root the tree is given to TestUser(), so that the
// ownership rules can be met and broken.
std::string MakeInstall(const std::string& folder, const std::string& name,
                        const std::string& version);
uid_t TestUser();
// The tree of a new install as archive entries below top.
std::vector<ZipEntry> InstallEntries(const std::string& top, const std::string& version);
