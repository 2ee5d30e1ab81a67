#include "platform/framework/PrinterDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <algorithm>

namespace {

std::function<bool(QPrinter&)>& answer() {
  static std::function<bool(QPrinter&)> a;
  return a;
}

// The printer's own resolution, within the setup's limits.
int limitedResolution(const QPrinter& printer, const PrinterSetup& setup) {
  int dpi = printer.resolution();
  for (int most : {setup.MaxHorizontalResolution, setup.MaxVerticalResolution})
    if (most > 0)
      dpi = std::min(dpi, most);
  return std::max(1, dpi);
}

} // namespace

PrinterGraphics::~PrinterGraphics() {
  Close();
}

bool PrinterGraphics::Close() {
  if (!open_)
    return true;
  open_ = false;
  graphics_.reset();
  return painter_.end();
}

std::unique_ptr<PrinterGraphics> OpenPrinterDialog(PrinterSetup& setup, QWidget* parent,
                                                   std::string* error) {
  if (error)
    error->clear();
  std::unique_ptr<PrinterGraphics> job(new PrinterGraphics());
  QPrinter& printer = job->printer_;
  printer.setPageLayout(setup.PageLayout());
  bool confirmed = false;
  if (answer()) {
    confirmed = answer()(printer);
  } else if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    confirmed = dialog.exec() == QDialog::Accepted;
  }
  if (!confirmed)
    return nullptr;
  printer.setResolution(limitedResolution(printer, setup));
  if (!job->painter_.begin(&printer)) {
    if (error)
      *error = printer.printerName().isEmpty() && printer.outputFileName().isEmpty()
                   ? "No printer is available."
                   : "The printer did not accept the job.";
    return nullptr;
  }
  job->open_ = true;
  setup.SetPageLayout(printer.pageLayout(), printer.resolution());
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  job->graphics_.emplace(job->painter_, area.width(), area.height());
  return job;
}

void SetPrinterDialogAnswerForTesting(std::function<bool(QPrinter&)> a) {
  answer() = std::move(a);
}
