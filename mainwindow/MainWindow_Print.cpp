// Print and layouts from each mode: the edited photo becomes the layouts
// editor's only image, the browser's selection joins its image set, and in
// print and layouts the chosen layout is printed; Export hands the edited
// photo or the layout page to the Export dialog.
#include "mainwindow/MainWindow.h"

#include "app/ProgressDialog.h"
#include "app/otherSharedComponents.h"
#include "browser/IBrowserPhotoLibrary.h"
#include "browser/browserItem.h"
#include "browser/browserThumbnailGetter.h"
#include "document/FolderitemExtensions.h"
#include "document/InternalFileTypes.h"
#include "engine/SharedZevevadOzevaru.h"
#include "export/IExportLayoutSource.h"
#include "export/SaveAsCopy.h"
#include "layouts/CombinerItemRef.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

// One browser entry as the image set takes it.
void addEntry(EmbeddedCombiner& combiner, const Variant& entry) {
  // The photo library's photos and rolls (an album is only a place).
  if (auto roll = entry.As<IBrowserPhotoGroup>()) {
    if (roll->IsRoll())
      for (int32_t i = 0; i < roll->Count(); ++i)
        if (auto photo = roll->Item(i).As<IBrowserPhoto>())
          combiner.appendFolderitem(photo->File());
    return;
  }
  if (auto photo = entry.As<IBrowserPhoto>()) {
    combiner.appendFolderitem(photo->File());
    return;
  }
  auto b = entry.As<browserItem>();
  FolderItemRef f = b ? b->item.As<FolderItem>() : nullptr;
  if (!f)
    return;
  if (f->IsSymlink() && f->Parent())
    f = otherSharedComponents::resolveAlias(f);
  if (!f || !f->Exists())
    return;
  if (FolderitemExtensions::isFileType(f, InternalFileTypes::PlumoraDuvidaDocument())) {
    // Its stored previews join once they are read.
    combiner.appendPackage(f);
  } else if (f->Directory()) {
    combiner.appendFolderitem(f);
  } else {
    // A photo whose thumbnail is still being made is asked for one, so that
    // none is left out; so is one kept smaller for the browser's cells, at
    // the size a file added to a layout gets, which the page is drawn from.
    const bool usable = b->image && !(b->thumbnailSize > 0 &&
                                      b->thumbnailSize < browserThumbnailGetter::kDefaultSize);
    combiner.appendFile(f, usable ? b->image->Picture() : nullptr);
  }
}

} // namespace

void MainWindow::ConfigureLayouts() {
  myCombiner().Configure();
}

void MainWindow::PrintMethod() {
  ConfigureLayouts();
  switch (DisplayPane) {
  case 1:
    printEditedPhoto();
    break;
  case 0:
    printBrowserSelection();
    break;
  case 2:
    myCombiner().PrintMethod();
    break;
  default:
    break;
  }
  // Images still on their way keep their panel until the last has joined.
  if (!myCombiner().Adding() && !myCombiner().Printing())
    ProgressDialog::Instance().Close();
}

void MainWindow::printEditedPhoto() {
  ProgressDialog::Instance().Show(kProgressGeneric(), &MyDisplay());
  PlumoraDocumentRef doc = Document();
  if (!doc)
    throw NilObjectException();
  auto ref = std::make_shared<CombinerItemRef>();
  PictureRef full = myProcessor().Process(doc->Image(), true);
  PictureRef mid = SharedZevevadOzevaru::Scale(full, 512, 512, SharedZevevadOzevaru::kScaleFit);
  ref->HiRes(full);
  ref->MidRes(mid);
  ref->Preview = SharedZevevadOzevaru::Scale(mid, 160, 160, SharedZevevadOzevaru::kScaleFit);
  EmbeddedCombiner& combiner = myCombiner();
  combiner.Reset();
  combiner.appendCombinerItemRef(ref);
  combiner.updatelistboxlist();
  SwapDisplay(2);
}

void MainWindow::printBrowserSelection() {
  ProgressDialog& progress = ProgressDialog::Instance();
  progress.Show(EmbeddedCombiner::kAddingFolder(), static_cast<::Window*>(this));
  EmbeddedCombiner& combiner = myCombiner();
  combiner.lastimageCount = 0;
  const std::vector<Variant> selection = imageBrowser().SelectedItems();
  // The entries' images join as their pictures come, in this order, with the
  // panel counting them; print and layouts opens meanwhile.
  combiner.BeginAddingEntries(this, static_cast<int32_t>(selection.size()));
  for (const Variant& entry : selection) {
    // An entry that cannot be used is passed over; the others still go in.
    try {
      addEntry(combiner, entry);
    } catch (const RuntimeException&) {
    }
    combiner.EntryAdded();
  }
  combiner.EndAddingEntries();
  combiner.updatelistboxlist();
  imageBrowser().UnselectAll();
  SwapDisplay(2);
}

bool MainWindow::_FilePrint_Action() {
  PrintMethod();
  return true;
}

bool MainWindow::_FileSaveACopyAs_Action() {
  if (DisplayPane == 1) {
    SaveAsCopy::Instance().ShowFromMainWindowEditor(myProcessor());
  } else if (DisplayPane == 2) {
    SaveAsCopy::Instance().ShowFromLayouts(myCombiner().ExportSource());
  }
  return false;
}
