// ImageMagick in-process through Magick++, the peer of the plug-in operations
// and the effect modules: one input picture, a fresh copy of it for each
// run, and the named operations. Its resource ceilings are lifted (the
// policy in bench/magick-policy.xml, then the limits themselves), so that
// its pixel caches stay in memory. It works in 16 bits a channel (Q16).
// Magick++ stays in its own translation unit.
#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace MagickPeers {

// Loads the library once: threads 0 keeps one per core.
void Start(int threads);
// The input: width x height pixels of 4 bytes, blue, green, red, pad.
void Load(const uint8_t* bgra, int width, int height);
// A fresh copy of the input for the next Run, its pixels its own.
void Copy();
// Changes the copy by the named operation; false for an unknown name.
bool Run(const std::string& operation);
// Times the named operation, each run on a fresh copy made outside the clock
// (ours are made from the same untouched source); one untimed run first.
void Time(benchmark::State& state, const std::string& operation);

} // namespace MagickPeers
