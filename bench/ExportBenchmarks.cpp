// Exporting a 6000x4000 JPEG photo with exposure and sharpen on, at full
// size, as a JPEG of quality 0.9: our export (pd_export_tool) against
// darktable-cli applying exposure +0.5 EV and sharpen from an XMP sidecar to
// the same file, each a whole process, timed alike and measured for its peak
// resident memory.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFiles.h"
#include "bench/BenchPhoto.h"
#include "bench/BenchReport.h"
#include "platform/imageio/ImagePropertyKeys.h"
#include "platform/imageio/ImageWriter.h"
#include "platform/imageio/PixelBuffer.h"

namespace {

constexpr int kW = 6000, kH = 4000;
constexpr int kRuns = 3;

std::string folder() {
  static const std::string dir = BenchFiles::WorkFolder("bench-export");
  return dir;
}

const std::string& inputJpeg() {
  static const std::string path = [] {
    const std::string p = folder() + "/photo-6000x4000.jpg";
    const std::vector<uint8_t>& px = BenchPhoto::Pixels(kW, kH);
    PropertyValue props = PropertyValue::MakeDict();
    props.set(ImagePropertyKeys::LossyCompressionQuality, PropertyValue::Float32(0.9f));
    auto w = ImageWriter::Create("public.jpeg", 1);
    w->addImage(PixelBuffer::Wrap(kW, kH, PixelBuffer::Layout::BGRX8, kW * 4, px.data(), nullptr),
                props);
    if (!w->finalizeToFile(p))
      std::abort();
    return p;
  }();
  return path;
}

// darktable's history: exposure (version 6: manual, black 0, +0.5 EV) and
// sharpen (version 1: radius 2, amount 0.5, threshold 0.5), parameters as
// their little-endian structs in hex.
const std::string& sidecar() {
  static const std::string path = [] {
    const std::string p = folder() + "/photo.xmp";
    std::ofstream(p) << R"(<?xml version="1.0" encoding="UTF-8"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:darktable="http://darktable.sf.net/"
   darktable:xmp_version="5" darktable:history_end="2">
   <darktable:history>
    <rdf:Seq>
     <rdf:li darktable:num="0" darktable:operation="exposure" darktable:enabled="1"
      darktable:modversion="6" darktable:params="00000000000000000000003f00004842000080c000000000"
      darktable:multi_name="" darktable:multi_priority="0"/>
     <rdf:li darktable:num="1" darktable:operation="sharpen" darktable:enabled="1"
      darktable:modversion="1" darktable:params="000000400000003f0000003f"
      darktable:multi_name="" darktable:multi_priority="0"/>
    </rdf:Seq>
   </darktable:history>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
)";
    return p;
  }();
  return path;
}

long gPeerPeak = 0;

std::vector<std::string> ours(const std::string& out) {
  return {BenchFiles::Beside("pd_export_tool"), inputJpeg(), out};
}

std::vector<std::string> darktable(const std::string& out) {
  std::remove(out.c_str());
  return {"/usr/bin/darktable-cli",
          inputJpeg(),
          sidecar(),
          out,
          "--core",
          "--configdir",
          folder() + "/darktable",
          "--conf",
          "plugins/imageio/format/jpeg/quality=90"};
}

void Side(benchmark::State& state, bool peer) {
  const std::string out = folder() + (peer ? "/darktable.jpg" : "/ours.jpg");
  long peak = 0;
  BenchReport::WarmThenTime(state, [&] {
    const long kb = BenchReport::RunProcess(peer ? darktable(out) : ours(out));
    if (kb < 0)
      state.SkipWithError("the export failed");
    peak = std::max(peak, kb);
  });
  state.counters["peak_mb"] = static_cast<double>(peak) / 1024.0;
  if (peer)
    gPeerPeak = peak;
  else if (gPeerPeak > 0)
    state.counters["memory_ratio"] = static_cast<double>(peak) / static_cast<double>(gPeerPeak);
}

void Peer(benchmark::State& state) {
  Side(state, true);
}
void Ours(benchmark::State& state) {
  Side(state, false);
}

const bool registered = [] {
  const std::string name = "export a 6000x4000 JPEG with exposure and sharpen as a JPEG of "
                           "quality 0.9 at full size";
  // The peer first: our memory row divides by its peak.
  BenchReport::Fixed(benchmark::RegisterBenchmark(("darktable/" + name).c_str(), Peer), kRuns);
  BenchReport::Fixed(benchmark::RegisterBenchmark(("ours/" + name).c_str(), Ours), kRuns);
  const std::string note =
      "whole processes from the file to the file; the effects are each side's own (our exposure "
      "curve and sharpen, darktable's +0.5 EV and sharpen in its scene pipeline)";
  BenchReport::AddPeerRow(name, "ours/" + name, "darktable/" + name, "darktable-cli", 0.5, note);
  BenchReport::AddValueRow("peak memory of: " + name, "ours/" + name, "memory_ratio",
                           "of darktable-cli's", 0.5, note);
  return true;
}();

} // namespace
