// Printing the page, setting up the paper, the scaling options and saving
// the page through the Export dialog.
#include "layouts_editor/EmbeddedCombiner.h"

#include <QTimer>
#include <utility>

#include "app/App.h"
#include "app/otherSharedComponents.h"
#include "app/ProgressDialog.h"
#include "document/FolderitemExtensions.h"
#include "export/PageRender.h"
#include "export/SaveAsCopy.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/PixelMemory.h"
#include "platform/framework/PrinterDialog.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

// The most dots per inch a printed page is drawn at.
constexpr int kPrintResolution = 360;

PD_LOCALIZED(kPrintRefused, "EmbeddedCombiner.kPrintRefused", "The page could not be printed.");

} // namespace

void EmbeddedCombiner::PrintMethod() {
  PrinterSetupRef setup = PrinterSetup::Create();
  // One print at a time: the one under way shows its panel.
  if (!SelectedLayout || printing_.Busy())
    return;
  setup->MaxHorizontalResolution = kPrintResolution;
  setup->MaxVerticalResolution = kPrintResolution;
  if (const PrinterSetupRef& stored = App::Instance().PageSetup)
    setup->SetupString(stored->SetupString());
  if (setup->Width() == 0 || setup->Height() == 0)
    setup = PrinterSetup::Create();
  if (TextEquals(SelectedLayout->PageOrientation, CombinerLayout::kPageOrientationLandscape()))
    setup->Landscape(true);
  else if (TextEquals(SelectedLayout->PageOrientation, CombinerLayout::kPageOrientationPortrait()))
    setup->Landscape(false);

  CombinerRenderingOptionsRef options =
      myOptions ? myOptions->Clone() : CombinerRenderingOptions::Create();
  options->hiRes = true;
  options->isPrinting = true;
  options->PageSetup = setup;

  std::shared_ptr<PrinterGraphics> job = AskForPrinter(*setup, nullptr);
  if (!job)
    return;
  // A device or FIFO chosen as the file is never written.
  if (const std::string file = job->printer().outputFileName().toStdString(); !file.empty()) {
    const FolderItemRef place = FolderItem::FromPath(file);
    if (std::string refused = FolderitemExtensions::SpecialFileSaveRefusal(*place, place->Name());
        !refused.empty()) {
      MsgBox(kPrintRefused() + "\n\n" + refused);
      return;
    }
  }
  // The page is drawn from copies on the render's thread, which reads the
  // full-size pictures there; the window goes on meanwhile.
  auto page = std::make_shared<PageRender::Page>();
  page->layout = SelectedLayout->Clone();
  page->items = PageRender::CopyOfItems(items ? *items : Dictionary());
  page->options = options;
  PageRender::Originals originals = PageRender::OriginalsOf(items ? *items : Dictionary());
  auto printed = std::make_shared<PageRender::Printed>();
  ProgressDialog::Instance().Show(kPrinting(), &displayArea);
  printing_.Run(
      [page, job, printed](const std::atomic<bool>& stop) {
        *printed = PageRender::PrintPage(*page, *job, stop);
      },
      [this, printed, originals = std::move(originals)] {
        if (!Adding())
          ProgressDialog::Instance().Close();
        // The full-size pictures the slots were drawn from go back to the system.
        PixelMemory::ReleaseKept();
        // What could not be drawn leaves the set too, so that the list and the
        // page hold what the paper does.
        leaveOut(PageRender::ImagesOf(originals, printed->unreadable));
        if (printed->fileError != 0)
          MsgBox(FolderitemExtensions::WithFolderWriteFailure(
              kPrintRefused(), FolderItem::FromPath(printed->file)->Parent(), printed->fileError));
        else if (!printed->refused.empty())
          MsgBox(kPrintRefused() + "\n\n" + printed->refused);
        // What waited for the print (a quit) runs once this turn is over.
        if (std::function<void()> then = std::exchange(afterPrinting_, nullptr))
          QTimer::singleShot(0, this, std::move(then));
      });
}

bool EmbeddedCombiner::AfterPrinting(std::function<void()> then) {
  if (!printing_.Busy())
    return false;
  afterPrinting_ = std::move(then);
  // The print's panel stays while it goes on, also where a quit closed it.
  ProgressDialog::Instance().Show(kPrinting(), &displayArea);
  return true;
}

void EmbeddedCombiner::PageSetupMethod() {
  App::Instance().ShowPageSetupDialog();
  UpdatePreviewArea(true);
}

void EmbeddedCombiner::OptionsMethod() {
  if (!myOptions)
    return;
  MenuItem menu;
  const struct {
    std::string text;
    const char* tag;
    bool checked;
  } rows[] = {
      {kScaleToFill(), "toFILL", myOptions->ScaleMode == 2},
      {kScaleToFit(), "TOFIT", myOptions->ScaleMode == 1},
      {kAutoRotate(), "autoRotate", myOptions->AutoRotateForBestFit},
  };
  for (const auto& row : rows) {
    MenuItemRef item =
        otherSharedComponents::createMenuItem(row.text, row.tag, nullptr, false, true);
    item->Checked = row.checked;
    menu.Append(item);
  }
  MenuItemRef chosen = MenuPresenter::PopUp(menu, System::MouseX(), System::MouseY());
  if (!chosen)
    return;
  const std::string tag = chosen->Tag.StringValue();
  if (TextEquals(tag, "toFILL"))
    myOptions->ScaleMode = 2;
  else if (TextEquals(tag, "toFIt"))
    myOptions->ScaleMode = 1;
  else if (TextEquals(tag, "autoRotate"))
    myOptions->AutoRotateForBestFit = !myOptions->AutoRotateForBestFit;
  UpdatePreviewArea(false);
}

void EmbeddedCombiner::Savemethod() {
  SaveAsCopy::Instance().ShowFromLayouts(ExportSource());
}
