// Our side of the export row, a whole process as darktable-cli is: opens the
// photo as the editor does, turns Exposure and Sharpen on and exports it at
// full size as a JPEG of quality 0.9 through the Export dialog's render and
// writer. Usage: pd_export_tool INPUT OUTPUT
#include <QApplication>
#include <cstdio>

#include "app/App.h"
#include "app/otherSharedComponents.h"
#include "document/InternalFileTypes.h"
#include "document/PlumoraDocument.h"
#include "effects/fixing/EffectModuleExposure.h"
#include "effects/fixing/EffectModuleSharpen.h"
#include "effects/fixing/RegisterFixingEffects.h"
#include "engine/plumoraProcessorLite.h"
#include "export/ExportSource.h"
#include "imagefiles/ImagesWritableMac.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pd_export_tool INPUT OUTPUT\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  App::InstallServices();
  InternalFileTypes::_Initialize();
  ImagesWritableMac::Build();
  RegisterFixingEffects();
  auto document = PlumoraDocument::CreateFromImageFile(FolderItem::FromPath(argv[1]));
  if (!document)
    return 1;
  plumoraProcessorLite processor;
  processor.Startup();
  processor.Document = document;
  auto exposure = std::dynamic_pointer_cast<EffectModuleExposure>(
      processor.ItemVIaID(EffectModuleExposure::kModuleID));
  auto sharpen = std::dynamic_pointer_cast<EffectModuleSharpen>(
      processor.ItemVIaID(EffectModuleSharpen::kModuleID));
  if (!exposure || !sharpen)
    return 1;
  exposure->Power = 2;
  exposure->Enabled(true);
  sharpen->Strength = 50;
  sharpen->Enabled(true);
  auto source = ExportSource::FromProcessor(processor);
  if (!source)
    return 1;
  PictureRef picture = source->Render(document->Width(), document->Height(), 72);
  if (!picture)
    return 1;
  return otherSharedComponents::SaveImage(picture, FolderItem::FromPath(argv[2]), source->MetaData,
                                          0.9)
             ? 0
             : 1;
}
