/*
 * Shows a report's fields in a modal window and tells the caller whether the user agreed to send
 * them. Ask tries a stored test answer first, then checks for a widget application, and only then
 * builds and runs the window. Buttons and keys end in the same click handlers, and Ask reads the
 * result once the modal loop is over.
 */
#include "errorreport/ReportPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <mutex>

#include "platform/framework/System.h"

namespace {

std::mutex gMutex;
std::function<bool(const ReportPreview::Fields&)> gAnswer;

// Keys and values are escaped, so a value such as "<b>" is listed as those characters instead of
// changing the layout. The pre-wrap style keeps a value's own line breaks and still folds long
// lines.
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
                             const std::string& cancelCaption) {
  setWindowFlag(Qt::Dialog, true);
  Title(title);
  MinimizeButton(false);
  MaximizeButton(false);
  MinWidth(420);
  MinHeight(280);
  MessageText.setText(QString::fromStdString(message));
  MessageText.setWordWrap(true);
  FieldsArea.setReadOnly(true);
  FieldsArea.setLineWrapMode(QTextEdit::WidgetWidth);
  FieldsArea.setHtml(html(fields));
  SendButton.setText(QString::fromStdString(sendCaption));
  CancelButton.setText(QString::fromStdString(cancelCaption));
  connect(&SendButton, &QPushButton::clicked, this, [this] {
    // Must be set before Close, because Ask reads Sent() as soon as ShowModal returns; every other
    // way of closing leaves it false.
    sent_ = true;
    Close();
  });
  connect(&CancelButton, &QPushButton::clicked, this, [this] { Close(); });
  resize(600, 480);
  Event_Resized();
}

void ReportPreview::Event_Resized() {
  // The message across the top, the buttons at the bottom right, the fields between.
  constexpr int margin = 14, gap = 10, minButtonWidth = 96;
  const int w = Width() - 2 * margin;
  const int messageHeight = MessageText.heightForWidth(w);
  MessageText.setGeometry(margin, margin, w, messageHeight);
  const int buttonHeight = std::max(SendButton.sizeHint().height(), 28);
  const int sendWidth = std::max(SendButton.sizeHint().width(), minButtonWidth);
  const int cancelWidth = std::max(CancelButton.sizeHint().width(), minButtonWidth);
  const int buttonTop = Height() - margin - buttonHeight;
  SendButton.setGeometry(Width() - margin - sendWidth, buttonTop, sendWidth, buttonHeight);
  CancelButton.setGeometry(SendButton.x() - gap - cancelWidth, buttonTop, cancelWidth,
                           buttonHeight);
  // With a 480 high window, a 28 high button and a 20 high message, buttonTop is 438, top is 44
  // and the fields get 384. In a very low window the height stops at 0 instead of going negative.
  const int top = margin + messageHeight + gap;
  FieldsArea.setGeometry(margin, top, w, std::max(buttonTop - gap - top, 0));
}

void ReportPreview::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    SendButton.click();
  else if (event->key() == Qt::Key_Escape)
    CancelButton.click();
  else
    Window::keyPressEvent(event);
}

QString ReportPreview::ShownText() const {
  return FieldsArea.toPlainText();
}

bool ReportPreview::Ask(const std::string& title, const std::string& message, const Fields& fields,
                        const std::string& sendCaption, const std::string& cancelCaption) {
  // Copied under the lock and called outside it, so an answer may itself call SetAnswerForTesting
  // without deadlock.
  std::function<bool(const Fields&)> answer;
  {
    std::lock_guard lock(gMutex);
    answer = gAnswer;
  }
  if (answer)
    return answer(fields);
  // Qt widgets need a QApplication; with none, or only a QCoreApplication, the cast gives null and
  // the answer is no.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    System::DebugLog("No one to show the report to; it was not sent.");
    return false;
  }
  ReportPreview preview(title, message, fields, sendCaption, cancelCaption);
  preview.ShowModal();
  return preview.Sent();
}

void ReportPreview::SetAnswerForTesting(std::function<bool(const Fields&)> answer) {
  std::lock_guard lock(gMutex);
  gAnswer = std::move(answer);
}
