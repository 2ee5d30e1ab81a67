// The editor's effect panel: the processor's current stack as rows of group
// headings and modules with their enable boxes, the selected module opened
// into its control rows and a "Reset" button, all drawn by the panel with
// theme parts of the widget's style. Presses select, switch, set, reset and
// move modules; around each change the panel raises an event so that the
// window can record the state before it and mark the document changed after
// it. GUI thread only; coordinates are the panel's own pixels.
#pragma once

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/IEffectPanel.h"
#include "engine/effectModule.h"
#include "platform/framework/Canvas.h"
#include "platform/framework/WheelNotches.h"

class plumoraProcessorLite;
class EditorDisplay;

class EffectStackEditor : public Canvas, public IEffectPanel {
  Q_OBJECT
public:
  static constexpr int32_t kRowHeight = 25;
  // How far a press must be dragged up or down before it moves the entry.
  static constexpr int32_t kMoveThreshold = 5;

  explicit EffectStackEditor(QWidget* parent = nullptr);

  // Set by the window when it opens.
  plumoraProcessorLite* myProcessor = nullptr;
  QPointer<QScrollBar> myScrollBar;
  // The preview canvas, told to skip its next redraw while entries are moved.
  QPointer<EditorDisplay> myDisplay;
  // 0 nothing under way, 1 moving the selected entry, 2 working a control
  // row, 3 pressing "Reset".
  int32_t mouseStatus = 0;
  // Scroll offset in pixels; the window copies the scroll bar's value into it.
  int32_t yOffset = 0;
  // A range drag: the handle dragged (-1 not chosen yet), the first and the second value.
  std::array<int32_t, 3> dubSliderValues{0, 0, 0};

  // Answers whether the colour well of that control row is the one bound to
  // the colour panel.
  std::function<bool(int32_t control)> SelectedColorWell;

  void Repaint() override;
  void _AboutToChange(effectModule& module) override;
  // The scroll range from the content height.
  void RecalibrateScrollBar();
  // The stack index of the entry whose row holds y, or -1.
  int32_t rowAtXY(int32_t x, int32_t y) const;

  // Layout of the last paint (tests read it).
  int32_t controlLeft() const { return ControlLeft; }
  int32_t controlWidth() const { return ControlWidth; }
  int32_t selectionTop() const { return selRowTop; }
  int32_t selectionHeight() const { return selRowheight; }
  int32_t resetButtonLeft() const { return ResetButtonLeft; }
  // Runs a render that a drag asked for and that has not run yet.
  void flushRender();

Q_SIGNALS:
  void Changed();
  void ItemMoved(effectModule* module, int32_t from, int32_t to);
  void ItemValueChanged(effectModule* module);
  void itemEnabledChanged(effectModule* module);
  void ColorWellClicked(int32_t control);

protected:
  void Event_Open() override;
  void Event_Paint(::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_KeyDown(const std::string& key) override;
  virtual bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);

  void wheelEvent(QWheelEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

private:
  void drawCheckBox(::Graphics& g, int x, int y, bool checked, bool pressed);
  void drawColorWell(::Graphics& g, int x, int y, int width, int height, const Color& colour,
                     bool selected);
  void drawMenu(::Graphics& g, int x, int y, int width, const std::string& text, bool pressed);
  // The texts' colour: dimmed while the panel is disabled or its window inactive.
  Color textColour() const;
  void drawWhiteButton(::Graphics& g, int x, int y, int width, int height,
                       const std::string& caption, bool pressed);
  void drawSlider(::Graphics& g, int x, int y, int width, int height, int value, int style,
                  int value2);
  void drawSelectedModule(::Graphics& g, int W, int B, const Color& text);
  void drawSelectedHeading(::Graphics& g, int W, int B, const Color& text, effectModule& m);
  // Control row k of the selected module, its top at y.
  void drawControlRow(::Graphics& g, int W, int B, effectModule& m, int32_t k, int y);

  // Whether the paint under way reaches the band of pixels from top, height tall.
  bool painted(int32_t top, int32_t height) const;
  // What row k of the module shows, to tell whether a change moved it.
  static std::string shownValue(effectModule& m, int32_t k);
  // The part of control row k that a change of its value redraws.
  QRect changedPart(effectModule& m, int32_t k) const;
  bool scrolling() const;
  // The height rowAtXY gives entry index, after a row of height previous.
  int32_t rowHeight(int32_t index, int32_t previous) const;
  // The top of entry index as rowAtXY lays the rows out, in content pixels.
  int32_t rowTop(int32_t index) const;
  effectModuleRef entry(int32_t index) const;
  int32_t count() const;
  // Renders now, dropping a render a drag asked for.
  void render(bool full = false);
  // A render after the input already queued; later requests join it.
  void requestRender();

  int32_t LastX = 0;
  int32_t LastY = 0;
  int32_t ControlLeft = 0;
  int32_t ControlWidth = 0;
  int32_t selectedControl = 0;
  int32_t selRowTop = 0;
  int32_t selRowheight = 0;
  int32_t ResetButtonLeft = 0;
  // The rectangle of the paint under way; empty outside a paint.
  QRect painting_;
  QTimer renderTimer_;
  bool renderPending_ = false;
  // Control rows changed by a drag whose render has not run yet.
  QRegion rowsPending_;
  WheelNotches wheel_;
};
