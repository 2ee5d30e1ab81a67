// What the layout tests share: a drawing context that records its calls, a
// host that records the drop shadows it is asked for, and images to place.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "layouts/CombinerItemRef.h"
#include "layouts/ILayoutHost.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Object2D.h"

// The calls of one name.
std::vector<GraphicsCall> Named(const std::vector<GraphicsCall>& calls, const std::string& call);

// A white picture of a size and its context, every drawing call kept.
struct RecordedPage {
  RecordedPage(int width, int height);
  PictureRef picture;
  Graphics& g;
  std::vector<GraphicsCall> calls;

  std::vector<GraphicsCall> named(const std::string& call) const;
  // The shapes drawn with DrawObject, in order, of a kind.
  template <typename Shape>
  std::vector<std::pair<GraphicsCall, std::shared_ptr<Shape>>> shapes() const {
    std::vector<std::pair<GraphicsCall, std::shared_ptr<Shape>>> out;
    for (const GraphicsCall& c : calls)
      if (auto s = std::dynamic_pointer_cast<Shape>(c.shape))
        out.emplace_back(c, s);
    return out;
  }
  // 0xRRGGBB at a pixel.
  uint32_t at(int x, int y);
};

// Records the drop shadows asked for and gives fixed theme colours.
class RecordingHost : public ILayoutHost {
public:
  struct Shadow {
    float x, y, w, h, dx, dy, blur, unused;
  };
  std::vector<Shadow> shadows;
  std::string resources;

  std::string usersFullName() override { return "Ada Tester"; }
  std::string usersContactLink() override { return "ada@example.org"; }
  std::string CreatedWithString() override { return "Plumora Duvida/1.0(1)"; }
  FolderItemRef ResourcesFolder() override;
  void DrawDropShadow(Graphics*, float x, float y, float w, float h, float dx, float dy, float blur,
                      float unused) override {
    shadows.push_back({x, y, w, h, dx, dy, blur, unused});
  }
  Color Focus() override { return Color(10, 20, 200); }
  Color iAppsHighLightColor() override { return Color(200, 30, 30); }
  Color IconLabelBackgroundSelected() override { return Color(90, 90, 90); }
  Color TextActive() override { return Color(20, 20, 20); }
};

// Sets a recording host for the life of a test.
struct HostScope {
  HostScope() : host(std::make_shared<RecordingHost>()) { ILayoutHost::Set(host); }
  ~HostScope() { ILayoutHost::Set(nullptr); }
  std::shared_ptr<RecordingHost> host;
};

// A layout object of a kind with its box in page fractions.
template <typename T> std::shared_ptr<T> Box(float left, float top, float width, float height) {
  auto o = std::make_shared<T>();
  o->Left = left;
  o->Top = top;
  o->Width = width;
  o->Height = height;
  return o;
}

// A picture of one colour.
PictureRef Flat(int width, int height, uint32_t rgb);
// A picture of two colours: first on the left (or top) half, second on the other.
PictureRef Halves(int width, int height, bool across, uint32_t first, uint32_t second);
// A reference made from a picture of one colour.
CombinerItemRefRef FlatRef(int width, int height, uint32_t rgb);
// An image set of references under the given keys.
Dictionary ItemsOf(const std::vector<std::pair<int, CombinerItemRefRef>>& entries);
// A JPEG file of the picture in the test's folder, with an EXIF orientation above 0.
FolderItemRef JpegFile(const std::string& name, const QImage& image, int orientation = 0);
// The repository's resources folder.
FolderItemRef SourceResources();
