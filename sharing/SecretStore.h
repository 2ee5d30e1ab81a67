// Where the sharing services keep the user's token records: one secret per
// service name. The program's store is the desktop's Secret Service; tests
// install one of their own. GUI thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

class SecretStore {
public:
  virtual ~SecretStore() = default;
  // The secret kept for service; nullopt when there is none or the store cannot be read.
  virtual std::optional<std::string> Load(const std::string& service) = 0;
  // Keeps secret for service, replacing an older one; false when nothing was
  // stored, with the reason in LastFailure.
  virtual bool Save(const std::string& service, const std::string& secret) = 0;
  // Why the last Save failed, in plain words; never holds a secret.
  std::string LastFailure;

  // The store in use: the Secret Service unless another was installed.
  static SecretStore& Current();
  // Installs store (nil: the Secret Service again).
  static void Install(std::shared_ptr<SecretStore> store);
  // The desktop's Secret Service (libsecret).
  static std::shared_ptr<SecretStore> SecretService();
};

// Secrets in memory only (tests, and a desktop without a Secret Service in tests).
class MemorySecretStore : public SecretStore {
public:
  std::optional<std::string> Load(const std::string& service) override;
  bool Save(const std::string& service, const std::string& secret) override;
  std::map<std::string, std::string> items;
  bool refuseSaving = false;
};
