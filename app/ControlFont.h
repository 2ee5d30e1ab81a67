// The font the framework's Graphics gives a font name ("System",
// "SmallSystem", a family), size in points and weight: the font of the Qt
// controls of the shell's windows.
#pragma once

#include <QFont>
#include <string>

#include "platform/framework/Graphics.h"
#include "platform/framework/Picture.h"

inline QFont ControlFont(const std::string& name, double size, bool bold = false) {
  Picture probe(1, 1);
  Graphics& g = probe.graphics();
  g.TextFont = name;
  g.TextSize = size;
  g.Bold = bold;
  return g.font();
}
