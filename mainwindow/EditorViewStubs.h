// The least the main window needs of the editor's preview canvas and effect
// panel until the editor view has its own: a canvas showing the processor's
// preview and a panel listing the current stack's modules. GUI thread only.
#pragma once

#include <QPointer>

#include "engine/IEffectPanel.h"
#include "engine/IPreviewCanvas.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/ScrollBar.h"

class plumoraProcessorLite;

class StubEditorDisplay : public Canvas, public IPreviewCanvas {
  Q_OBJECT
public:
  explicit StubEditorDisplay(QWidget* parent = nullptr);

  int32_t Width() const override { return width(); }
  int32_t Height() const override { return height(); }
  void Update(bool quick) override;

  // Set by the main window's opening.
  plumoraProcessorLite* myProcessor = nullptr;
  bool ShowBefore = false;
  int32_t drawX = 0;
  int32_t drawY = 0;
  int32_t drawW = 0;
  int32_t drawH = 0;
  bool LiveDragging = false;
  bool blockRefresh = false;
  // How many times the processor asked for a repaint.
  int updates = 0;

protected:
  void Event_Paint(::Graphics& g) override;
};

class StubEffectStackEditor : public Canvas, public IEffectPanel {
  Q_OBJECT
public:
  explicit StubEffectStackEditor(QWidget* parent = nullptr);

  void Repaint() override { update(); }
  void _AboutToChange(effectModule&) override {}

  // Set by the main window's opening.
  plumoraProcessorLite* myProcessor = nullptr;
  QPointer<ScrollBar> myScrollBar;
  int32_t mouseStatus = 0;
  int32_t yOffset = 0;
  int32_t lastHeight = 0;

protected:
  void Event_Paint(::Graphics& g) override;
};
