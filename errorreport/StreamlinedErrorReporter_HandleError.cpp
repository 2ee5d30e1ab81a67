// The error dialog and the error report file.
#include "errorreport/StreamlinedErrorReporter.h"

#include <QApplication>
#include <cmath>
#include <cstdio>

#include "errorreport/IErrorReporterApp.h"
#include "foundation_bridge/CoreFoundation.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

namespace {

// Shows the dialog for an exception and writes its report. One text, made of the message, the
// checkpoint and the stack, goes two ways: inside a longer report to the file, and on its own to
// Send when the user agrees. The file is written before the dialog opens, so it exists whichever
// button is chosen.
const char kApeWarning[] = "!! UNSANITY HAXIES ARE IN MEMORY SPACE !!";

// Hours east of GMT as "+1.00", "-5.00", "+5.50", "+0.00".
std::string offsetText(int secondsEast) {
  // The sign is picked from the seconds and the digits from their absolute value, so no second
  // minus appears: -12600 gives "-3.50".
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%.2f", secondsEast < 0 ? '-' : '+',
                std::fabs(secondsEast / 3600.0));
  return buf;
}

} // namespace

void StreamlinedErrorReporter::HandleError(const RuntimeException& error) {
  app().AutoQuit(false);

  MessageDialog d;
  d.Icon = MessageDialog::GraphicCaution;
  d.ActionButton.Caption = SendReport();
  d.CancelButton.Visible = true;
  d.CancelButton.Caption = CloseDialog();
  d.AlternateActionButton.Visible = true;
  d.AlternateActionButton.Caption = Replace(QuitCaption(), "<appname>", kProduct);
  d.Title = kProduct;
  d.Message = std::string(kProduct) + " Encountered an error";

  const bool ape = IsAPEinstalled();
  std::string errorText;
  // Left out only when number and message are both empty; number 0 with the message "x" still
  // gives "Message: (0) x".
  if (error.ErrorNumber != 0 || !error.Message().empty())
    errorText += "Message: (" + std::to_string(error.ErrorNumber) + ") " + error.Message() + "\n";
  if (const std::string point = CheckPoint(); !point.empty())
    errorText += "CheckPoint: " + point + "\n";
  if (ape)
    errorText += std::string(kApeWarning) + "\n";
  std::string location, caller;
  const std::vector<std::string> stack = error.Stack();
  // The index counts skipped entries too: if entry 0 is garbage, the location stays empty and
  // entry 1 is still the caller. The size test runs first, so an empty entry's first byte is not
  // examined, and the unsigned cast keeps UTF-8 bytes from counting as control characters.
  for (size_t i = 0; i < stack.size(); ++i) {
    const std::string& entry = stack[i];
    // Binary garbage rather than a frame's description.
    if (entry.size() >= 256 && static_cast<unsigned char>(entry[0]) < 32)
      continue;
    errorText += entry + "\n";
    if (i == 0)
      location = entry;
    else if (i == 1)
      caller = entry;
    System::YieldToNextThread();
  }

  std::string explanation =
      Replace(DisplayMessage(), "<errMessage>", "\"" + location + "\" occured in " + caller + ". ");
  d.Explanation = Replace(explanation, "<AppPublisher>", kPublisher);

  const QDateTime t = now();
  std::string report = "## Error Report created and written to disk at " +
                       t.toString("yyyy-MM-dd HH:mm:ss").toStdString() + " (" +
                       offsetText(t.offsetFromUtc()) + ") ##\n";
  if (ape)
    report += std::string(kApeWarning) + "\n";
  report += std::string(kProduct) + " " + app().ShortVersion() + "\n";
  report += memoryUsage() + "\n";
  report += "\n";
  report += errorText;
  report += app().ExtraAppInfo() + "\n";
  report += "Hardware: " + HardwareSummary() + "\n";
  report += "Graphics: " + GraphicsCardInfo() + "\n";
  report += systemVersion() + ", Quicktime: " + quicktimeVersion() + "\n";
  report += "Language: " + userLanguage() + ", " + userLocation() + "\n";
  // The file is appended to, so blank lines set this report apart from the next.
  report += "\n\n";
  // A report that cannot be written still leaves the user the choice.
  append(ErrorReportFile(), report);

  // The cast gives null without a GUI application object, and then there is no beep.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    QApplication::beep();
  const MessageDialogButton* b = d.ShowModal();
  if (b == &d.ActionButton) {
    Send(0, errorText);
  } else if (b == &d.AlternateActionButton) {
    // A false answer here keeps the program running, and the method returns as it does for Ignore.
    if (app().SaveChangedDocuments())
      CoreFoundation::killApplication();
  }
}
