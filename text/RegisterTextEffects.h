// Puts the maker of the "Captions & Text" module into the effect catalogue;
// called once at program start (and by tests).
#pragma once

void RegisterTextEffects();
