#include "sharing/SecretStore.h"

namespace {

std::shared_ptr<SecretStore>& installed() {
  static std::shared_ptr<SecretStore> store;
  return store;
}

} // namespace

SecretStore& SecretStore::Current() {
  if (!installed())
    installed() = SecretService();
  return *installed();
}

void SecretStore::Install(std::shared_ptr<SecretStore> store) {
  installed() = std::move(store);
}

std::optional<std::string> MemorySecretStore::Load(const std::string& service) {
  auto it = items.find(service);
  if (it == items.end())
    return std::nullopt;
  return it->second;
}

bool MemorySecretStore::Save(const std::string& service, const std::string& secret) {
  if (refuseSaving) {
    LastFailure = "the keyring refused it";
    return false;
  }
  items[service] = secret;
  return true;
}
