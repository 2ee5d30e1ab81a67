#include "platform/framework/OpenFileDialog.h"

#include <QApplication>
#include <QStringList>
#include <vector>

#include "platform/framework/FileChooser.h"
#include "platform/framework/FileType.h"
#include "platform/framework/Text.h"

namespace {

std::function<FolderItemRef(const std::string&, const std::string&)>& answer() {
  static std::function<FolderItemRef(const std::string&, const std::string&)> a;
  return a;
}

// One kind per registered type of the filter, after one of them all and
// before every file; extensions receives every extension named.
std::vector<FileChooser::Kind> kindsOf(const std::string& filter, QStringList& extensions) {
  std::vector<FileChooser::Kind> kinds;
  QStringList every;
  for (const std::string& name : Split(filter, ";")) {
    FileTypeRef type = FileType::RegisteredNamed(Trim(name));
    if (!type)
      continue;
    QStringList own;
    for (const std::string& extension : type->ExtensionList())
      own << QString::fromStdString(extension);
    if (own.isEmpty())
      continue;
    every << own;
    kinds.push_back({QString::fromStdString(type->Name), own});
  }
  extensions = every;
  if (!every.isEmpty())
    kinds.insert(kinds.begin(), {QObject::tr("All Readable Files"), every});
  kinds.push_back({QObject::tr("All Files"), {}});
  return kinds;
}

} // namespace

FolderItemRef GetOpenFolderItem(const std::string& filter, const std::string& prompt,
                                QWidget* parent, const FolderItemRef& initialFolder) {
  if (answer())
    return answer()(filter, prompt);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return nullptr;
  QStringList extensions;
  std::vector<FileChooser::Kind> kinds = kindsOf(filter, extensions);
  FileChooser dialog(parent, QString::fromStdString(prompt), std::move(kinds), extensions,
                     initialFolder);
  dialog.exec();
  return dialog.Chosen();
}

void SetOpenFolderItemAnswerForTesting(
    std::function<FolderItemRef(const std::string&, const std::string&)> a) {
  answer() = std::move(a);
}
