// What the effect engine needs of the effect panel that lists the current
// stack: the highlighted row, a redraw, and the undo point a module asks for.
#pragma once

#include <cstdint>

class effectModule;

class IEffectPanel {
public:
  virtual ~IEffectPanel() = default;
  // Row index of the highlighted module in the current stack, -1 for none.
  int32_t selectedEffect = -1;
  // Redraws the whole panel without erasing it first.
  virtual void Repaint() = 0;
  // The module is about to change its settings: record an undo point for it.
  virtual void _AboutToChange(effectModule& module) = 0;
};
