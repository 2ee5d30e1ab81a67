// The Export dialog under test: a fresh application shell, the effect
// catalogue, a page setup, answers for the save dialog, photo documents with
// a processor, and a layouts editor faked with a page that draws a photo.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "document/PlumoraDocument.h"
#include "engine/plumoraProcessorLite.h"
#include "export/IExportLayoutSource.h"
#include "export/SaveAsCopy.h"
#include "layouts/CombinerLayout.h"

// A page of a light ground with the photo in its upper part, drawn alike at any size.
class FakePageLayout : public CombinerLayout {
public:
  explicit FakePageLayout(PictureRef photo);
  CombinerLayoutRef Clone() const override { return CloneOf(*this); }
  PictureRef photo;
  // The options of the last drawing on the GUI thread, by this layout or a copy.
  struct Drawn {
    bool lastHiRes = false;
    bool lastPrinting = false;
    int applied = 0;
  };
  std::shared_ptr<Drawn> drawn = std::make_shared<Drawn>();

protected:
  bool CustomApply(Graphics& g, const Dictionary& items,
                   const CombinerRenderingOptions& options) override;
};

class FakeLayouts : public IExportLayoutSource {
public:
  explicit FakeLayouts(PictureRef photo);
  CombinerLayoutRef SelectedLayout() override { return selected; }
  const Dictionary& items() override { return set; }
  CombinerRenderingOptionsRef myOptions() override { return options; }
  void InvalidateDisplayArea() override { ++invalidations; }
  CombinerLayoutRef CopySelectedLayout() override;
  DictionaryRef CopyItems() override { return std::make_shared<Dictionary>(); }
  void LeaveOut(const std::vector<CombinerItemRefRef>& images) override {
    leftOut.insert(leftOut.end(), images.begin(), images.end());
  }

  std::shared_ptr<FakePageLayout> selected;
  Dictionary set;
  CombinerRenderingOptionsRef options;
  int invalidations = 0;
  std::vector<CombinerItemRefRef> leftOut;
};

class ExportTest : public AppTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A photograph of mate-backgrounds, by its file name under "nature".
  static std::string matePhoto(const std::string& name);
  // A document of the image file with the processor on it, its previews made.
  std::shared_ptr<PlumoraDocument> openPhoto(const std::string& path);
  std::shared_ptr<PlumoraDocument> openPicture(const PictureRef& picture);
  // Exposure, Sharpen and Sepia on in the foreground stack.
  void threeEffectsOn();

  SaveAsCopy& dialog() { return SaveAsCopy::Instance(); }
  // Selects the format row and sets the fields (pixels), as the user would.
  void choose(int formatRow, int quality);
  void typeSize(int width, int height);
  // Clicks Save with the next answer of the save dialog.
  void save(const FolderItemRef& answer);
  int64_t fileBytes(const FolderItemRef& file) const;

  plumoraProcessorLite processor;
  // What the save dialog was shown with, and its answers (nil: cancelled).
  std::vector<std::string> suggested;
  std::vector<std::string> initialFolders;
  std::deque<FolderItemRef> saveAnswers;
};
