#pragma once

// Registers the makers of the generator modules (segment, strings, halftone,
// confetti, mosaic, bunch of prints) with the effect catalogue.
void RegisterArtisticGeneratorEffects();
