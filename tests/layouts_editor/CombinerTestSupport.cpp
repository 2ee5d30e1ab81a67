/*
 * Puts the layouts editor into a known state and builds the inputs tests give it: pages with image
 * slots, chained drag items and PNG files. The set is read back by key, and both readers accept an
 * editor whose set is not there.
 */
#include "CombinerTestSupport.h"

#include <QImage>

#include "app/App.h"
#include "layouts/imageLayoutObject.h"

void PlaceSlots(CombinerLayout& layout, int count) {
  for (int i = 0; i < count; ++i) {
    auto slot = std::make_shared<imageLayoutObject>();
    slot->Left = 0.1f + 0.8f * static_cast<float>(i) / static_cast<float>(count);
    slot->Top = 0.2f;
    // Each slot gets 0.1 less than its share, so count must stay below 8. With 3 slots, each is
    // about 0.167 wide and they start at 0.1, 0.367 and 0.633.
    slot->Width = 0.8f / static_cast<float>(count) - 0.1f;
    slot->Height = 0.6f;
    layout.item.push_back(slot);
  }
}

void CombinerTest::SetUp() {
  LayoutsEditorTest::SetUp();
  editor().show();
  editor().Configure();
  // Emptied after Configure, so what renders holds in a test was added later.
  editor().renders.clear();
}

std::vector<int32_t> CombinerTest::keys() {
  std::vector<int32_t> out;
  if (editor().items)
    for (const Variant& k : editor().items->Keys())
      out.push_back(k.IntegerValue());
  return out;
}

CombinerItemRefRef CombinerTest::at(int32_t key) {
  if (!editor().items || !editor().items->HasKey(key))
    return nullptr;
  return editor().items->Value(key).As<CombinerItemRef>();
}

DragItemRef CombinerTest::pictures(int count) {
  DragItemRef first, last;
  for (int i = 0; i < count; ++i) {
    auto item = std::make_shared<DragItem>();
    // Width and colour follow i, so pictures can be told apart: item 0 is 40 wide in 0x102030,
    // item 1 is 41 wide in 0x204060.
    item->Image = picture(40 + i, 30, Color::FromInteger(0x102030u * static_cast<uint32_t>(i + 1)));
    (last ? last->Next : first) = item;
    last = item;
  }
  return first;
}

DragItemRef CombinerTest::location(int32_t key) {
  auto item = std::make_shared<DragItem>();
  item->RawData["ILOC"] = std::to_string(key);
  return item;
}

FolderItemRef CombinerTest::png(const std::string& name, int width, int height,
                                uint32_t rgb) const {
  FolderItemRef file = temp(name);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(rgb));
  image.save(QString::fromStdString(file->NativePath()), "PNG");
  return file;
}
