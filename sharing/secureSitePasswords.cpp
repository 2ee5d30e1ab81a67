#include "sharing/secureSitePasswords.h"

#include <QByteArray>
#include <QNetworkInterface>
#include <QString>
#include <QtGlobal>
#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

#include "foundation_bridge/CFPreferences.h"
#include "foundation_bridge/CFString.h"
#include "platform/framework/System.h"
#include "sharing/SecretStore.h"

namespace {

// Base64 with a line break after every 76 characters.
std::string base64Lines(const std::string& text) {
  const std::string b = QByteArray::fromStdString(text).toBase64().toStdString();
  std::string out;
  for (size_t i = 0; i < b.size(); i += 76) {
    if (i)
      out += '\n';
    out += b.substr(i, 76);
  }
  return out;
}

// The byte two hexadecimal digits write; -1 when they are no such digits.
int hexByte(char hi, char lo) {
  if (!std::isxdigit(static_cast<unsigned char>(hi)) ||
      !std::isxdigit(static_cast<unsigned char>(lo)))
    return -1;
  const char digits[2] = {hi, lo};
  return static_cast<unsigned char>(QByteArray::fromHex(QByteArray(digits, 2)).at(0));
}

std::vector<std::string> splitAt(const std::string& text, const std::string& sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(sep, start);
    if (at == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
}

void removePreference(const std::string& key) {
  CFPreferences::SetValue(std::make_shared<CFString>(key), nullptr);
  CFPreferences::Synchronize();
}

} // namespace

secureSitePasswords::secureSitePasswords(const std::string& key, const std::string& storedText) {
  if (!key.empty())
    passedKey = key;
  if (storedText.empty())
    return;
  std::string current = storedText;
  if (storedText.find(kSeparator) == std::string::npos) {
    // The older form: hex pairs of base64 characters shifted by the key, then d.
    const std::string k = OlderFormKey();
    if (k.empty() || storedText.size() < 2 || storedText.size() % 2 != 0)
      return;
    const int d = hexByte(storedText[storedText.size() - 2], storedText[storedText.size() - 1]);
    if (d < 0)
      return;
    std::string b;
    for (size_t i = 0, n = 0; i + 2 < storedText.size(); i += 2, ++n) {
      const int pair = hexByte(storedText[i], storedText[i + 1]);
      if (pair < 0)
        return;
      const int code = pair - static_cast<unsigned char>(k[n % k.size()]) + d;
      if (code < 0 || code > 255)
        return;
      b += static_cast<char>(code);
    }
    // Characters outside the base64 alphabet, line breaks among them, are skipped.
    std::string clean;
    for (char c : b)
      if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
          c == '/' || c == '=')
        clean += c;
    current = QByteArray::fromBase64(QByteArray::fromStdString(clean)).toStdString();
  }
  const std::vector<std::string> fields = splitAt(current, kSeparator);
  if (fields.size() < 4)
    return;
  token = fields[0];
  tokenSecret = fields[1];
  verifier = fields[2];
  decoded = QString::fromStdString(fields[3]).compare(kEndMarker, Qt::CaseInsensitive) == 0;
  if (!decoded) {
    token.clear();
    tokenSecret.clear();
    verifier.clear();
  }
}

std::string secureSitePasswords::operator_convert() {
  return token + kSeparator + tokenSecret + kSeparator + verifier + kSeparator + kEndMarker;
}

std::string secureSitePasswords::getMacAddress() {
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    if (i.flags() & QNetworkInterface::IsLoopBack)
      continue;
    const QString address = i.hardwareAddress();
    if (!address.isEmpty())
      return address.toStdString();
  }
  return "";
}

std::string secureSitePasswords::OlderFormKey() {
  const std::string mac = getMacAddress();
  if (mac.empty())
    return "";
  return QString::fromStdString(base64Lines(mac + passedKey)).toUpper().toStdString();
}

std::string secureSitePasswords::MakeOlderFormForTesting(const std::string& currentForm,
                                                         const std::string& key, int d) {
  const std::string b = base64Lines(currentForm);
  std::string out;
  char hex[3];
  for (size_t i = 0; i < b.size(); ++i) {
    const int code =
        static_cast<unsigned char>(b[i]) + static_cast<unsigned char>(key[i % key.size()]) - d;
    std::snprintf(hex, sizeof hex, "%02x", code & 0xFF);
    out += hex;
  }
  std::snprintf(hex, sizeof hex, "%02x", d & 0xFF);
  return out + hex;
}

bool secureSitePasswords::saveToKeychain(const std::string& keyChainID,
                                         const std::string& storedText) {
  const bool ok = SecretStore::Current().Save(keyChainID, storedText);
  if (!ok)
    System::DebugLog("The log-in of " + keyChainID +
                     " could not be kept: the next post logs in again.");
  return ok;
}

std::string secureSitePasswords::loadSaved(const std::string& keyChainID,
                                           const std::string& preferenceKey) {
  const std::string left = CFPreferences::StringValue(preferenceKey, "");
  if (std::optional<std::string> kept = SecretStore::Current().Load(keyChainID)) {
    if (!left.empty())
      removePreference(preferenceKey);
    return *kept;
  }
  if (left.empty())
    return "";
  if (saveToKeychain(keyChainID, left))
    removePreference(preferenceKey);
  return left;
}
