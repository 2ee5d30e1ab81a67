// Checkpoints for timing the program from outside (PD_CHECKPOINT_TIMES set):
// the main window's first paint, the first paint of each photo shown in the
// editor, the first paint of the sidebar with the iPhoto library's albums,
// the first paint of the layouts' pane each time it opens and of
// each new picture of Export's preview, the layouts' page once for each layout
// and count of images it holds drawn with all their pictures there, Export's
// close, for every thumbnail pass of a browser its start, the first paint of
// its icon view with a thumbnail in it and its end, each change of a browser's
// selection with the count selected, the end of start-up, the end of each hand-over from a later
// start, the words of every message box as it shows, each show (with its
// title) and close of Quick Look and of an information panel, each picture a
// window asked for as its read begins, and the resident peak of the helper
// that read a picture, and each answer as it reaches the window that asked
// (with a picture or none). They print with the error reporter's other
// checkpoints.
#pragma once

class HelperDecoder;

namespace SecondLaunch {
class Server;
}

namespace TimingCheckpoints {

// Watches the application's paints and the hand-overs the server takes when
// the variable is set; else nothing.
void Install(SecondLaunch::Server& server);
// "Start-up finished", once the window system has carried out what start-up
// asked of it (showing and activating the main window): what a script does
// to the window after this line is not undone by the start. Nothing when the
// variable is unset.
void StartUpFinished();
// "Picture read by a helper: <n> kB at its peak, <path>" after each picture a
// helper of the decoder read, "Picture asked of a helper: <path>" as the read
// of a picture a window asked for begins, and "Picture arrived: <path>" (or
// "No picture arrived: <path>") as its answer reaches the window. Nothing
// when the variable is unset.
void WatchHelpers(HelperDecoder& decoder);

} // namespace TimingCheckpoints
