#include "platform/framework/FontList.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

// Without an application object there is no font database to ask.
QStringList families() {
  return qGuiApp ? QFontDatabase::families() : QStringList();
}

} // namespace

int FontCount() {
  return static_cast<int>(families().size());
}

std::string Font(int index) {
  const QStringList families = ::families();
  if (index < 0 || index >= families.size())
    return std::string();
  return families.at(index).toStdString();
}
