// The window that shows a report exactly as it will be sent (every key and
// its decoded value, in order) before anything leaves, with "Send Report"
// and "Cancel".
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTextEdit>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class ReportPreview : public QDialog {
  Q_OBJECT

public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  ReportPreview(const std::string& title, const std::string& message, const Fields& fields,
                const std::string& sendCaption, const std::string& cancelCaption,
                QWidget* parent = nullptr);

  // Shows the preview modally (GUI thread); true when the user chose to
  // send. Without a GUI nothing is sent.
  static bool Ask(const std::string& title, const std::string& message, const Fields& fields,
                  const std::string& sendCaption, const std::string& cancelCaption);
  // Answers in place of the user (tests); an empty function restores the window.
  static void SetAnswerForTesting(std::function<bool(const Fields&)> answer);

  // The fields as the window lists them, one "key" line and the value below.
  QString ShownText() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QLabel myMessage;
  QTextEdit myFields;
  QDialogButtonBox myButtons;
};
