/*
 * Makes the pictures, image sets and files that the layout tests feed in, and the page they draw
 * on. RecordedPage keeps the pixels and the list of drawing calls side by side, so a test can
 * check either.
 */
#include "LayoutTestSupport.h"

#include "../imagefiles/ImageFiles.h"

// g refers into picture, so picture must be declared before it in the struct.
RecordedPage::RecordedPage(int width, int height)
    : picture(Picture::Create(width, height, 24)), g(picture->graphics()) {
  picture->image().fill(0xFFFFFFFFu);
  // The recorder points at this object, so a page must not be copied or moved.
  g.recorder = [this](const GraphicsCall& c) { calls.push_back(c); };
}

std::vector<GraphicsCall> Named(const std::vector<GraphicsCall>& calls, const std::string& call) {
  std::vector<GraphicsCall> out;
  for (const GraphicsCall& c : calls)
    if (c.call == call)
      out.push_back(c);
  return out;
}

std::vector<GraphicsCall> RecordedPage::named(const std::string& call) const {
  return Named(calls, call);
}

uint32_t RecordedPage::at(int x, int y) {
  // Ends the painting first, so that the pixels read are complete.
  g.end();
  return picture->constScanLine(y)[x] & 0xFFFFFFu;
}

FolderItemRef RecordingHost::ResourcesFolder() {
  return resources.empty() ? SourceResources() : FolderItem::FromPath(resources);
}

PictureRef Flat(int width, int height, uint32_t rgb) {
  auto p = Picture::Create(width, height, 32);
  p->image().fill(0xFF000000u | rgb);
  return p;
}

PictureRef Halves(int width, int height, bool across, uint32_t first, uint32_t second) {
  auto p = Picture::Create(width, height, 32);
  // Halves are whole numbers: at a width of 5 the first colour gets 2 columns and the second 3.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p->scanLine(y)[x] =
          0xFF000000u | ((across ? x < width / 2 : y < height / 2) ? first : second);
  return p;
}

CombinerItemRefRef FlatRef(int width, int height, uint32_t rgb) {
  return CombinerItemRef::createWithPicture(Flat(width, height, rgb));
}

Dictionary ItemsOf(const std::vector<std::pair<int, CombinerItemRefRef>>& entries) {
  Dictionary d;
  for (const auto& [key, ref] : entries)
    d.Value(Variant(key), Variant(ref));
  return d;
}

FolderItemRef JpegFile(const std::string& name, const QImage& image, int orientation) {
  const std::string path = ImageFiles::TempPath(name);
  // A failed write gives null, so callers can check the result.
  if (!ImageFiles::Write(path, "public.jpeg", {image}, orientation))
    return nullptr;
  return FolderItem::FromPath(path);
}

FolderItemRef SourceResources() {
  return FolderItem::FromPath(PD_SOURCE_RESOURCES);
}
