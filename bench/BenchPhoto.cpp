/*
 * Turns installed photographs into benchmark input. Path picks the file, made decodes, crops and
 * scales it, Pixels keeps the result for the rest of the run, and Make copies from there into a
 * new picture. A photograph that cannot be read ends the process.
 */
#include "bench/BenchPhoto.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <opencv2/imgproc.hpp>
#include <tuple>

#include "platform/imageio/ImageReader.h"

namespace BenchPhoto {
namespace {

const char* const kFolder = "/usr/share/backgrounds/mate/nature/";
const char* const kFiles[kCount] = {"LadyBird.jpg",     "Dune.jpg",        "Garden.jpg",
                                    "TwoWings.jpg",     "Aqua.jpg",        "Blinds.jpg",
                                    "RainDrops.jpg",    "Storm.jpg",       "Wood.jpg",
                                    "YellowFlower.jpg", "FreshFlower.jpg", "GreenMeadow.jpg"};

std::vector<uint8_t> made(int width, int height, int which) {
  const std::string path = Path(which);
  auto reader = ImageReader::Open(EncodedSource::FromFile(path));
  const PixelBuffer px = reader ? reader->decode(0) : PixelBuffer();
  if (px.isNull() || px.layout() != PixelBuffer::Layout::BGRX8) {
    std::fprintf(stderr, "%s cannot be read: run scripts/install-deps bench\n", path.c_str());
    std::exit(1);
  }
  // whole and part only point into px, so px has to live until the resize is done.
  const cv::Mat whole(px.height(), px.width(), CV_8UC4, const_cast<uint8_t*>(px.row(0)),
                      static_cast<size_t>(px.bytesPerRow()));
  // The largest part of the middle with the aspect asked for.
  int cw = px.width(), ch = px.height();
  // Example: 6000 x 4000 from a 1920 x 1200 file compares 7,680,000 with 7,200,000, so the width
  // is cut to 7,200,000 / 4000 = 1800 and the height stays 1200.
  if (static_cast<int64_t>(cw) * height > static_cast<int64_t>(ch) * width)
    cw = static_cast<int>(static_cast<int64_t>(ch) * width / height);
  else
    ch = static_cast<int>(static_cast<int64_t>(cw) * height / width);
  const cv::Mat part = whole(cv::Rect((px.width() - cw) / 2, (px.height() - ch) / 2, cw, ch));
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
  cv::Mat scaled(height, width, CV_8UC4, out.data());
  // scaled already has the size and type of the result, so resize writes straight into out.
  cv::resize(part, scaled, scaled.size(), 0, 0, width > cw ? cv::INTER_CUBIC : cv::INTER_AREA);
  for (size_t i = 3; i < out.size(); i += 4)
    out[i] = 255;
  return out;
}

} // namespace

std::string Path(int which) {
  // Numbers outside the range wrap around: 13 gives 1 and -1 gives 11.
  return std::string(kFolder) + kFiles[((which % kCount) + kCount) % kCount];
}

const std::vector<uint8_t>& Pixels(int width, int height, int which) {
  static std::mutex mutex;
  static std::map<std::tuple<int, int, int>, std::vector<uint8_t>> cache;
  std::lock_guard lock(mutex);
  auto key = std::make_tuple(width, height, which);
  auto it = cache.find(key);
  if (it == cache.end())
    it = cache.emplace(key, made(width, height, which)).first;
  // Entries are never erased and a map does not move them, so the reference stays valid after the
  // lock is released.
  return it->second;
}

PictureRef Make(int width, int height, int which) {
  const std::vector<uint8_t>& px = Pixels(width, height, which);
  PictureRef p = Picture::Create(width, height);
  for (int y = 0; y < height; ++y)
    std::memcpy(p->scanLine(y), &px[static_cast<size_t>(y) * width * 4],
                static_cast<size_t>(width) * 4);
  return p;
}

} // namespace BenchPhoto
