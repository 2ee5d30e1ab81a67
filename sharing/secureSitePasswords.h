// The stored record of one service's OAuth access token, its secret and the
// verifier of the log-in that brought them, as one text, and where that text
// is kept: the desktop's secret store, one item per service. Records of the
// older scrambled form, left under a preference key, are read and moved into
// the store. GUI thread only.
#pragma once

#include <string>

class secureSitePasswords {
public:
  // A non-empty text is read back: decoded tells whether it read whole.
  secureSitePasswords(const std::string& passedKey, const std::string& storedText);
  virtual ~secureSitePasswords() = default;

  std::string token;
  std::string tokenSecret;
  std::string verifier;
  std::string passedKey;
  bool decoded = false;

  // The record's text in the current form.
  virtual std::string operator_convert();
  // The hardware address of the first network interface ("" without one).
  virtual std::string getMacAddress();

  // Keeps the text as the service's item, replacing an older one; false when
  // the store refused it (nothing is kept anywhere else then).
  static bool saveToKeychain(const std::string& keyChainID, const std::string& storedText);
  // The service's text: the store's item, else a text left under
  // preferenceKey (moved into the store), else "".
  static std::string loadSaved(const std::string& keyChainID, const std::string& preferenceKey);

  // Texts of the older form, as the older program wrote them (tests).
  static std::string MakeOlderFormForTesting(const std::string& currentForm, const std::string& key,
                                             int d);
  // The older form's key on this machine for passedKey.
  std::string OlderFormKey();

  static constexpr const char* kSeparator = "  ";
  static constexpr const char* kEndMarker = "PD";
};
