// Our side of the layout memory rows, a whole process: the layouts editor with
// the given photographs on a built-in layout, then its page printed into a PDF
// (as print-and-layouts prints it) or exported through the Export dialog (its
// preview and size estimate, then Save as a JPEG); the Photo Mosaic is
// generated first. Prints, in KiB: the peak resident size, the resident size
// before the page was printed or exported, after it (Export closed), and
// after the editor was left.
// Usage: pd_layouts_memory_tool print|export LAYOUT OUTPUT PHOTO...
#include <QApplication>
#include <QPrinter>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>

#include "app/App.h"
#include "app/AppLayoutHost.h"
#include "document/InternalFileTypes.h"
#include "export/SaveAsCopy.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "layouts/builtin/CollageCombinerLayout.h"
#include "layouts_editor/EmbeddedCombiner.h"
#include "platform/framework/PixelMemory.h"
#include "platform/framework/PrinterDialog.h"
#include "platform/framework/SaveAsDialog.h"

namespace {

long status(const char* key) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key, 0) == 0)
      return std::stol(line.substr(std::strlen(key)));
  return -1;
}

// What is resident once the heap has given back what it can.
long resident() {
  QCoreApplication::processEvents();
  malloc_trim(0);
  return status("VmRSS:");
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (std::strcmp(argv[1], "print") != 0 && std::strcmp(argv[1], "export") != 0)) {
    std::fprintf(stderr, "usage: pd_layouts_memory_tool print|export LAYOUT OUTPUT PHOTO...\n");
    return 2;
  }
  const bool print = std::strcmp(argv[1], "print") == 0;
  // As the program sets it: large buffers go back to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 64 << 10);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  App::InstallServices();
  InternalFileTypes::_Initialize();
  ImagesReadableMac::Build();
  ImagesWritableMac::Build();
  AppLayoutHost::Install();
  App::Instance().LoadPageSetup();

  EmbeddedCombiner editor;
  editor.show();
  editor.Configure();
  for (int i = 4; i < argc; ++i)
    editor.appendFolderitem(FolderItem::FromPath(argv[i]));
  editor.updatelistboxlist();
  bool found = false;
  for (size_t i = 0; i < editor.layoutSelector.item.size() && !found; ++i)
    if (editor.layoutSelector.item[i].Caption == argv[2]) {
      editor.layoutSelector_ItemSelected(static_cast<int32_t>(i));
      found = true;
    }
  if (!found) {
    std::fprintf(stderr, "no layout \"%s\"; there are:", argv[2]);
    for (const TemplateSelectorItem& it : editor.layoutSelector.item)
      std::fprintf(stderr, " \"%s\"", it.Caption.c_str());
    std::fprintf(stderr, "\n");
    return 1;
  }
  // The mosaic's page is what its generator made: Generate first, as the
  // user does, from the first photo.
  if (argv[2] == CollageCombinerLayout::kName()) {
    editor.mosaicGenerateButton_Action();
    while (editor.artStudent.Status() != 0 || editor.artStudent.IsRunning())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  const long before = resident();

  const QString output = QString::fromLocal8Bit(argv[3]);
  if (print) {
    SetPrinterDialogAnswerForTesting([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(output);
      return true;
    });
    editor.PrintMethod();
  } else {
    SaveAsDialog::SetAnswerForTesting(
        [&](const SaveAsDialog&) { return FolderItem::FromPath(argv[3]); });
    editor.Savemethod();
    SaveAsCopy& dialog = SaveAsCopy::Instance();
    // The estimate of the page, as the user waits for it before saving.
    while (!dialog.IsClosed() && dialog.Filesize == SaveAsCopy::kCalculating())
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    dialog.format.setCurrentIndex(0);
    dialog.saveButton_Action();
    if (!dialog.IsClosed())
      return 1;
  }
  const long after = resident();
  // Left as the main window leaves it, and what its pictures kept given back.
  editor.ResetAll();
  PixelMemory::ReleaseKept();
  const long left = resident();
  std::printf("%ld %ld %ld %ld\n", status("VmHWM:"), before, after, left);
  return 0;
}
