// Printing the page, setting up the paper, the scaling options and saving
// the page through the Export dialog.
#include "layouts_editor/EmbeddedCombiner.h"

#include <map>

#include "app/App.h"
#include "app/otherSharedComponents.h"
#include "app/ProgressDialog.h"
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
  // The page is drawn from copies on the render's thread, which reads the
  // full-size pictures there; the window goes on meanwhile.
  auto page = std::make_shared<PageRender::Page>();
  page->layout = SelectedLayout->Clone();
  page->items = PageRender::CopyOfItems(items ? *items : Dictionary());
  page->options = options;
  // The images the copies stand for, by key.
  std::map<std::string, std::weak_ptr<CombinerItemRef>> originals;
  if (items)
    for (const Variant& key : items->Keys())
      originals[key.StringValue()] = items->Value(key).As<CombinerItemRef>();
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
        std::vector<CombinerItemRefRef> unreadable;
        for (const Variant& key : printed->unreadable)
          if (auto it = originals.find(key.StringValue()); it != originals.end())
            if (CombinerItemRefRef ref = it->second.lock())
              unreadable.push_back(ref);
        leaveOut(unreadable);
        if (!printed->refused.empty())
          MsgBox(kPrintRefused() + "\n\n" + printed->refused);
      });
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
