// Printing the page, setting up the paper, the scaling options and saving
// the page through the Export dialog.
#include "layouts_editor/EmbeddedCombiner.h"

#include "app/App.h"
#include "app/otherSharedComponents.h"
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
  if (!SelectedLayout)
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

  std::string refused;
  std::unique_ptr<PrinterGraphics> job = OpenPrinterDialog(*setup, nullptr, &refused);
  if (job) {
    const DictionaryRef set = items ? items : Dictionary::Create();
    SelectedLayout->Apply(job->graphics(), *set, *options);
    if (!job->Close())
      refused = "The printer did not accept the job.";
    // The full-size pictures the slots were drawn from go back to the system.
    PixelMemory::ReleaseKept();
  }
  if (!refused.empty())
    MsgBox(kPrintRefused() + "\n\n" + refused);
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
