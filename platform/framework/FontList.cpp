#include "platform/framework/FontList.h"

#include <QFontDatabase>
#include <QStringList>

int FontCount() {
  return static_cast<int>(QFontDatabase::families().size());
}

std::string Font(int index) {
  const QStringList families = QFontDatabase::families();
  if (index < 0 || index >= families.size())
    return std::string();
  return families.at(index).toStdString();
}
