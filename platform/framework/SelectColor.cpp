/*
 * Runs the colour picker modally and writes the result back through c, unless a stored answer
 * function replies instead.
 */
#include "platform/framework/SelectColor.h"

#include <QApplication>
#include <QColorDialog>

namespace {

std::function<bool(Color&, const std::string&)>& answer() {
  static std::function<bool(Color&, const std::string&)> a;
  return a;
}

} // namespace

bool SelectColor(Color& c, const std::string& prompt) {
  if (answer())
    return answer()(c, prompt);
  // Without a QApplication no dialog can be built, so this counts as a cancel.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    return false;
  QColorDialog dialog(c.ToQColor());
  dialog.setWindowTitle(QString::fromStdString(prompt));
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  QColor chosen = dialog.selectedColor();
  chosen.setAlpha(255);
  // The only write to c here, reached after acceptance.
  c = Color::FromQColor(chosen);
  return true;
}

void SetSelectColorAnswerForTesting(std::function<bool(Color&, const std::string&)> a) {
  answer() = std::move(a);
}
