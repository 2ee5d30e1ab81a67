// The layouts editor under test: a fresh application shell, an editor shown
// off screen and configured, every page render counted, and images to add.
#pragma once

#include <memory>
#include <vector>

#include "../app/AppTestSupport.h"
#include "layouts_editor/EmbeddedCombiner.h"

// Counts the page renders (and whether each repainted the backdrop).
class CountingCombiner : public EmbeddedCombiner {
public:
  std::vector<bool> renders;
  using EmbeddedCombiner::UpdatePreviewArea;

protected:
  void UpdatePreviewArea(bool eraseBackground) override {
    renders.push_back(eraseBackground);
    EmbeddedCombiner::UpdatePreviewArea(eraseBackground);
  }
};

// Adds count image slots side by side across the middle of the page: slot i
// spans 0.1 + 0.8 i / count to 0.1 less than the next, from 0.2 to 0.8 down.
void PlaceSlots(CombinerLayout& layout, int count);

class CombinerTest : public AppTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // A picture of one colour and a reference made from one.
  static PictureRef flat(int width, int height, uint32_t rgb);
  static CombinerItemRefRef ref(int width, int height, uint32_t rgb = 0x3366AA);
  // The set's keys in order.
  std::vector<int32_t> keys() const;
  // The reference under key, nil when free.
  CombinerItemRefRef at(int32_t key) const;
  // A drag of pictures, one item each.
  static DragItemRef pictures(int count);
  static DragItemRef location(int32_t key);
  // The first chooser entry whose layout is of class T, selected as the user would.
  template <typename T> std::shared_ptr<T> choose() {
    for (size_t i = 0; i < editor->layoutSelector.item.size(); ++i)
      if (auto l = editor->layoutSelector.item[i].Tag.template As<T>()) {
        editor->layoutSelector_ItemSelected(static_cast<int32_t>(i));
        return l;
      }
    return nullptr;
  }
  // A PNG file in the test's folder.
  FolderItemRef png(const std::string& name, int width, int height, uint32_t rgb) const;

  std::unique_ptr<CountingCombiner> editor;
};
