#include "platform/shell/Programs.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

QStringList toList(const std::vector<std::string>& args) {
  QStringList out;
  for (const std::string& a : args)
    out << QString::fromStdString(a);
  return out;
}

} // namespace

std::string Programs::Find(const std::string& name) {
  return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

Programs::Result Programs::Run(const std::string& program, const std::vector<std::string>& args) {
  Result r;
  QProcess p;
  p.setProgram(QString::fromStdString(program));
  p.setArguments(toList(args));
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start();
  if (!p.waitForStarted())
    return r;
  r.started = true;
  p.closeWriteChannel();
  p.waitForFinished(-1);
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.output = p.readAllStandardOutput().toStdString() + p.readAllStandardError().toStdString();
  return r;
}

bool Programs::Start(const std::string& program, const std::vector<std::string>& args) {
  return QProcess::startDetached(QString::fromStdString(program), toList(args));
}

bool Trash::MoveToTrash(const std::string& path) {
  return QFile::moveToTrash(QString::fromStdString(path));
}
