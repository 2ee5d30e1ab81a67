// The editor's preview canvas: the processor's preview fitted and centred on a
// dark gradient with a shadow and a white frame, the unedited picture beside
// it in the Before & After view, and the input surface of the selected effect
// module, to which presses, drags, moves, the wheel and keys go in fractions
// of the drawn picture. The drawing is composed into a back buffer that the
// paint shows; a preview at its own size is drawn over it by the paint itself.
// GUI thread only; coordinates are the canvas's own pixels.
#pragma once

#include <QRect>
#include <QRegion>
#include <QTimer>
#include <cstdint>

#include "engine/IPreviewCanvas.h"
#include "platform/coregraphics/ScreenPhotos.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/Picture.h"
#include "platform/framework/WheelNotches.h"

class plumoraProcessorLite;
class effectModule;

class EditorDisplay : public Canvas, public IPreviewCanvas {
  Q_OBJECT
public:
  explicit EditorDisplay(QWidget* parent = nullptr);

  // Before & After view; not stored.
  bool ShowBefore = false;
  // Set once by the window, which also makes this the processor's display.
  plumoraProcessorLite* myProcessor = nullptr;
  // Where the preview was last drawn.
  int32_t drawX = 0;
  int32_t drawY = 0;
  int32_t drawW = 0;
  int32_t drawH = 0;
  // Set by the module at a press: every drag step renders instead of repainting.
  bool LiveDragging = false;
  // One shot: the next paint draws the old picture.
  bool blockRefresh = false;

  using RectControl::Height;
  using RectControl::Width;
  int32_t Width() const override { return width(); }
  int32_t Height() const override { return height(); }
  // Composes the picture at once; pictureOnly leaves out the gradient and the shadows.
  void Update(bool pictureOnly) override;
  // Asks for a paint that redraws. A neighbour's blockRefresh holds back only
  // the paint its own repaint causes, and in Qt a sibling's repaint causes
  // none: a redraw asked for after it must not be the one dropped.
  void Repaint();
  void SetMouseCursor(const MouseCursorRef& cursor) override { MouseCursor(cursor); }
  void SetFocus() override { setFocus(); }

  // What the canvas shows now (tests read it).
  const PictureRef& BackBuffer() const;

Q_SIGNALS:
  void Opened();
  // The canvas took another size; the preview it shows may be for the old one.
  void Resized();

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseMove(int x, int y) override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  void Event_Resized() override;
  bool Event_KeyDown(const std::string& key) override;
  virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);

  void paintEvent(QPaintEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

private:
  void compose(bool pictureOnly);
  void settle();
  effectModule* selected() const;
  float fractionX(int x, bool clamp) const;
  float fractionY(int y, bool clamp) const;
  void render();

  PictureRef buffer_;
  // A preview drawn at its own size stays out of the buffer: the paint draws
  // it and its frame over the buffer, at onTopAt_, until BackBuffer takes it in.
  mutable PictureRef onTop_;
  QRect onTopAt_;
  // Soon after a live paint: see settle.
  QTimer settle_;
  // The region of the paint under way.
  QRegion painting_;
  // What the last compose changed in the buffer: the whole canvas, or only the
  // picture rectangles of a picture-only update; Update shows no more than that.
  QRect changed_;
  // The buffer was composed by Update for the paint that follows.
  bool fresh_ = false;
  WheelNotches wheel_;
  // The preview and the before picture as the screen's profile shows them.
  ScreenPhotos shown_{2};
};
