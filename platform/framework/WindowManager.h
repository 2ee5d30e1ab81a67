// What the program asks the X window manager beyond Qt's own requests: to
// bring a window to the desktop the user is on, to end a move or resize the
// manager was asked for that no held button drives, and to give a floating
// window no minimise or zoom box. Each does nothing on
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
// Asks for a floating window without minimise and zoom boxes. Many managers
// (openbox among them) leave those boxes on a utility window whatever its
// Motif hints say, and take them off a toolbar window; the utility type stays
// as the next choice. Called before each mapping: Qt writes the types only
// when it makes the native window.
void AskForToolbarType(QWidget& window);

} // namespace WindowManager
