// The tests' guard: a paint delivered to a widget that is painting, a wait
// for a picture inside a paint or where the GUI thread may not wait, and a
// nested loop that waits outside the calls that may, fail it with the widget
// and the road named; what may be, passes.
#include "platform/framework/WaitGuard.h"

#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

struct Failed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Guard : public ::testing::Test {
protected:
  void SetUp() override {
    WaitGuard::SetOnForTesting(true);
    WaitGuard::SetFailureForTesting([](const std::string& message) { throw Failed(message); });
  }
  void TearDown() override {
    WaitGuard::SetFailureForTesting(nullptr);
    WaitGuard::SetOnForTesting(false);
  }
  // What the guard said, or empty when it passed.
  static std::string failureOf(const std::function<void()>& road) {
    try {
      road();
    } catch (const Failed& f) {
      return f.what();
    }
    return {};
  }
};

TEST_F(Guard, APaintInsideTheSameWidgetsPaintFails) {
  QWidget canvas, other;
  canvas.setObjectName("canvas");
  QPaintEvent paint(QRect(0, 0, 10, 10));
  const WaitGuard::PaintScope outer(&canvas, &paint);
  EXPECT_EQ(WaitGuard::PaintDepth(), 1);
  EXPECT_EQ(failureOf([&] { const WaitGuard::PaintScope inner(&other, &paint); }), "");
  EXPECT_EQ(failureOf([&] { const WaitGuard::PaintScope again(&canvas, &paint); }),
            "A paint was delivered to QWidget \"canvas\" while it painted.");
  QEvent other_event(QEvent::KeyPress);
  EXPECT_EQ(failureOf([&] { const WaitGuard::PaintScope key(&canvas, &other_event); }), "")
      << "only paints count";
}

TEST_F(Guard, AWaitFailsInsideAPaintAndWhereItMayNotWait) {
  QWidget canvas;
  canvas.setObjectName("page");
  EXPECT_EQ(failureOf([] { WaitGuard::WaitBegins("the editor's open", "a.jpg", true); }), "");
  EXPECT_EQ(failureOf([] { WaitGuard::WaitBegins("a thumbnail", "a.jpg", false); }),
            "The GUI thread waited for a thumbnail of a.jpg.");
  QPaintEvent paint(QRect(0, 0, 10, 10));
  const WaitGuard::PaintScope painting(&canvas, &paint);
  EXPECT_EQ(failureOf([] { WaitGuard::WaitBegins("the editor's open", "a.jpg", true); }),
            "A paint of QWidget \"page\" waited for the editor's open of a.jpg.");
}

TEST_F(Guard, OffNothingFails) {
  WaitGuard::SetOnForTesting(false);
  QWidget canvas;
  QPaintEvent paint(QRect(0, 0, 10, 10));
  const WaitGuard::PaintScope outer(&canvas, &paint);
  EXPECT_EQ(failureOf([&] {
              const WaitGuard::PaintScope again(&canvas, &paint);
              WaitGuard::WaitBegins("a thumbnail", "a.jpg", false);
            }),
            "");
}

// What the guard says of a loop that waits inside another loop nested in
// the thread's own (as a handler's loop inside a command's dialog would),
// with what the step set up for it.
std::string failureOfANestedLoop(const std::function<void()>& inside) {
  std::string said = "not reached";
  QEventLoop outer;
  QTimer::singleShot(0, &outer, [&] {
    QEventLoop inner;
    QTimer::singleShot(0, &inner, [&] {
      try {
        inside();
        said.clear();
      } catch (const Failed& f) {
        said = f.what();
      }
      inner.quit();
    });
    inner.exec();
    outer.quit();
  });
  outer.exec();
  return said;
}

TEST_F(Guard, ANestedLoopThatWaitsFailsUnlessItIsACallThatMayWait) {
  QWidget button;
  button.setObjectName("button");
  const QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  EXPECT_EQ(failureOfANestedLoop([&] {
              const WaitGuard::PaintScope delivering(&button, &key);
              WaitGuard::LoopWaits();
            }),
            "A loop nested in the GUI thread's waited in a KeyPress event of QWidget \"button\", "
            "outside a modal dialog, a pop-up menu, a drag and the editor's open.");
  EXPECT_EQ(failureOfANestedLoop([] {
              const WaitGuard::NestedLoop drag("a drag");
              WaitGuard::LoopWaits();
            }),
            "");
  EXPECT_EQ(failureOfANestedLoop([] {
              QDialog dialog;
              dialog.setWindowModality(Qt::ApplicationModal);
              dialog.show();
              WaitGuard::LoopWaits();
            }),
            "");
  EXPECT_EQ(failureOf([] { WaitGuard::LoopWaits(); }), "") << "the thread's own loop";
}

} // namespace
