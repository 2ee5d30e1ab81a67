// The layouts editor under test: a fresh application shell with a page
// setup, a resources folder of the test's own (layout files and tile
// pictures), an editor of the designed size, and the drags it starts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "layouts/CombinerLayout.h"
#include "layouts_editor/EmbeddedCombiner.h"
#include "platform/framework/DragItem.h"

// The editor with its protected members in reach, its page renders counted.
class EditorUnderTest : public EmbeddedCombiner {
public:
  using EmbeddedCombiner::BlockPreviewUpdates;
  // Each render, and whether it repainted the backdrop.
  std::vector<bool> renders;
  void UpdatePreviewArea(bool eraseBackground) override {
    renders.push_back(eraseBackground);
    EmbeddedCombiner::UpdatePreviewArea(eraseBackground);
  }
};

// A layout of file text that counts its drawings.
class CountingLayout : public CombinerLayout {
public:
  void Apply(Graphics& g, const Dictionary& items,
             const CombinerRenderingOptions& options) override;
  int applied = 0;
};

class LayoutsEditorTest : public AppTest {
public:
  // A layout file's text: the type line, then the lines.
  static std::string layoutText(const std::vector<std::string>& lines);

protected:
  void SetUp() override;
  void TearDown() override;

  // The editor, made on first use after the resources are in place.
  EditorUnderTest& editor();
  // Writes a layout file into the test's resources folder (or the user's).
  void shippedLayout(const std::string& file, const std::string& text);
  void userLayout(const std::string& file, const std::string& text);
  // A counting layout read from the lines.
  static std::shared_ptr<CountingLayout> layoutOf(const std::vector<std::string>& lines);
  // The application's page setup: a printable area of width by height dots.
  void pageSetup(int width, int height);
  // A picture of one colour and an image reference made of it.
  static PictureRef picture(int width, int height, const Color& colour);
  static CombinerItemRefRef imageRef(int width, int height,
                                     const Color& colour = Color(90, 120, 160));
  // Slot number to reference.
  void putImage(int32_t key, const CombinerItemRefRef& ref);
  // Runs events until the files on their way have joined the set (or failed
  // to); false when they have not within a minute.
  bool joined();

  std::vector<DragItem> drags;

private:
  std::unique_ptr<EditorUnderTest> editor_;
};
