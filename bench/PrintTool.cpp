// Our side of the print rows, a whole process: prints a layout file's page
// with the given photographs in its slots, as print-and-layouts prints it
// (every slot from its file's full-size picture, at 360 dots per inch), into
// a PDF file through the print dialog's answer. Prints its own peak resident
// size in KiB at the end (what the system reports for a spawned child also
// counts the parent it was spawned from).
// Usage: pd_print_tool LAYOUT OUTPUT.pdf PHOTO...
#include <QApplication>
#include <QPrinter>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/App.h"
#include "document/InternalFileTypes.h"
#include "imagefiles/ImagesReadableMac.h"
#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerLayout.h"
#include "layouts/CombinerRenderingOptions.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/PrinterDialog.h"
#include "platform/framework/PrinterSetup.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: pd_print_tool LAYOUT OUTPUT.pdf PHOTO...\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  App::InstallServices();
  InternalFileTypes::_Initialize();
  ImagesReadableMac::Build();
  CombinerLayout layout;
  if (!layout.Load(FolderItem::FromPath(argv[1]))) {
    std::fprintf(stderr, "the layout could not be read: %s\n", layout.LastFailure.c_str());
    return 1;
  }
  DictionaryRef items = Dictionary::Create();
  for (int i = 3; i < argc; ++i) {
    CombinerItemRefRef ref = CombinerItemRef::createWithFolderitem(FolderItem::FromPath(argv[i]));
    if (!ref)
      return 1;
    items->Value(Variant(int32_t(i - 3)), Variant(ref));
  }
  const QString output = QString::fromLocal8Bit(argv[2]);
  SetPrinterDialogAnswerForTesting([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    return true;
  });
  PrinterSetupRef setup = PrinterSetup::Create();
  setup->MaxHorizontalResolution = 360;
  setup->MaxVerticalResolution = 360;
  CombinerRenderingOptionsRef options = CombinerRenderingOptions::Create();
  options->hiRes = true;
  options->isPrinting = true;
  options->PageSetup = setup;
  std::string refused;
  std::unique_ptr<PrinterGraphics> job = OpenPrinterDialog(*setup, nullptr, &refused);
  if (!job) {
    std::fprintf(stderr, "the page could not be printed: %s\n", refused.c_str());
    return 1;
  }
  layout.Apply(job->graphics(), *items, *options);
  if (!job->Close())
    return 1;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0)
      std::printf("%ld\n", std::stol(line.substr(6)));
  return 0;
}
