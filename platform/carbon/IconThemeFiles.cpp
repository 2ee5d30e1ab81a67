/*
 * Looks up an icon's PNG files by walking a theme and its ancestors depth-first. Find holds the
 * lock for the whole walk; search visits one theme at a time, theme supplies its parsed index from
 * a shared table, and lookIn probes the disk for the icon's files. Only the index data is
 * remembered, including the fact that a theme was not found, so changes to installed themes go
 * unnoticed until Forget empties the table.
 */
#include "platform/carbon/IconThemeFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Folder {
  QString path; // below the theme's folder
  int size = 0;
  int scale = 1;
};

struct Theme {
  QStringList bases; // every search path's folder of the theme
  std::vector<Folder> folders;
  QStringList parents;
  bool found = false;
};

QStringList listOf(const QString& value) {
  QStringList out;
  for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (const QString t = part.trimmed(); !t.isEmpty())
      out.push_back(t);
  return out;
}

// The theme's index file: its folders with their sizes and what it inherits.
Theme readTheme(const QString& name, const QStringList& searchPaths) {
  Theme theme;
  QString index;
  for (const QString& path : searchPaths) {
    const QString base = path + QLatin1Char('/') + name;
    if (!QFileInfo(base).isDir())
      continue;
    theme.bases.push_back(base);
    // The first index file found describes the theme, but the folders of all search paths stay in
    // bases, so pictures may lie beside a different copy than the index.
    if (index.isEmpty() && QFileInfo::exists(base + QStringLiteral("/index.theme")))
      index = base + QStringLiteral("/index.theme");
  }
  QFile file(index);
  if (index.isEmpty() || !file.open(QIODevice::ReadOnly))
    return theme;
  theme.found = true;
  QString section;
  QStringList listed;
  QHash<QString, Folder> sections;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      section = line.mid(1, line.size() - 2);
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 1)
      continue;
    const QString key = line.left(equals).trimmed();
    const QString value = line.mid(equals + 1).trimmed();
    if (section == QLatin1String("Icon Theme")) {
      if (key == QLatin1String("Directories") || key == QLatin1String("ScaledDirectories"))
        listed += listOf(value);
      else if (key == QLatin1String("Inherits"))
        theme.parents = listOf(value);
      continue;
    }
    // Sections are gathered by name first, because the list of folders may come before or after
    // the sections that describe them.
    Folder& f = sections[section];
    if (key == QLatin1String("Size"))
      f.size = value.toInt();
    else if (key == QLatin1String("Scale"))
      f.scale = value.toInt();
  }
  // The listed order is kept and a repeated folder counts once. A folder without a section of its
  // own keeps the defaults, size 0 and scale 1.
  QSet<QString> seen;
  for (const QString& path : listed) {
    if (seen.contains(path))
      continue;
    seen.insert(path);
    Folder f = sections.value(path);
    f.path = path;
    theme.folders.push_back(f);
  }
  return theme;
}

// Guards the table below; themes() and theme() take no lock themselves, so their callers must hold
// it.
std::mutex& mutex() {
  static std::mutex m;
  return m;
}

QHash<QString, Theme>& themes() {
  static QHash<QString, Theme> t;
  return t;
}

const Theme& theme(const QString& name, const QStringList& searchPaths) {
  // The search paths are part of the key, so the same theme under other paths is read separately:
  // 'hicolor' with /a and /b is stored as the three strings joined by newlines.
  const QString key = name + QLatin1Char('\n') + searchPaths.join(QLatin1Char('\n'));
  auto it = themes().find(key);
  if (it == themes().end())
    it = themes().insert(key, readTheme(name, searchPaths));
  return *it;
}

// A PNG whose picture has the side given.
bool pngOfSide(const QString& path, int side) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  // The first 24 bytes suffice: 8 of signature, 4 of length, 4 of chunk name, then width at 16 and
  // height at 20, highest byte first. A side of 48 reads 00 00 00 30. memcmp is needed because the
  // pattern contains zero bytes.
  const QByteArray b = file.read(24);
  static const char kSignature[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR";
  if (b.size() < 24 || std::memcmp(b.constData(), kSignature, 16) != 0)
    return false;
  auto be32 = [&](int at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
  };
  return be32(16) == uint32_t(side) && be32(20) == uint32_t(side);
}

// Whether the theme has the icon at all; the PNG files of the sides asked
// for, each in a folder of its size, go to the result.
bool lookIn(const Theme& t, const QString& iconName, std::initializer_list<int> sides,
            std::map<int, QString>& files) {
  bool any = false;
  for (const Folder& f : t.folders)
    for (const QString& base : t.bases) {
      const QString stem = base + QLatin1Char('/') + f.path + QLatin1Char('/') + iconName;
      const QString png = stem + QStringLiteral(".png");
      if (QFileInfo::exists(png)) {
        // A PNG of an unwanted size or scale still proves that the theme has the icon. For each
        // side the first matching file stays, in the order of folders and then of bases.
        any = true;
        if (f.scale == 1 && !files.count(f.size) &&
            std::find(sides.begin(), sides.end(), f.size) != sides.end() && pngOfSide(png, f.size))
          files[f.size] = png;
      }
    }
  if (any)
    return true;
  // These formats only settle whether the theme has the icon: the answer is then true with no
  // files, which keeps search from going on to the parents.
  for (const Folder& f : t.folders)
    for (const QString& base : t.bases)
      for (const char* extension : {".svg", ".xpm"})
        if (QFileInfo::exists(base + QLatin1Char('/') + f.path + QLatin1Char('/') + iconName +
                              QLatin1String(extension)))
          return true;
  return false;
}

bool search(const QString& themeName, const QString& iconName, const QStringList& searchPaths,
            std::initializer_list<int> sides, QSet<QString>& visited,
            std::map<int, QString>& files) {
  // Themes may inherit from each other in a circle or share a parent; each is looked at once per
  // Find.
  if (visited.contains(themeName))
    return false;
  visited.insert(themeName);
  const Theme& t = theme(themeName, searchPaths);
  if (!t.found)
    return false;
  if (lookIn(t, iconName, sides, files))
    return true;
  for (const QString& parent : t.parents)
    if (search(parent, iconName, searchPaths, sides, visited, files))
      return true;
  return false;
}

} // namespace

std::map<int, QString> IconThemeFiles::Find(const QString& iconName, const QString& themeName,
                                            const QStringList& searchPaths,
                                            std::initializer_list<int> sides) {
  std::map<int, QString> files;
  // A slash in the name would lead the path into another folder.
  if (iconName.isEmpty() || iconName.contains(QLatin1Char('/')) || themeName.isEmpty())
    return files;
  std::lock_guard lock(mutex());
  QSet<QString> visited;
  // visited is carried over, so if hicolor was already reached by inheritance this second search
  // ends at once.
  if (!search(themeName, iconName, searchPaths, sides, visited, files))
    search(QStringLiteral("hicolor"), iconName, searchPaths, sides, visited, files);
  return files;
}

void IconThemeFiles::Forget() {
  std::lock_guard lock(mutex());
  themes().clear();
}
