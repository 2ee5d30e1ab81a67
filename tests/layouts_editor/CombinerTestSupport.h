// The layouts editor under test, shown off screen and configured, with the
// image set read by key and drags of pictures and image keys to drop.
#pragma once

#include <memory>
#include <vector>

#include "LayoutsEditorTestSupport.h"

// Adds count image slots side by side across the middle of the page: slot i
// spans 0.1 + 0.8 i / count to 0.1 less than the next, from 0.2 to 0.8 down.
void PlaceSlots(CombinerLayout& layout, int count);

class CombinerTest : public LayoutsEditorTest {
protected:
  void SetUp() override;

  // The set's keys in order.
  std::vector<int32_t> keys();
  // The reference under key, nil when free.
  CombinerItemRefRef at(int32_t key);
  // A drag of pictures, one item each.
  static DragItemRef pictures(int count);
  static DragItemRef location(int32_t key);
  // The first chooser entry whose layout is of class T, selected as the user would.
  template <typename T> std::shared_ptr<T> choose() {
    for (size_t i = 0; i < editor().layoutSelector.item.size(); ++i)
      if (auto l = editor().layoutSelector.item[i].Tag.template As<T>()) {
        editor().layoutSelector_ItemSelected(static_cast<int32_t>(i));
        return l;
      }
    return nullptr;
  }
  // A PNG file in the test's folder.
  FolderItemRef png(const std::string& name, int width, int height, uint32_t rgb) const;
};
