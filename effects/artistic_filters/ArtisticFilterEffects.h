// The artistic filter effects as a group: one call makes the effect
// catalogue build them in place of their placeholders.
#pragma once

namespace ArtisticFilterEffects {

// Registers the maker of every module of the group with the catalogue.
void Register();

} // namespace ArtisticFilterEffects
