// Puts the maker of the "Borders" module into the effect catalogue; called
// once at program start (and by tests).
#pragma once

void RegisterBorderEffects();
