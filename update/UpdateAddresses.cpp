/*
 * Parses addresses with QUrl in strict mode, which does not repair malformed text, to test for
 * https and extract a file name.
 */
#include "update/UpdateAddresses.h"

#include <QUrl>

#include "platform/framework/FolderItem.h"

namespace UpdateAddresses {

bool IsSecure(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  return url.isValid() && url.scheme().compare("https", Qt::CaseInsensitive) == 0 &&
         !url.host().isEmpty();
}

std::string FileName(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  // Decoded before the test, so IsPlainName judges the very text the caller receives.
  const std::string name = url.fileName(QUrl::FullyDecoded).toStdString();
  return FolderItem::IsPlainName(name) ? name : "";
}

} // namespace UpdateAddresses
