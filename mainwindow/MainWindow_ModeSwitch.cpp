// The mode switch: the carrier of the new mode slides in, the others are
// parked just outside the content area, the toolbar row is rebuilt and the
// info line written; DisplayPane takes the new mode last. Leaving for the
// browser passes the save question first.
#include "mainwindow/MainWindow.h"

#include "app/App.h"
#include "app/menus/ToolButtons.h"
#include "borders/BorderSelector.h"
#include "engine/SharedZevevadOzevaru.h"
#include "export/SaveAsCopy.h"
#include "platform/framework/PixelMemory.h"
#include "platform/framework/Text.h"
#include "uikit/windows/AnimationCore.h"

namespace {
constexpr double kSlideSeconds = 0.25;
constexpr int L = ControlLocks::Left;
constexpr int T = ControlLocks::Top;
constexpr int R = ControlLocks::Right;
} // namespace

void MainWindow::slide(QWidget& carrier, int left, int top, int width, int height) {
  AnimationCore::Animate(&carrier, AnimationCore::CreateRect(top, left, height, width),
                         kSlideSeconds);
}

QWidget& MainWindow::carrier(int32_t mode) {
  if (mode == 1)
    return EditorSeat();
  if (mode == 2)
    return myCombiner();
  return BrowserSeat();
}

void MainWindow::hideParkedPanes() {
  // Every pane is shown with the window once, so that its controls open.
  if (!isVisible())
    return;
  const QRect area = content_.rect();
  for (int32_t mode = 0; mode < 3; ++mode) {
    QWidget& pane = carrier(mode);
    if (mode != DisplayPane && !pane.isHidden() && !area.intersects(pane.geometry()))
      pane.setVisible(false);
  }
}

void MainWindow::editorInfoText() {
  IDocumentRef shown = myProcessor().Document;
  if (!shown || !shown->isValid()) {
    infotext().Text("");
    return;
  }
  const int32_t w = shown->Width(), h = shown->Height();
  infotext().Text(Str(w) + " x " + Str(h) + " (" + SharedZevevadOzevaru::Megapixel(w, h) +
                  ", Ratio: " + SharedZevevadOzevaru::AspectRatio(w, h) + ")");
}

void MainWindow::SwapDisplay(int32_t mode) {
  // The browser may open another photo in place of the editor's.
  if (mode == 0 && DisplayPane != 0 && !leavePhoto(Leaving::ForTheBrowser))
    return;
  showMode(mode);
}

void MainWindow::showMode(int32_t mode) {
  const int W = ContentWidth(), H = ContentHeight();
  const int32_t current = DisplayPane;
  auto closeEditorWindows = [this] {
    cancelCropping();
    if (myColorPanel().PanelVisible())
      myColorPanel().HidePanel();
    if (BorderSelectorOpen)
      if (BorderSelector* selector = BorderSelector::Existing())
        selector->Close();
  };
  switch (mode) {
  case 0: {
    buildToolbar(0);
    Canvas& browser = BrowserSeat();
    if (current == 0) {
      browser.setGeometry(-1, -1, W + 2, H + 2);
    } else if (current == 1) {
      closeEditorWindows();
      Canvas& editor = EditorSeat();
      slide(editor, W, -1, editor.width(), editor.height());
      lock(editor, L, false);
    } else if (current == 2) {
      EmbeddedCombiner& combiner = myCombiner();
      slide(combiner, -(W + 2), -1, combiner.width(), combiner.height());
      lock(combiner, R, false);
    }
    if (current != 0)
      slide(browser, -1, -1, W + 2, H + 2);
    lock(browser, R, true);
    lock(browser, L, true);
    infotext().Text(imageBrowser().GetViewInfo());
    updateBrowserToolButtons();
    break;
  }
  case 1: {
    buildToolbar(1);
    if (current != 1) {
      Canvas& editor = EditorSeat();
      editor.move(W + 2, -1);
      const bool panelShown = PreviewTitle().Count() >= 3 && PreviewTitle().Segment[3]->Selected;
      editor.resize(panelShown ? W + 2 : W + savePanel().width() + 2, editor.height());
      myStylesBar().updateScrollBar();
      editor.resize(editor.width(), H + 2);
      slide(editor, -1, -1, editor.width(), editor.height());
      lock(editor, L, true);
      lock(editor, T, true);
      // The left column stacked inside the seat, in the seat's own coordinates.
      ifkSegmentView& title = PreviewTitle();
      title.move(1, 0);
      EditorDisplay& display = MyDisplay();
      display.move(1, title.y() + title.height());
      templateSelector& styles = myStylesBar();
      styles.move(1, display.y() + display.height());
      dummySlider().move(1, styles.y() + styles.height());
      styleSlider().move(dummySlider().x() + dummySlider().width(), dummySlider().y());
      editorInfoText();
      if (myProcessor().Document)
        ToolButtons::ChangeButtonEnabled(&rbToolBar(), App::ApplicationIdentifier() + ".undo",
                                         UndoGizmo().UndoAvailable());
    }
    if (current == 0) {
      Canvas& browser = BrowserSeat();
      lock(browser, R, false);
      slide(browser, -browser.width(), -1, browser.width(), browser.height());
    } else if (current == 2) {
      EmbeddedCombiner& combiner = myCombiner();
      lock(combiner, R, false);
      lock(combiner, L, false);
      slide(combiner, -combiner.width(), -1, combiner.width(), combiner.height());
    }
    break;
  }
  case 2: {
    buildToolbar(2);
    infotext().Text("");
    EmbeddedCombiner& combiner = myCombiner();
    if (current != 2)
      combiner.PreviousDisplayPane = current;
    combiner.setVisible(true);
    combiner.textTypeFace.Populate();
    if (current != 2) {
      combiner.setGeometry(-W, combiner.y(), W + 2, H);
      slide(combiner, -1, -1, combiner.width(), combiner.height());
      lock(combiner, L, true);
      lock(combiner, R, true);
      combiner.layoutSelector.updateScrollBar();
      combiner.ImageListTools.move(combiner.imageList.x(),
                                   combiner.imageList.y() + combiner.imageList.height());
    }
    if (current == 0) {
      Canvas& browser = BrowserSeat();
      slide(browser, W + 2, -1, browser.width(), browser.height());
      lock(browser, L, false);
    } else if (current == 1) {
      closeEditorWindows();
      Canvas& editor = EditorSeat();
      slide(editor, W + 2, -1, editor.width(), editor.height());
      lock(editor, L, false);
    }
    break;
  }
  default:
    break;
  }
  DisplayPane = mode;
  if (current == 2 && mode != 2) {
    // The page an open Export writes is gone with the layouts editor, and
    // what its pictures kept goes back to the system.
    SaveAsCopy::LayoutsLeft(myCombiner().ExportSource());
    PixelMemory::ReleaseKept();
  }
  // The pane sliding in shows; those placed outside at once hide now, the
  // others when their slide ends.
  carrier(mode).setVisible(true);
  hideParkedPanes();
  // The window may have changed size while another mode was shown.
  if (mode == 1 && current != 1)
    ResizedUpdateTimer().Mode(Timer::ModeSingle);
  // The browser takes the keys unless one of its neighbours (the sidebar,
  // the search field) holds them.
  if (mode == 0)
    if (QWidget* keys = focusWidget(); !keys || !BrowserSeat().isAncestorOf(keys))
      imageBrowser().FocusView();
}
