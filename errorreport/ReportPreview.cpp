#include "errorreport/ReportPreview.h"

#include <QApplication>
#include <QPushButton>
#include <mutex>

#include "platform/framework/System.h"

namespace {

std::mutex gMutex;
std::function<bool(const ReportPreview::Fields&)> gAnswer;

QString html(const ReportPreview::Fields& fields) {
  QString out;
  for (const auto& [key, value] : fields)
    out += "<p style=\"margin:6px 0 0 0\"><b>" + QString::fromStdString(key).toHtmlEscaped() +
           "</b></p><pre style=\"margin:0 0 0 12px; white-space:pre-wrap\">" +
           QString::fromStdString(value).toHtmlEscaped() + "</pre>";
  return out;
}

} // namespace

ReportPreview::ReportPreview(const std::string& title, const std::string& message,
                             const Fields& fields, const std::string& sendCaption,
                             const std::string& cancelCaption, QWidget* parent)
    : QDialog(parent), myMessage(this), myFields(this), myButtons(this) {
  setWindowTitle(QString::fromStdString(title));
  setModal(true);
  myMessage.setText(QString::fromStdString(message));
  myMessage.setWordWrap(true);
  myFields.setReadOnly(true);
  myFields.setLineWrapMode(QTextEdit::WidgetWidth);
  myFields.setHtml(html(fields));
  QPushButton* send =
      myButtons.addButton(QString::fromStdString(sendCaption), QDialogButtonBox::AcceptRole);
  myButtons.addButton(QString::fromStdString(cancelCaption), QDialogButtonBox::RejectRole);
  send->setDefault(true);
  connect(&myButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(&myButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  setMinimumSize(360, 240);
  resize(560, 480);
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The message across the top, the buttons at the bottom right, the fields between.
  constexpr int margin = 12, gap = 8;
  const int w = width() - 2 * margin;
  const int messageHeight = myMessage.heightForWidth(w);
  myMessage.setGeometry(margin, margin, w, messageHeight);
  const QSize buttons = myButtons.sizeHint();
  myButtons.setGeometry(width() - margin - buttons.width(), height() - margin - buttons.height(),
                        buttons.width(), buttons.height());
  const int top = margin + messageHeight + gap;
  myFields.setGeometry(margin, top, w, height() - top - buttons.height() - margin - gap);
}

QString ReportPreview::ShownText() const {
  return myFields.toPlainText();
}

bool ReportPreview::Ask(const std::string& title, const std::string& message, const Fields& fields,
                        const std::string& sendCaption, const std::string& cancelCaption) {
  std::function<bool(const Fields&)> answer;
  {
    std::lock_guard lock(gMutex);
    answer = gAnswer;
  }
  if (answer)
    return answer(fields);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    System::DebugLog("No one to show the report to; it was not sent.");
    return false;
  }
  ReportPreview preview(title, message, fields, sendCaption, cancelCaption);
  return preview.exec() == QDialog::Accepted;
}

void ReportPreview::SetAnswerForTesting(std::function<bool(const Fields&)> answer) {
  std::lock_guard lock(gMutex);
  gAnswer = std::move(answer);
}
