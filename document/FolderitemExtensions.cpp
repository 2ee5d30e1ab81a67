#include "document/FolderitemExtensions.h"

#include <QMessageBox>

namespace FolderitemExtensions {
namespace {

DialogPresenter& presenter() {
  static DialogPresenter p;
  return p;
}

constexpr const char* kApplicationName = "Plumora Duvida";

} // namespace

FileErrorText OpenErrorText(const FolderItem& file, const std::string& reason) {
  std::string why = reason;
  std::error_code ec;
  if (why.empty()) {
    FolderItemRef parent = file.Parent();
    if (!parent || !parent->Exists())
      why = kFileErrorParentisNIL();
    else if (file.IsSymlink() && !std::filesystem::exists(file.path(), ec))
      why = kFileErrorReasonBrokenAlias();
    else if (!file.Exists())
      why = kFileErrorReasonNotExists();
    else if (!file.IsReadable())
      why = kFileErrorReasonCannotRead();
  }
  std::string message =
      Localization::ReplacePlaceholder(kFileErrorOpenWithFolderItem(), "<filename>", file.Name());
  message = Localization::ReplacePlaceholder(message, "<applicationName>", kApplicationName);
  return {message,
          Localization::ReplacePlaceholder(kFileErrorExplanationWithFolderitem(), "<reason>", why)};
}

void StandardFileErrorDialog(const FolderItemRef& file, int32_t mode, QWidget*,
                             const std::string& reason) {
  if (!file || mode != 0)
    return;
  const FileErrorText text = OpenErrorText(*file, reason);
  if (presenter()) {
    presenter()(text);
    return;
  }
  QMessageBox box(QMessageBox::Warning, QString::fromStdString(kApplicationName),
                  QString::fromStdString(text.message));
  box.setInformativeText(QString::fromStdString(text.explanation));
  box.exec();
}

void SetDialogPresenterForTesting(DialogPresenter p) {
  presenter() = std::move(p);
}

} // namespace FolderitemExtensions

namespace FolderitemExtensions {

FolderItemRef OriginalFile(const FolderItemRef& item) {
  if (!item || !item->IsSymlink())
    return item;
  std::error_code ec;
  const std::filesystem::path target = std::filesystem::canonical(item->path(), ec);
  if (ec)
    return item;
  return std::make_shared<FolderItem>(target);
}

} // namespace FolderitemExtensions
