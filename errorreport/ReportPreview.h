// The window that shows a report exactly as it will be sent (every key and
// its decoded value, in order) before anything leaves, with "Send Report"
// and "Cancel". Closing it or pressing Escape cancels; Return sends. GUI
// thread only.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/Window.h"

class ReportPreview : public Window {
  Q_OBJECT

public:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  ReportPreview(const std::string& title, const std::string& message, const Fields& fields,
                const std::string& sendCaption, const std::string& cancelCaption);

  // Shows the preview modally; true when the user chose to send. Without a
  // GUI nothing is sent.
  static bool Ask(const std::string& title, const std::string& message, const Fields& fields,
                  const std::string& sendCaption, const std::string& cancelCaption);
  // Answers in place of the user (tests); an empty function restores the window.
  static void SetAnswerForTesting(std::function<bool(const Fields&)> answer);

  // The fields as the window lists them, one "key" line and the value below.
  QString ShownText() const;
  // Whether the user chose to send; false until then.
  bool Sent() const { return sent_; }

  QLabel MessageText{this};
  QTextEdit FieldsArea{this};
  QPushButton CancelButton{this};
  QPushButton SendButton{this};

protected:
  void Event_Resized() override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  bool sent_ = false;
};
