/*
 * Lays out a log-in window and shows how far its page load has come. Build creates the controls
 * and has to run before the three document handlers, which use the pointers it sets without a
 * test. It also gives locks each control's place and sides, for Resized to apply to a new size.
 * The page timer is set up but not started here; when it fires, look runs once.
 */
#include "sharing/LoginControls.h"

#include <QShortcut>

#include "platform/framework/Screen.h"
#include "platform/framework/Window.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 592;

} // namespace

void LoginControls::Build(Window& window, const std::string& title, std::function<void()> cancel,
                          std::function<void()> look) {
  window.Title(title);
  window.Resizeable = true;
  window.MinWidth(64);
  window.MinHeight(64);
  window.MaxWidth(32000);
  window.MaxHeight(32000);
  window.CloseButton(false);
  window.MinimizeButton(false);
  window.MaximizeButton(false);
  window.resize(kWidth, kHeight);

  // The window owns the controls (Qt parent).
  auto* content = window.centralWidget() ? window.centralWidget() : &window;
  HTMLViewer1 = new flushableHTMLViewer(content);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), content);
  ProgressWheel1 = new ProgressWheel(content);
  ProgressBar1 = new QProgressBar(content);
  struct Place {
    QWidget* control;
    int left, top, width, height, sides;
  };
  using L = ControlLocks;
  // The places are written for a 1024 by 592 window: Cancel ends at 924 + 80 = 1004, 20 short of
  // the right edge. Change sizes and places together.
  const Place places[] = {
      {HTMLViewer1, 0, 0, 1024, 540, L::Left | L::Top | L::Right | L::Bottom},
      {cancelButton, 924, 552, 80, 20, L::Right | L::Bottom},
      {ProgressWheel1, 20, 552, 16, 16, L::Bottom},
      {ProgressBar1, 48, 552, 200, 20, L::Bottom},
  };
  locks.Reset(kWidth, kHeight);
  for (const Place& p : places) {
    p.control->setGeometry(p.left, p.top, p.width, p.height);
    locks.Set(p.control, p.sides);
  }
  cancelButton->setAutoDefault(false);
  cancelButton->setDefault(false);
  ProgressWheel1->hide();
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->hide();
  QObject::connect(cancelButton, &QPushButton::clicked, &window, [cancel] { cancel(); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  QObject::connect(escape, &QShortcut::activated, &window, [cancel] { cancel(); });

  // Starting a waiting single-shot timer again restarts its 500 ms, so starts in quick succession
  // give one look, after the last.
  handleWebPageResponse.setSingleShot(true);
  handleWebPageResponse.setInterval(500);
  QObject::connect(&handleWebPageResponse, &QTimer::timeout, &window, [look] { look(); });

  const Screen main = ScreenAt(0);
  window.Left(main.AvailableLeft + (main.AvailableWidth - kWidth) / 2);
  window.Top(main.AvailableTop + (main.AvailableHeight - kHeight) / 2);
}

void LoginControls::documentBegin() {
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  ProgressWheel1->show();
}

void LoginControls::documentProgressChanged(int percent) {
  // Progress without a documentBegin before it still brings up both controls. They are shown and
  // hidden together, so testing the wheel is enough.
  if (ProgressWheel1->isHidden()) {
    ProgressWheel1->show();
    ProgressBar1->show();
  }
  ProgressBar1->setValue(percent);
}

void LoginControls::documentComplete() {
  ProgressWheel1->hide();
  ProgressBar1->hide();
}
