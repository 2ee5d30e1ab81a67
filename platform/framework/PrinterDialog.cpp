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

std::unique_ptr<PrinterGraphics> AskForPrinter(PrinterSetup& setup, QWidget* parent) {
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
  setup.SetPageLayout(printer.pageLayout(), printer.resolution());
  return job;
}

QSize PrinterGraphics::Area() const {
  return printer_.pageLayout().paintRectPixels(printer_.resolution()).size();
}

bool PrinterGraphics::Begin(std::string* error) {
  if (error)
    error->clear();
  if (open_)
    return true;
  if (!painter_.begin(&printer_)) {
    if (error)
      *error = printer_.printerName().isEmpty() && printer_.outputFileName().isEmpty()
                   ? "No printer is available."
                   : "The printer did not accept the job.";
    return false;
  }
  open_ = true;
  const QSize area = Area();
  graphics_.emplace(painter_, area.width(), area.height());
  return true;
}

std::unique_ptr<PrinterGraphics> OpenPrinterDialog(PrinterSetup& setup, QWidget* parent,
                                                   std::string* error) {
  if (error)
    error->clear();
  std::unique_ptr<PrinterGraphics> job = AskForPrinter(setup, parent);
  if (!job || !job->Begin(error))
    return nullptr;
  return job;
}

void SetPrinterDialogAnswerForTesting(std::function<bool(QPrinter&)> a) {
  answer() = std::move(a);
}
