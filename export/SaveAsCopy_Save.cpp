// Save and Cancel: the file, the render at the target size and the write.
#include "app/ProgressDialog.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "document/PlumoraDocument.h"
#include "engine/plumoraProcessorLite.h"
#include "export/IExportLayoutSource.h"
#include "export/SaveAsCopy.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/Text.h"

namespace {

PD_LOCALIZED(kSavingImage, "EmbeddedCombiner.kSavingImage", "Saving Image...");

// The folder the last export went to in this run; nil before the first.
FolderItemRef& lastFolder() {
  static FolderItemRef folder;
  return folder;
}

// Where the save dialog opens: the last export's folder, else Pictures, else home.
FolderItemRef initialFolder() {
  for (const FolderItemRef& folder : {lastFolder(), SpecialFolder::Pictures()})
    if (folder && folder->Directory())
      return folder;
  return SpecialFolder::UserHome();
}

// Whether the name ends with the document's extension.
bool namesDocument(const std::string& name) {
  const std::string extension = InternalFileTypes::PlumoraDuvidaDocument()->Extensions;
  return name.size() >= extension.size() &&
         TextEquals(name.substr(name.size() - extension.size()), extension);
}

} // namespace

void SaveAsCopy::CancelButton_Action() {
  Close();
}

PictureRef SaveAsCopy::pictureToWrite(const ExportSourceRef& source) const {
  if (!source)
    return nullptr;
  const int32_t resolution =
      ExportSizeModel::Whole(ExportSizeModel::ReadNumber(nRes.text().toStdString()));
  return source->Render(Size.TargetWidth(), Size.TargetHeight(), resolution);
}

void SaveAsCopy::saveButton_Action() {
  // A page already on its way to its file is written first.
  if (saving_.Busy())
    return;
  // What the dialog shows when Save is pressed is what it writes.
  if (stale_)
    follow();
  const FileTypeRef type = chosenType();
  if (!type || !source_)
    return;
  SaveAsDialog dialog;
  dialog.Filter = type;
  dialog.SuggestedFileName = FolderitemExtensions::MakeSafeFileName(source_->Name, type, false);
  dialog.InitialFolder = initialFolder();
  const FolderItemRef file = dialog.ShowModal(this);
  if (!file)
    return;
  lastFolder() = file->Parent();
  if (!FolderitemExtensions::Validate(file, this, FolderitemExtensions::kModeSave, nullptr))
    return;
  // A change meanwhile is shown before it is written; a source that went
  // closed the dialog, and nothing is written.
  if (stale_)
    follow();
  if (IsClosed() || !source_)
    return;

  ProgressDialog::Instance().Show(kSavingImage(), &PreviewArea);
  // Rendered and written the way the estimate encodes it.
  const ExportSourceRef source = source_;
  if (Mode == 1) {
    write(file, nullptr, source);
    return;
  }
  // The page reads its full-size pictures: it is drawn off the GUI thread
  // (or taken from the estimate, which drew it already), and written once
  // it is there.
  if (PictureRef kept = filesizeThread.Rendered(EstimateRequest())) {
    write(file, kept, source);
    return;
  }
  const int32_t width = Size.TargetWidth(), height = Size.TargetHeight();
  const int32_t resolution =
      ExportSizeModel::Whole(ExportSizeModel::ReadNumber(nRes.text().toStdString()));
  auto page = std::make_shared<PictureRef>();
  saving_.Run(
      [source, width, height, resolution, page](const std::atomic<bool>&) {
        *page = source->Render(width, height, resolution);
      },
      [this, file, page, source] { write(file, *page, source); });
}

void SaveAsCopy::write(const FolderItemRef& file, PictureRef picture,
                       const ExportSourceRef& source) {
  ProgressDialog& progress = ProgressDialog::Instance();
  bool written = false;
  if (namesDocument(file->Name())) {
    PlumoraDocumentRef copy;
    if (Mode == 1)
      copy = source->PhotoDocument(file->Name());
    else if (picture)
      copy = PlumoraDocument::CreateWithImage(picture, file->Name());
    if (!copy) {
      progress.Close();
      MsgBox(kPictureFailed());
      return;
    }
    copy->File = file;
    written = copy->Save();
  } else {
    if (Mode == 1)
      picture = pictureToWrite(source);
    if (!picture) {
      progress.Close();
      MsgBox(kPictureFailed());
      return;
    }
    const CGImagePropertiesPtr metadata = Mode == 1 ? source->MetaData : nullptr;
    const double quality = static_cast<float>(Quality.value()) / 100.0f;
    written = otherSharedComponents::SaveImage(picture, file, metadata, quality);
  }
  // An image whose picture could not be made for the page leaves the
  // editor's set, as at a print, so that the list and the page hold what the
  // file does.
  if (Mode == 0 && myCombiner)
    myCombiner->LeaveOut(source->LeftOut());
  progress.Close();
  // A failed write has shown its message; the dialog stays for another try.
  if (written)
    Close();
}
