#include "platform/shell/DesktopPicture.h"

#include <QString>
#include <QUrl>
#include <cstdlib>
#include <vector>

#include "platform/shell/Programs.h"

namespace DesktopPicture {
namespace {

// A text as gsettings reads a string value: quoted, so that no character of
// it is taken for the value's syntax.
std::string gvariantString(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\\' || c == '\'')
      out += '\\';
    out += c;
  }
  return out + "'";
}

std::string fileURI(const std::string& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path))
      .toString(QUrl::FullyEncoded)
      .toStdString();
}

void run(const std::string& tool, const std::vector<std::string>& args) {
  const std::string program = Programs::Find(tool);
  if (!program.empty())
    Programs::Run(program, args);
}

void gsettings(const std::string& schema, const std::string& key, const std::string& value) {
  run("gsettings", {"set", schema, key, gvariantString(value)});
}

// Every monitor and workspace keeps its own picture under a property ending
// in "last-image".
void xfce(const std::string& path) {
  const std::string tool = Programs::Find("xfconf-query");
  if (tool.empty())
    return;
  const Programs::Result listed = Programs::Run(tool, {"-c", "xfce4-desktop", "-l"});
  if (!listed.started || listed.exitCode != 0)
    return;
  const QStringList lines = QString::fromStdString(listed.output).split('\n');
  for (const QString& line : lines) {
    const QString property = line.trimmed();
    if (property.startsWith('/') && property.endsWith(QStringLiteral("/last-image")))
      Programs::Run(tool, {"-c", "xfce4-desktop", "-p", property.toStdString(), "-s", path});
  }
}

} // namespace

Desktop FromName(const std::string& desktops) {
  for (const QString& entry : QString::fromStdString(desktops).split(':')) {
    const QString name = entry.trimmed().toLower();
    if (name == "gnome" || name == "gnome-classic" || name == "gnome-flashback")
      return Desktop::kGnome;
    if (name == "x-cinnamon" || name == "cinnamon")
      return Desktop::kCinnamon;
    if (name == "mate")
      return Desktop::kMate;
    if (name == "kde")
      return Desktop::kPlasma;
    if (name == "xfce")
      return Desktop::kXfce;
  }
  return Desktop::kUnknown;
}

Desktop Current() {
  const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
  return FromName(desktops ? desktops : "");
}

bool Set(Desktop desktop, const std::string& path) {
  switch (desktop) {
  case Desktop::kGnome:
    gsettings("org.gnome.desktop.background", "picture-uri", fileURI(path));
    // The dark style's own picture (GNOME 42 and later; older ones lack the key).
    gsettings("org.gnome.desktop.background", "picture-uri-dark", fileURI(path));
    return true;
  case Desktop::kCinnamon:
    gsettings("org.cinnamon.desktop.background", "picture-uri", fileURI(path));
    return true;
  case Desktop::kMate:
    gsettings("org.mate.background", "picture-filename", path);
    return true;
  case Desktop::kPlasma:
    run("plasma-apply-wallpaperimage", {path});
    return true;
  case Desktop::kXfce:
    xfce(path);
    return true;
  case Desktop::kUnknown:
    break;
  }
  return false;
}

} // namespace DesktopPicture
