#include "platform/framework/WaitGuard.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QObject>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

thread_local int paints = 0;
thread_local std::vector<QObject*> painting;
// The innermost event under way, for the message of a loop that fails.
thread_local const QObject* delivering = nullptr;
thread_local int deliveringType = 0;
// The innermost loop that may wait, while one runs.
thread_local const char* mayWait = nullptr;
void (*failure)(const std::string&) = nullptr;
// -1 until the environment is read.
std::atomic<int> guarded{-1};

std::string nameOf(const QObject* o) {
  std::string name = o->metaObject()->className();
  if (!o->objectName().isEmpty())
    name += " \"" + o->objectName().toStdString() + "\"";
  return name;
}

} // namespace

namespace WaitGuard {

bool On() {
  if (guarded < 0) {
    const char* v = std::getenv("PD_GUARD_GUI_WAITS");
    guarded = v && *v && std::string(v) != "0" ? 1 : 0;
  }
  return guarded == 1;
}

void SetOnForTesting(bool on) {
  guarded = on ? 1 : 0;
}

PaintScope::PaintScope(QObject* receiver, const QEvent* event)
    : outerReceiver_(delivering), outerType_(deliveringType) {
  delivering = receiver;
  deliveringType = event ? int(event->type()) : 0;
  if (!receiver || !event || event->type() != QEvent::Paint)
    return;
  if (On())
    for (const QObject* o : painting)
      if (o == receiver)
        Fail("A paint was delivered to " + nameOf(receiver) + " while it painted.");
  painting_ = receiver;
  painting.push_back(receiver);
  ++paints;
}

PaintScope::~PaintScope() {
  delivering = outerReceiver_;
  deliveringType = outerType_;
  if (!painting_)
    return;
  --paints;
  painting.pop_back();
}

int PaintDepth() {
  return paints;
}

void WaitBegins(const std::string& road, const std::string& what, bool mayWaitHere) {
  if (!On())
    return;
  if (paints > 0)
    Fail("A paint of " + nameOf(painting.back()) + " waited for " + road + " of " + what + ".");
  if (!mayWaitHere)
    Fail("The GUI thread waited for " + road + " of " + what + ".");
}

NestedLoop::NestedLoop(const char* what) : outer_(mayWait) {
  mayWait = what;
}

NestedLoop::~NestedLoop() {
  mayWait = outer_;
}

void WatchNestedLoops() {
  if (!On())
    return;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                     [] { LoopWaits(); });
}

void LoopWaits() {
  if (!On() || QThread::currentThread()->loopLevel() <= 1 || mayWait ||
      QApplication::activeModalWidget() || QApplication::activePopupWidget())
    return;
  std::string in = "outside any event";
  if (delivering) {
    const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(deliveringType);
    in = std::string("in a ") + (type ? type : std::to_string(deliveringType).c_str()) +
         " event of " + nameOf(delivering);
  }
  Fail("A loop nested in the GUI thread's waited " + in +
       ", outside a modal dialog, a pop-up menu, a drag and the editor's open.");
}

void Fail(const std::string& message) {
  if (failure)
    failure(message);
  std::fprintf(stderr, "Wait guard: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

void SetFailureForTesting(void (*fail)(const std::string& message)) {
  failure = fail;
}

} // namespace WaitGuard
