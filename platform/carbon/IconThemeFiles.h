// The picture files an icon theme keeps of an icon, found as the desktop's
// icon theme rules find them: the theme, then the themes it inherits from,
// then hicolor; the first of those that has the icon at all is the one whose
// files count. Only PNG files of a folder's own size (scale 1) are given,
// by their side.
#pragma once

#include <QString>
#include <QStringList>
#include <map>

namespace IconThemeFiles {

// The PNG files of the icon, each as large as its folder's size, for the
// sides asked for, by side; empty when the theme (searched for in those
// folders) has no such file of the icon, or no icon of that name.
std::map<int, QString> Find(const QString& iconName, const QString& themeName,
                            const QStringList& searchPaths, std::initializer_list<int> sides);

// Forgets what was read of the themes' index files.
void Forget();

} // namespace IconThemeFiles
