/*
 * Puts a handler in front of Qt's messages that picks out the warning about a lost X connection,
 * writes the text built by Line straight to standard error and ends the process; other messages go
 * on to the handler saved by Install.
 */
#include "platform/framework/XServerLoss.h"

#include <QtGlobal>
#include <unistd.h>

namespace {

QtMessageHandler previous = nullptr;
std::string program;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && XServerLoss::IsConnectionBroken(message)) {
    const std::string line = XServerLoss::Line(program, message);
    // Unbuffered, and no exit handler runs after it.
    for (size_t done = 0; done < line.size();) {
      const ssize_t n = ::write(STDERR_FILENO, line.data() + done, line.size() - done);
      if (n <= 0)
        break;
      done += size_t(n);
    }
    ::_exit(1);
  }
  if (previous)
    previous(type, context, message);
}

} // namespace

void XServerLoss::Install(const std::string& name) {
  // Set before the handler goes in, since a message from another thread may need the name at once.
  program = name;
  previous = qInstallMessageHandler(handle);
}

bool XServerLoss::IsConnectionBroken(const QString& message) {
  return message.startsWith(QLatin1String("The X11 connection broke"));
}

std::string XServerLoss::Line(const std::string& name, const QString& message) {
  // Qt's reason follows its words: ": I/O error (code 1)", or "(error 1). Did ...".
  QString reason = message.mid(int(qstrlen("The X11 connection broke"))).trimmed();
  // "(error 1). Did ..." gives "error 1"; a bracket that is never closed is kept as it stands.
  if (reason.startsWith(':'))
    reason = reason.mid(1).trimmed();
  else if (reason.startsWith('(') && reason.indexOf(')') > 0)
    reason = reason.mid(1, reason.indexOf(')') - 1);
  std::string line = name + ": the connection to the X server is gone";
  if (!reason.isEmpty())
    line += " (" + reason.toStdString() + ")";
  return line + "; the program ends.\n";
}
