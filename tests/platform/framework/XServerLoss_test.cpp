// A lost X server: Qt's warning of the broken connection, from either of its
// roads, ends the process at once with status 1 and one line; any other
// message goes on to the handler that had it.
#include "platform/framework/XServerLoss.h"

#include <QtGlobal>
#include <gtest/gtest.h>

namespace {

TEST(XServerLoss, QtsWarningEndsTheProcessWithOneLine) {
  const struct {
    const char* warned;
    const char* said;
  } cases[] = {
      // Xlib's I/O error handler.
      {"The X11 connection broke: I/O error (code 1)",
       "^Tester: the connection to the X server is gone \\(I/O error \\(code 1\\)\\); the program "
       "ends\\.\n$"},
      // The event queue's check of the connection.
      {"The X11 connection broke (error 1). Did the X11 server die?",
       "^Tester: the connection to the X server is gone \\(error 1\\); the program ends\\.\n$"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warned);
    EXPECT_EXIT(
        {
          XServerLoss::Install("Tester");
          qWarning("%s", c.warned);
          // Reached only when the warning was let through.
          std::exit(0);
        },
        ::testing::ExitedWithCode(1), c.said);
  }
}

QString passedOn;

TEST(XServerLoss, OtherMessagesGoToTheHandlerBefore) {
  const QtMessageHandler before = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { passedOn = message; });
  XServerLoss::Install("Tester");
  qWarning("The X11 connection is fine");
  qInstallMessageHandler(before);
  EXPECT_EQ(passedOn, "The X11 connection is fine");
  EXPECT_FALSE(XServerLoss::IsConnectionBroken("An X11 connection broke"));
}

} // namespace
