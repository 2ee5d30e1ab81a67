// The page preview: the selected layout drawn as one page of the page
// setup's paper on a gradient backdrop, kept in an off-screen buffer that
// the canvas's paint shows.
#include "layouts_editor/EmbeddedCombiner.h"

#include <algorithm>

#include "app/App.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/Text.h"
#include "uikit/windows/InterfaceKitSupport.h"

namespace {

// Backdrop off the canvas's width and height before the page is fitted.
constexpr int kMargin = 40;

} // namespace

void EmbeddedCombiner::UpdatePreviewArea(bool eraseBackground) {
  const int bw = std::max(1, displayArea.width()), bh = std::max(1, displayArea.height());
  if (!Buffer || Buffer->Width() != bw || Buffer->Height() != bh)
    Buffer = Picture::Create(bw, bh, 24);
  ::Graphics& g = Buffer->graphics();
  if (eraseBackground)
    InterfaceKitSupport::DrawGradient(&g, 0, 0, bw, bh, Color(3, 3, 3), Color(80, 81, 96), 0, 1.0f,
                                      1.0f);
  if (SelectedLayout) {
    App& app = App::Instance();
    if (!app.PageSetup || app.PageSetup->Width() == 0 || app.PageSetup->Height() == 0)
      app.PageSetup = PrinterSetup::Create();
    const CombinerLayout::PageArea paper = SelectedLayout->PageSize(*app.PageSetup);
    const double pageW = paper.Width, pageH = paper.Height;
    double scale = (bw - kMargin) / pageW;
    if (bh - kMargin < pageH * scale)
      scale = (bh - kMargin) / pageH;
    const int w = SafeInt(pageW * scale), h = SafeInt(pageH * scale);
    if (w >= 1 && h >= 1) {
      PictureRef page = CombinerLayout::NewPage(w, h, 24);
      if (myOptions)
        myOptions->PageSetup = app.PageSetup;
      if (!items)
        items = Dictionary::Create();
      CombinerRenderingOptionsRef options =
          myOptions ? myOptions : CombinerRenderingOptions::Create();
      SelectedLayout->Apply(page->graphics(), *items, *options);
      previewW = page->Width();
      previewH = page->Height();
      previewX = (bw - previewW) / 2;
      previewY = (bh - previewH) / 2;
      g.DrawPicture(*shownPage_.Get(page), previewX, previewY);
    }
  } else {
    g.TextFont = "Arial Black";
    g.TextSize = 32;
    g.ForeColor = Color(255, 255, 255);
    const std::string message =
        layoutSelector.Count() == 0 ? kNoLayoutsAvilable() : kNoLayoutSelected();
    const int w = SafeInt(g.StringWidth(message));
    g.DrawString(message, (bw - w) / 2, SafeInt((bh - g.TextHeight()) / 2 + g.TextAscent()));
  }
  // Outside a paint the canvas shows the buffer in its next paint, which
  // then renders nothing itself.
  if (!painting_) {
    pendingShow_ = true;
    displayArea.Invalidate(false);
  }
}

void EmbeddedCombiner::displayArea_Open() {
  displayArea.AcceptFileDrop("????");
  displayArea.AcceptPictureDrop();
  displayArea.AcceptRawDataDrop("ILOC");
}

void EmbeddedCombiner::displayArea_Paint(::Graphics& g) {
  painting_ = true;
  if (pendingShow_)
    pendingShow_ = false;
  else if (!BlockPreviewUpdates)
    UpdatePreviewArea(true);
  BlockPreviewUpdates = false;
  painting_ = false;
  if (Buffer)
    g.DrawPicture(*Buffer, 0, 0);
}
