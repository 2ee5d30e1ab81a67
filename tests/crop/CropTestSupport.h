// Stand-ins for the crop tests: a picture whose pixels tell where they came from, a
// processor that records the renders it is asked for, and an editor host
// that ends a pass as the editor's crop command does.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>
#include <vector>

#include "crop/CropModule.h"
#include "crop/ICropHost.h"
#include "document/PlumoraDocument.h"
#include "engine/plumoraProcessorLite.h"
#include "tests/document/DocumentTestSupport.h"

// Each pixel tells where it came from: red x, green y, blue 77.
inline PictureRef LocatedPicture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] = qRgb(x & 255, y & 255, 77);
  }
  return Picture::FromQImage(img);
}

inline std::shared_ptr<MemoryDocument> DocumentOf(int w, int h) {
  return std::make_shared<MemoryDocument>(Picture::Create(w, h));
}

class RecordingProcessor : public plumoraProcessorLite {
public:
  void UpdatePreview(bool full) override { renders.push_back(full); }
  std::vector<bool> renders;
};

class FakeCropHost : public ICropHost {
public:
  explicit FakeCropHost(plumoraProcessorLite& p) : processor(p) { ICropHost::Install(this); }
  ~FakeCropHost() override { ICropHost::Install(nullptr); }

  // Leaves cropping as the editor's command does: the earlier module is
  // selected again and the picture rendered anew.
  void CropMethod() override {
    ++cropMethods;
    if (auto m = std::dynamic_pointer_cast<CropModule>(processor.SelectedEffect())) {
      processor.SelectedEffect(m->lem);
      processor.UpdatePreview(true);
    }
  }
  void SetDirty(bool dirty) override { dirtied.push_back(dirty); }
  QWidget* MyDisplay() override { return display; }

  plumoraProcessorLite& processor;
  QWidget* display = nullptr;
  int cropMethods = 0;
  std::vector<bool> dirtied;
};

// Begins a pass as the editor's crop command does; nil when it cannot begin.
inline CropModuleRef BeginCrop(plumoraProcessorLite& processor) {
  if (!CropModule::CanCrop(processor))
    return nullptr;
  CropModuleRef m = effectModule::Make<CropModule>();
  m->lem = processor.SelectedEffect();
  if (!m->Prepare(processor))
    return nullptr;
  processor.SelectedEffect(m);
  return m;
}

// The crop module's protected steps, for the tests.
class OpenCropModule : public CropModule {
public:
  using CropModule::ConstrainCrop;
  void Picture(int32_t w, int32_t h) {
    picWidth = w;
    picHeight = h;
  }
  bool Press(float x, float y) {
    bool live = false;
    return MouseActionDown(x, y, live);
  }
  void Drag(float x, float y) { MouseActionDrag(x, y); }
  void Release(float x, float y) { MouseActionUp(x, y); }
  void Hover(float x, float y) {
    bool repaint = false;
    MouseMove(x, y, repaint);
  }
  void Overlay(PictureRef& p) { PostProcess(p, 1); }
};
