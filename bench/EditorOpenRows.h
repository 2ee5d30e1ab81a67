// Opening a 24 MP JPEG in the editor, from the call that opens the file to
// the end of the first paint of the editor's pane with it: the main window
// at 1440 x 900, the photo (6000 x 4000, quality 90) decoded by the image
// reader's helper process, its pixels mapped from the helper's memory,
// against the same open decoded in the program's own process. The two roads
// take turns, the first one changing from round to round, after two warm-up
// rounds each, a second apart; a fresh helper waits for each open, as the
// program keeps one. For the record: the first open of a program, whose
// helper is started by it, and the read of the file to its picture alone.
// Part of the editor's benchmark program (EditorBenchmark.cpp).
#pragma once

#include <string>

class MainWindow;

namespace EditorOpenRows {

// Prints the rows; 1 when an open did not paint.
int Run(MainWindow& w, const std::string& photo);

} // namespace EditorOpenRows
