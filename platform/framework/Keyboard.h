// The framework's Keyboard: the modifier keys held now, and the one table that
// turns a key event into the text the framework's KeyDown handlers receive.
// Command is Ctrl, Option is Alt, Control is Meta.
#pragma once

#include <QKeyEvent>
#include <optional>
#include <string>

namespace Keyboard {

// The typed character, or the framework's code for a key without one:
// Chr(28) left, 29 right, 30 up, 31 down, 13 Return, 3 Enter, 9 Tab, 27 Escape,
// 8 Backspace, 127 forward delete, 1 Home, 4 End, 11 Page Up, 12 Page Down.
// Empty for a key that gives neither (a modifier alone).
std::string KeyText(const QKeyEvent& event);

bool AsyncShiftKey();
bool AsyncCommandKey();
bool AsyncOptionKey();
bool AsyncControlKey();

// While a key event is handled the keys read as the event carried them.
class EventModifiers {
public:
  explicit EventModifiers(Qt::KeyboardModifiers held);
  ~EventModifiers();
  EventModifiers(const EventModifiers&) = delete;
  EventModifiers& operator=(const EventModifiers&) = delete;

private:
  std::optional<Qt::KeyboardModifiers> saved_;
};

// Answers these modifiers instead of the keyboard (tests); nullopt restores it.
void SetModifiersForTesting(std::optional<Qt::KeyboardModifiers> held);

} // namespace Keyboard
