// The Secret Service through libsecret. No Qt header here: glib's headers
// and Qt's keywords do not mix.
#include <libsecret/secret.h>

#include <cstdio>

#include "platform/framework/SystemLibrary.h"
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

// libsecret (and glib's call through it), loaded with the first token read
// or kept.
// clang-format off
#define PD_SECRET_CALLS(X)                                               \
  X(g_error_free) X(secret_password_free) X(secret_password_lookup_sync) \
  X(secret_password_store_sync)
// clang-format on
struct Secret {
  PD_SECRET_CALLS(PD_SYSTEM_FUNCTION)
};

const Secret* secretLibrary(std::string* why) {
  return PD_SYSTEM_TABLE(Secret, PD_SECRET_CALLS, PD_LIBSECRET_SONAME, why);
}

class SecretServiceStore : public SecretStore {
public:
  std::optional<std::string> Load(const std::string& service) override {
    std::string why;
    const Secret* lib = secretLibrary(&why);
    if (!lib) {
      std::fprintf(stderr, "The token store cannot be read: %s\n", why.c_str());
      return std::nullopt;
    }
    GError* error = nullptr;
    gchar* secret = lib->secret_password_lookup_sync(schema(), nullptr, &error, "service",
                                                     service.c_str(), nullptr);
    if (error) {
      // The message names the failure, never the secret.
      std::fprintf(stderr, "The token store cannot be read: %s\n", error->message);
      lib->g_error_free(error);
      return std::nullopt;
    }
    if (!secret)
      return std::nullopt;
    std::string out = secret;
    lib->secret_password_free(secret);
    return out;
  }

  bool Save(const std::string& service, const std::string& secret) override {
    std::string why;
    const Secret* lib = secretLibrary(&why);
    if (!lib) {
      LastFailure = why;
      return false;
    }
    GError* error = nullptr;
    const std::string label = "Plumora Duvida: " + service;
    const gboolean ok = lib->secret_password_store_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error,
        "service", service.c_str(), nullptr);
    if (error) {
      std::fprintf(stderr, "The token store refused the token: %s\n", error->message);
      LastFailure = error->message;
      lib->g_error_free(error);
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
