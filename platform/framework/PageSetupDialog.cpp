#include "platform/framework/PageSetupDialog.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>

namespace {

std::function<bool(PrinterSetup&)>& answer() {
  static std::function<bool(PrinterSetup&)> a;
  return a;
}

} // namespace

bool PageSetupDialog(PrinterSetup& setup) {
  if (answer())
    return answer()(setup);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return false;
  QPrinter printer;
  setup.ApplyTo(printer);
  QPageSetupDialog dialog(&printer);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  setup.SetPageLayout(printer.pageLayout(), printer.resolution());
  return true;
}

void SetPageSetupDialogAnswerForTesting(std::function<bool(PrinterSetup&)> a) {
  answer() = std::move(a);
}
