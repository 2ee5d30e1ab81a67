// The framework's screens: Screen(0) is the primary display; every rectangle
// is in global pixels. Tests replace the displays with a provider of their own.
#pragma once

#include <functional>
#include <vector>

class QWidget;

struct Screen {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  // The area windows may use (without panels and docks).
  int AvailableLeft = 0;
  int AvailableTop = 0;
  int AvailableWidth = 0;
  int AvailableHeight = 0;
};

int ScreenCount();
// Screen index (0-based); the primary screen for an index outside the screens,
// all zero when there is no screen at all.
Screen ScreenAt(int index);

// Answers the screens instead of the desktop (tests); an empty function restores it.
void SetScreenProviderForTesting(std::function<std::vector<Screen>()> provider);

// Moves window to the middle of the usable area of the screen that shows
// parent (the primary screen without one).
void CentreOnScreenOf(QWidget& window, const QWidget* parent);
