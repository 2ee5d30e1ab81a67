// Drags for on-screen tests (an X server with a window manager): a user's
// drag as xdotool's steps, and a drag from another program onto a point of
// the screen, made by the drag source program (PD_DRAG_SOURCE,
// tests/support/DragSource.cpp), which offers files or a picture, while the
// pointer, driven by xdotool as a user's would be, presses on it, carries the
// drag to the point in steps and lets go there. The source lives as long as
// the object: the target fetches what was dropped from it after the drop.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

// xdotool's steps of a user's drag from one point of the screen to another:
// the press, a path of small moves that lets the target answer each one, and
// a rest over the target; the release follows (HandDragSteps) unless the
// caller lets go itself once the target has answered.
inline QStringList HandDragMoves(QPoint from, QPoint to) {
  QStringList steps = {"mousemove",
                       QString::number(from.x()),
                       QString::number(from.y()),
                       "sleep",
                       "0.3",
                       "mousedown",
                       "1"};
  constexpr int kSteps = 16;
  for (int i = 1; i <= kSteps; ++i)
    steps << "mousemove" << QString::number(from.x() + (to.x() - from.x()) * i / kSteps)
          << QString::number(from.y() + (to.y() - from.y()) * i / kSteps) << "sleep"
          << "0.05";
  steps << "mousemove" << QString::number(to.x() + 1) << QString::number(to.y() + 1);
  return steps;
}

inline QStringList HandDragSteps(QPoint from, QPoint to) {
  return HandDragMoves(from, to) << "sleep"
                                 << "0.5"
                                 << "mouseup"
                                 << "1";
}

class OutsideDrag {
public:
  // sourceArguments are the drag source's: paths, or "--picture" and a file,
  // and "--clipboard" and a file.
  explicit OutsideDrag(QStringList sourceArguments, int waitMs = 30000)
      : arguments_(std::move(sourceArguments)), waitMs_(waitMs) {}
  ~OutsideDrag() {
    if (source_.state() != QProcess::NotRunning) {
      source_.kill();
      source_.waitForFinished(waitMs_);
    }
  }
  OutsideDrag(const OutsideDrag&) = delete;
  OutsideDrag& operator=(const OutsideDrag&) = delete;

  // What the drop ended with: the Qt::DropAction the target answered (0 when
  // it refused the drag), or -1 with why in Failure when the drag could not
  // be made. The button is let go once the target has taken the drag; a drag
  // the target is expected to refuse is let go after a moment over it.
  int DropAt(QPoint to, bool expectTaken = true) {
    if (!Start())
      return -1;
    const QRegularExpressionMatch at = awaitLine(QRegularExpression("ready (\\d+) (\\d+)"));
    const QPoint from(at.captured(1).toInt(), at.captured(2).toInt());
    QProcess pointer;
    pointer.start("xdotool", HandDragMoves(from, to));
    if (!pointer.waitForStarted(waitMs_) ||
        !QTest::qWaitFor([&] { return pointer.state() == QProcess::NotRunning; }, waitMs_))
      return fail("xdotool did not move the pointer");
    if (expectTaken)
      awaitLine(QRegularExpression("answer [1-9]\\d*\\n"));
    else
      QTest::qWait(1000);
    QProcess release;
    release.start("xdotool", {"mouseup", "1"});
    const QRegularExpressionMatch ended = awaitLine(QRegularExpression("result (-?\\d+)"));
    const bool released =
        QTest::qWaitFor([&] { return release.state() == QProcess::NotRunning; }, waitMs_);
    if (!ended.hasMatch() || !released)
      return fail("the drag did not end: " + said_);
    return ended.captured(1).toInt();
  }

  // Starts the source and waits until it is on the screen, what it put on
  // the clipboard offered from then on; false with why in Failure when not.
  bool Start() {
    source_.start(QStringLiteral(PD_DRAG_SOURCE), arguments_);
    if (!source_.waitForStarted(waitMs_))
      failure_ = "the drag source did not start";
    else if (!awaitLine(QRegularExpression("ready (\\d+) (\\d+)")).hasMatch())
      failure_ = "the drag source did not come on the screen: " + said_;
    else
      return true;
    return false;
  }

  const QString& Failure() const { return failure_; }

private:
  int fail(const QString& why) {
    failure_ = why;
    return -1;
  }
  // The source's first line that matches, once it has printed it.
  QRegularExpressionMatch awaitLine(const QRegularExpression& line) {
    QRegularExpressionMatch found;
    const bool seen = QTest::qWaitFor(
        [&] {
          said_ += QString::fromUtf8(source_.readAllStandardOutput());
          found = line.match(said_);
          return found.hasMatch() || source_.state() == QProcess::NotRunning;
        },
        waitMs_);
    return seen ? found : QRegularExpressionMatch();
  }

  QStringList arguments_;
  int waitMs_;
  QProcess source_;
  QString said_;
  QString failure_;
};
