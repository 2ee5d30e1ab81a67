// Puts the makers of the "Finishing Touches" modules into the effect
// catalogue; called once at program start (and by tests).
#pragma once

void RegisterFinishingEffects();
