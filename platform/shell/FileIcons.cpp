#include "platform/shell/FileIcons.h"

#include <QUrl>

#include "platform/shell/Programs.h"

bool FileIcons::SetCustomIcon(const std::string& path, const std::string& iconFile) {
  const std::string gio = Programs::Find("gio");
  if (gio.empty())
    return false;
  const std::string uri = QUrl::fromLocalFile(QString::fromStdString(iconFile))
                              .toString(QUrl::FullyEncoded)
                              .toStdString();
  const Programs::Result r = Programs::Run(gio, {"set", path, "metadata::custom-icon", uri});
  return r.started && r.exitCode == 0;
}
