// Puts the makers of the "Color Adjustments" modules into the effect
// catalogue; called once at program start (and by tests).
#pragma once

void RegisterColorEffects();
