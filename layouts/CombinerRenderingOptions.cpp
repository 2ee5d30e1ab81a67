/*
 * Copies the switches field by field, so a field added to the class keeps its default in clones
 * until it is copied here too.
 */
#include "layouts/CombinerRenderingOptions.h"

CombinerRenderingOptionsRef CombinerRenderingOptions::Clone() const {
  auto copy = Create();
  copy->AutoRotateForBestFit = AutoRotateForBestFit;
  copy->hiRes = hiRes;
  copy->isPrinting = isPrinting;
  copy->ScaleMode = ScaleMode;
  if (PageSetup) {
    copy->PageSetup = PrinterSetup::Create();
    copy->PageSetup->SetupString(PageSetup->SetupString());
  }
  return copy;
}
