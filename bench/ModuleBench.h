// What the effect-module benchmarks share: a photograph at full size
// (6000 x 4000) and preview size (1024 x 683), the modules of a fresh stack,
// and the registration of each module's runs at both sizes with its rows:
// full size over preview size, and ours over ImageMagick where it has a peer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/effectModule.h"

class plumoraProcessorLite;

namespace ModuleBench {

struct Case {
  // The benchmark's name; the module is found by its Name or its ID (the
  // background stack's modules too, after the foreground's).
  std::string label;
  std::string moduleName;
  // ImageMagick's operation of the same effect (MagickPeers::Run), or empty.
  std::string peer;
  // Changes the reset settings; empty keeps them.
  std::function<void(effectModule&)> settings;
  // Renders a small picture before each run, so that every run is the first at
  // its size and builds what the module keeps for a size.
  bool newSizeEachRun = false;
};

// Registers every case of a folder whose makers registerEffects puts in the catalogue.
void Register(void (*registerEffects)(), const std::vector<Case>& cases);

// The photo at full and at preview size, and the processor whose fresh
// foreground stack the cases run (made at first use, after registerEffects).
const PictureRef& Full();
const PictureRef& Preview();
plumoraProcessorLite& Processor();

} // namespace ModuleBench
