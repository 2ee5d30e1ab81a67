// What the program asks the X window manager beyond Qt's own requests: to
// bring a window to the desktop the user is on, and to end a move or resize
// the manager was asked for that no held button drives. Each does nothing on
// other platforms or without a manager that knows the request. GUI thread only.
#pragma once

class QWidget;

namespace WindowManager {

// Moves the top-level window onto the current desktop when the manager keeps
// it on another one (a window on every desktop stays as it is).
void BringToCurrentDesktop(QWidget& window);
// Cancels the move or resize a press asked of the manager, for a press whose
// release came to the window before the manager took the pointer.
void CancelMoveResize(QWidget& window);

} // namespace WindowManager
