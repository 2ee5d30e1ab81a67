/*
 * Uses a text as a stencil for placing images. BuildDynamicLayout supplies the text object, and
 * CustomApply renders its text into a small bitmap in which one pixel stands for one cell of the
 * page. It then scans the bitmap row by row and draws the next image wherever a pixel is black,
 * until the images run out.
 */
#include "layouts/builtin/TextCombinerLayout.h"

#include "engine/SharedZevevadOzevaru.h"
#include "layouts/CombinerItemRef.h"
#include "layouts/CombinerRenderingOptions.h"
#include "layouts/TextLayoutObject.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/System.h"
#include "platform/framework/Text.h"

TextCombinerLayout::TextCombinerLayout() {
  Name = kName();
}

void TextCombinerLayout::BuildDynamicLayout(const Dictionary&) {
  if (!item.empty())
    return;
  auto year = std::make_shared<TextLayoutObject>();
  year->Left = 0;
  year->Top = 0;
  year->Width = 1;
  year->Height = 1;
  year->Text = Str(Date().Year());
  year->TextFont = "Monaco";
  item.push_back(year);
}

bool TextCombinerLayout::CustomApply(Graphics& g, const Dictionary& items,
                                     const CombinerRenderingOptions& options) {
  auto* year = item.empty() ? nullptr : dynamic_cast<TextLayoutObject*>(item.front().get());
  if (!year)
    return true;
  g.TextFont = year->TextFont;
  g.TextSize = 10;
  g.UseOldRenderer = true;
  // The extra column makes room for the text starting at x = 1: a text 24 wide gives 25 columns.
  const int columns = SafeInt(g.StringWidth(year->Text) + 1);
  const int rows = SafeInt(g.TextHeight());
  if (columns < 1 || rows < 1)
    return true;
  PictureRef mask = Picture::Create(columns, rows, 24);
  mask->image().fill(0xFFFFFFFFu);
  {
    Graphics& m = mask->graphics();
    m.UseOldRenderer = true;
    m.TextFont = g.TextFont;
    m.TextSize = g.TextSize;
    m.DrawString(year->Text, 1, g.TextAscent());
    m.end();
  }
  // A page of 1000 by 1300 with 25 columns and 13 rows gets cells of 40 by 100.
  const int cellW = SafeInt(static_cast<double>(g.Width()) / columns);
  const int cellH = SafeInt(static_cast<double>(g.Height()) / rows);
  const int n = items.Count();
  int next = 0;
  for (int y = 0; y < rows; ++y) {
    const Pixel32* row = mask->constScanLine(y);
    for (int x = 0; x < columns; ++x) {
      System::YieldToNextThread();
      const Pixel32 p = row[x];
      // Just pure black counts, so a grey edge pixel of a letter stays an empty cell.
      if (red(p) != 0 || green(p) != 0 || blue(p) != 0)
        continue;
      // Leaves this row only; a later row stops at its first black pixel in the same way.
      if (next >= n)
        break;
      // An image whose thumbnail cannot be fitted into the cell still takes it.
      auto image = items.Value(items.Key(next)).As<CombinerItemRef>();
      ++next;
      if (!image)
        continue;
      PictureRef cell =
          SharedZevevadOzevaru::Scale(image->Preview, cellW, cellH, options.ScaleMode);
      if (cell)
        g.DrawPicture(*cell, x * cellW, y * cellH);
    }
    System::YieldToNextThread();
  }
  return true;
}
