#include "platform/framework/FontList.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

std::optional<std::vector<std::string>>& fake() {
  static std::optional<std::vector<std::string>> f;
  return f;
}

// Without an application object there is no font database to ask.
QStringList families() {
  if (fake()) {
    QStringList out;
    for (const auto& f : *fake())
      out << QString::fromStdString(f);
    return out;
  }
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

void SetFontListForTesting(std::optional<std::vector<std::string>> families) {
  fake() = std::move(families);
}
