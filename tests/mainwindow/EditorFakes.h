// Stand-ins for the editor view's tests: a processor over a plain list of
// modules that records what the canvas and the panel ask of it, and modules
// whose control rows and input a test sets; a recorder of a widget's paints.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <map>
#include <string>
#include <vector>

#include "engine/EffectModuleDivider.h"
#include "engine/plumoraProcessorLite.h"

namespace editorfakes {

class FakeProcessor : public plumoraProcessorLite {
public:
  std::vector<effectModuleRef> entries;
  PictureRef preview;
  bool running = false;
  int previewCalls = 0;
  std::vector<bool> renders;
  std::vector<int32_t> selections;
  std::vector<std::pair<int32_t, int32_t>> moves;
  std::vector<int32_t> enabledChanges;

  // The result is the last valid index, not the number of entries: five entries give 4 and an
  // empty list gives -1.
  int32_t Count() const override { return static_cast<int32_t>(entries.size()) - 1; }
  // An index outside the list gives null. With no entries Count() is -1, so no index can pass the
  // test.
  effectModuleRef item(int32_t i) const override {
    return i >= 0 && i <= Count() ? entries[static_cast<size_t>(i)] : nullptr;
  }
  PictureRef Preview() override {
    ++previewCalls;
    return preview;
  }
  bool Running() const override { return running; }
  void UpdatePreview(bool full) override { renders.push_back(full); }
  // The request is recorded even when the index is out of range or already selected. The base's
  // selection changes only for a module that exists and differs, so a null entry leaves the
  // earlier selection standing.
  void SelectEffect(int32_t i) override {
    selections.push_back(i);
    if (item(i) && item(i) != SelectedEffect())
      SelectedEffect(item(i));
  }
  void EffectEnabledChanged(int32_t i) override { enabledChanges.push_back(i); }
  // The target counts in the list after the removal. With five entries, moving 2 to 1 erases first
  // and then inserts before the entry at 1, while -1 or a target above the remaining 4 appends.
  // The caller must pass a valid from, as it is used directly as an index.
  void ChangeItemOrder(int32_t from, int32_t to) override {
    moves.emplace_back(from, to);
    effectModuleRef m = entries[static_cast<size_t>(from)];
    entries.erase(entries.begin() + from);
    if (to < 0 || to > static_cast<int32_t>(entries.size()))
      entries.push_back(m);
    else
      entries.insert(entries.begin() + to, m);
  }
};

// A module with the rows a test gives it, values kept by row, and its input recorded.
class PanelModule : public effectModule {
public:
  explicit PanelModule(std::string id = "M", std::string name = "Module") {
    ID = std::move(id);
    Name = std::move(name);
  }
  // The id doubles as the name, and row i gets the caption "Row" plus i, so captions match the
  // keys of values.
  static std::shared_ptr<PanelModule> With(std::string id, std::vector<int32_t> types) {
    auto m = std::make_shared<PanelModule>(id, id);
    for (size_t i = 0; i < types.size(); ++i)
      m->AddControl(EffectModuleControl::Create("Row" + std::to_string(i), types[i]));
    return m;
  }

  std::map<int32_t, Variant> values;
  std::vector<std::string> log;
  bool takePress = true;
  bool liveOnPress = false;
  bool redrawOnMove = false;
  bool takeKey = true;
  bool liveOnKey = false;
  bool takeWheel = true;
  int resets = 0;
  int pushes = 0;
  // GetMouseCursor returns this one object for every code, so a test tells the requests apart by
  // cursorCodes.
  MouseCursorRef cursor = std::make_shared<::MouseCursor>();
  std::vector<int32_t> cursorCodes;

protected:
  // A row the test never set reads as the integer 0.
  Variant controlValueGet(int32_t i) override {
    auto it = values.find(i);
    return it == values.end() ? Variant(int32_t(0)) : it->second;
  }
  void controlValueSet(int32_t i, const Variant& v) override { values[i] = v; }
  void settingsReset() override { ++resets; }
  bool ButtonPushed(int32_t) override {
    ++pushes;
    return false;
  }
  bool MouseActionDown(float x, float y, bool& live) override {
    log.push_back("down " + fmt(x) + " " + fmt(y));
    live = liveOnPress;
    return takePress;
  }
  void MouseActionDrag(float x, float y) override {
    log.push_back("drag " + fmt(x) + " " + fmt(y));
  }
  void MouseActionUp(float x, float y) override { log.push_back("up " + fmt(x) + " " + fmt(y)); }
  void MouseMove(float x, float y, bool& redraw) override {
    log.push_back("move " + fmt(x) + " " + fmt(y));
    redraw = redrawOnMove;
  }
  bool KeyDown(const std::string& key, bool& live) override {
    log.push_back("key " + key);
    live = liveOnKey;
    return takeKey;
  }
  bool MouseWheel(int32_t x, int32_t y, int32_t dx, int32_t dy, bool&) override {
    log.push_back("wheel " + std::to_string(x) + " " + std::to_string(y) + " " +
                  std::to_string(dx) + " " + std::to_string(dy));
    return takeWheel;
  }
  MouseCursorRef GetMouseCursor(int32_t code) override {
    cursorCodes.push_back(code);
    return cursor;
  }

private:
  // Three fixed decimals keep the log comparable as text: a press at 0.5 and 0.25 is logged as
  // "down 0.500 0.250".
  static std::string fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
  }
};

// The rectangle of each paint the widget it filters gets.
class PaintRects : public QObject {
public:
  std::vector<QRect> rects;
  // Returning false passes the event on, so the watched widget still paints. The rectangle is the
  // bounds of the region to repaint, so separate areas within one paint give one entry.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint)
      rects.push_back(static_cast<QPaintEvent*>(e)->rect());
    return false;
  }
};

} // namespace editorfakes
