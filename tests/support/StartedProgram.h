// The real program, started by a test that drives it on an X server: its
// checkpoints are on and its standard error is read as it comes (and passed
// on to the test's own), so that the test waits for what the program reports
// ("Start-up finished" first of all) instead of for a fixed time or for the
// first window it sees. The shell scripts' counterpart is
// tests/program/on-screen.sh.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>
#include <cstdio>

class StartedProgram {
public:
  StartedProgram() {
    QObject::connect(&process, &QProcess::readyReadStandardError, [this] {
      const QByteArray bytes = process.readAllStandardError();
      std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
      errors_ += bytes;
    });
  }
  ~StartedProgram() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(10000);
    }
  }

  // Starts the program in the environment given, with its checkpoints on.
  bool Start(const QString& program, const QStringList& arguments,
             QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) {
    environment.insert("PD_CHECKPOINT_TIMES", "1");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    process.start(program, arguments);
    return process.waitForStarted(10000);
  }

  // Whether the program has printed the checkpoint (its whole text).
  bool Reported(const QString& checkpoint) const {
    const QRegularExpression line("^checkpoint [0-9.]+ " + QRegularExpression::escape(checkpoint) +
                                  "$",
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(errors_)).hasMatch();
  }

  // Runs events until the program prints the checkpoint; false when it ends
  // first or the time runs out.
  bool WaitFor(const QString& checkpoint, int ms = 60000) {
    return QTest::qWaitFor(
               [&] { return Reported(checkpoint) || process.state() == QProcess::NotRunning; },
               ms) &&
           Reported(checkpoint);
  }
  // The start-up is over: what it asked of the window system (the main
  // window shown and activated) has reached the X server, and nothing of the
  // start undoes what the test does next. The manager's answers (the window
  // framed, made active) are the test's to wait for.
  bool WaitForStartUp(int ms = 60000) { return WaitFor("Start-up finished", ms); }

  // What the program wrote on its standard error so far.
  QString Errors() const { return QString::fromUtf8(errors_); }

  QProcess process;

private:
  QByteArray errors_;
};
