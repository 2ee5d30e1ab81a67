// Recording stand-ins for the document, the preview canvas, the effect panel
// and effect modules, for the engine's tests.
#pragma once

#include <string>
#include <vector>

#include "engine/IDocument.h"
#include "engine/IEffectPanel.h"
#include "engine/IPreviewCanvas.h"
#include "engine/SharedZevevadOzevaru.h"
#include "engine/effectModule.h"

// A document over a plain original; previews are the original fitted to the size asked.
class FakeDocument : public IDocument {
public:
  explicit FakeDocument(int w = 300, int h = 200) : original(Picture::Create(w, h)) {
    original->image().fill(makePixel(100, 100, 100));
  }
  void GeneratePreviews(int32_t w, int32_t h) override {
    ++generated;
    if (failPreviews)
      return;
    PreviewBefore = SharedZevevadOzevaru::Scale(original, w, h, SharedZevevadOzevaru::kScaleFit);
    PreviewBase = PreviewBefore->Clone();
    PreviewAfter = PreviewBase->Clone();
  }
  void ResetPreviews() override { PreviewBefore = PreviewBase = PreviewAfter = nullptr; }
  bool isValid() const override { return valid; }
  int32_t Width() const override { return original->Width(); }
  int32_t Height() const override { return original->Height(); }

  PictureRef original;
  bool valid = true;
  bool failPreviews = false;
  int generated = 0;
};

class FakeCanvas : public IPreviewCanvas {
public:
  FakeCanvas(int w = 220, int h = 170) : w(w), h(h) {}
  int32_t Width() const override { return w; }
  int32_t Height() const override { return h; }
  void Update(bool quick) override { updates.push_back(quick); }
  void SetMouseCursor(const MouseCursorRef& cursor) override { cursors.push_back(cursor); }
  void SetFocus() override { ++focused; }
  int w, h;
  std::vector<bool> updates;
  std::vector<MouseCursorRef> cursors;
  int focused = 0;
};

class FakePanel : public IEffectPanel {
public:
  void Repaint() override { ++repaints; }
  void _AboutToChange(effectModule& m) override { undoPoints.push_back(m.ID); }
  int repaints = 0;
  std::vector<std::string> undoPoints;
};

// A module that records its events and, when it runs, adds `add` to every
// channel (so a test can see which modules ran on a picture).
class RecordingModule : public effectModule {
public:
  RecordingModule(std::string id = "REC", std::string name = "Recording", int add = 1)
      : add(add), id_(std::move(id)), name_(std::move(name)) {}
  int add;
  std::vector<std::string>* log = nullptr;
  std::vector<double> scales;
  int applied = 0;
  bool throwOnApply = false;
  DictionaryRef saved;
  int enabledChanged = 0;
  int gotFocus = 0, lostFocus = 0, cacheResets = 0;
  // Marks the shown preview: its top left pixel turns white.
  bool marksPreview = false;

protected:
  void PostProcess(PictureRef& picture, double) override {
    if (marksPreview && picture)
      picture->scanLine(0)[0] = makePixel(255, 255, 255);
  }
  std::string getID() override { return id_; }
  std::string getName() override { return name_; }
  void ApplyEffect(PictureRef picture, double scale, ProcessorContainer& c) override {
    if (throwOnApply)
      throw std::runtime_error("module failed");
    ++applied;
    scales.push_back(scale);
    if (log)
      log->push_back(id_);
    Picture& p = *picture;
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x) {
        Pixel32 v = p.scanLine(y)[x];
        p.scanLine(y)[x] =
            makePixel(clamp255(red(v) + add), clamp255(green(v) + add), clamp255(blue(v) + add));
      }
    c.picture = picture;
  }
  void settingsSave(DictionaryRef& d) override { d->Value("add", add); }
  void settingsLoad(const DictionaryRef& d) override {
    saved = d;
    add = d->Lookup("add", add).IntegerValue();
  }
  void EnabledChanged() override { ++enabledChanged; }
  void GotFocus() override { ++gotFocus; }
  void LostFocus() override { ++lostFocus; }
  void CacheReset() override { ++cacheResets; }

private:
  std::string id_, name_;
};

inline int redAt(const PictureRef& p, int x = 0, int y = 0) {
  return red(p->constScanLine(y)[x]);
}
