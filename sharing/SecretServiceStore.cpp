// The Secret Service through libsecret. No Qt header here: glib's headers
// and Qt's keywords do not mix.
#include <libsecret/secret.h>

#include <cstdio>

#include "sharing/SecretStore.h"

namespace {

const SecretSchema* schema() {
  static const SecretSchema s = {
      "org.plumora.duvida.ServiceToken",
      SECRET_SCHEMA_NONE,
      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &s;
}

class SecretServiceStore : public SecretStore {
public:
  std::optional<std::string> Load(const std::string& service) override {
    GError* error = nullptr;
    gchar* secret =
        secret_password_lookup_sync(schema(), nullptr, &error, "service", service.c_str(), nullptr);
    if (error) {
      // The message names the failure, never the secret.
      std::fprintf(stderr, "The token store cannot be read: %s\n", error->message);
      g_error_free(error);
      return std::nullopt;
    }
    if (!secret)
      return std::nullopt;
    std::string out = secret;
    secret_password_free(secret);
    return out;
  }

  bool Save(const std::string& service, const std::string& secret) override {
    GError* error = nullptr;
    const std::string label = "Plumora Duvida: " + service;
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT,
                                                   label.c_str(), secret.c_str(), nullptr, &error,
                                                   "service", service.c_str(), nullptr);
    if (error) {
      std::fprintf(stderr, "The token store refused the token: %s\n", error->message);
      LastFailure = error->message;
      g_error_free(error);
      return false;
    }
    if (!ok)
      LastFailure = "the keyring did not keep it";
    return ok;
  }
};

} // namespace

std::shared_ptr<SecretStore> SecretStore::SecretService() {
  return std::make_shared<SecretServiceStore>();
}
