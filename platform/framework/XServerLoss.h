// The program's end when its X server goes away. Qt's xcb platform then
// warns "The X11 connection broke: ..." and calls exit(), whose static
// destructors run under threads still at work and crash, leaving a crash log
// for a crash that is not the program's. The warning is taken here instead:
// one line on standard error, and the process ends at once with status 1,
// before anything is torn down or written. Any thread.
#pragma once

#include <QString>
#include <string>

namespace XServerLoss {

// Takes Qt's messages from now on, passing every other one to the handler
// that had them; program names the program in the line.
void Install(const std::string& program);
// Whether the message is Qt's last word on a broken connection to the server.
bool IsConnectionBroken(const QString& message);
// The line the program ends with for Qt's message.
std::string Line(const std::string& program, const QString& message);

} // namespace XServerLoss
