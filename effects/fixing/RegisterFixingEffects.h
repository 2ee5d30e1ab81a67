// Puts the makers of the "Fixing Tools" modules into the effect catalogue;
// called once at program start (and by tests).
#pragma once

void RegisterFixingEffects();
