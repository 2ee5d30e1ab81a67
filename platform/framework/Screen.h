// The framework's screens: screen 0 is the main (primary) screen; each gives
// its whole area and its usable area (panels and docks left out) in global
// pixels, origin at the top left of the main screen. Tests replace the list.
#pragma once

#include <vector>

struct Screen {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int AvailableLeft = 0;
  int AvailableTop = 0;
  int AvailableWidth = 0;
  int AvailableHeight = 0;
};

// The number of screens; at least 1 while a display is open.
int ScreenCount();
// Screen index; an index outside 0..ScreenCount-1 raises OutOfBoundsException.
Screen ScreenAt(int index);
// Every screen, main screen first.
std::vector<Screen> Screens();

// Replaces the display's screens (tests); an empty list restores them.
void SetScreensForTesting(std::vector<Screen> screens);
