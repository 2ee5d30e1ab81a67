// The tests' guard: a paint delivered to a widget that is painting, and a
// wait for a picture inside a paint or where the GUI thread may not wait,
// fail it with the widget and the road named; what may be, passes.
#include "platform/framework/WaitGuard.h"

#include <QPaintEvent>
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

} // namespace
