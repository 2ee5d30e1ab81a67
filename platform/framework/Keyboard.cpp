/*
 * Turns key events into the framework's key text and answers which modifiers are down. The four
 * Async functions all ask held, which looks first at the event being handled, then at a test's
 * setting, then at the real keyboard. EventModifiers sets the first of these for its own lifetime.
 */
#include "platform/framework/Keyboard.h"

#include <QGuiApplication>
#include <algorithm>
#include <iterator>

namespace Keyboard {

namespace {

struct KeyCode {
  int key;
  char code;
};

constexpr KeyCode kCodes[] = {
    {Qt::Key_Left, 28},   {Qt::Key_Right, 29},    {Qt::Key_Up, 30},       {Qt::Key_Down, 31},
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 3},     {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},
    {Qt::Key_Escape, 27}, {Qt::Key_Backspace, 8}, {Qt::Key_Delete, 127},  {Qt::Key_Home, 1},
    {Qt::Key_End, 4},     {Qt::Key_PageUp, 11},   {Qt::Key_PageDown, 12},
};

std::optional<Qt::KeyboardModifiers>& testModifiers() {
  static std::optional<Qt::KeyboardModifiers> held;
  return held;
}

std::optional<Qt::KeyboardModifiers>& eventModifiers() {
  static std::optional<Qt::KeyboardModifiers> held;
  return held;
}

Qt::KeyboardModifiers held() {
  if (eventModifiers())
    return *eventModifiers();
  if (testModifiers())
    return *testModifiers();
  return QGuiApplication::queryKeyboardModifiers();
}

} // namespace

std::string KeyText(const QKeyEvent& event) {
  // The table wins over the event's own text, so Backtab reads as 9 like Tab.
  const auto* c = std::find_if(std::begin(kCodes), std::end(kCodes),
                               [&](const KeyCode& k) { return k.key == event.key(); });
  if (c != std::end(kCodes))
    return std::string(1, c->code);
  return event.text().toStdString();
}

bool AsyncShiftKey() {
  return held().testFlag(Qt::ShiftModifier);
}

bool AsyncCommandKey() {
  return held().testFlag(Qt::ControlModifier);
}

bool AsyncOptionKey() {
  return held().testFlag(Qt::AltModifier);
}

bool AsyncControlKey() {
  return held().testFlag(Qt::MetaModifier);
}

// The earlier value is kept and put back, so handling nested within another event ends with the
// outer event's modifiers; the objects must therefore end in reverse order.
EventModifiers::EventModifiers(Qt::KeyboardModifiers h) : saved_(eventModifiers()) {
  eventModifiers() = h;
}

EventModifiers::~EventModifiers() {
  eventModifiers() = saved_;
}

void SetModifiersForTesting(std::optional<Qt::KeyboardModifiers> h) {
  testModifiers() = h;
}

} // namespace Keyboard
