// A fresh application shell and a fresh main window for each test: the
// shell's fixture (private folders, dialogs answered, log lines caught), the
// shared menu bar, a processor that records its renders, and documents whose
// pictures and sizes the test chooses.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/MainWindow.h"
#include "tests/app/AppTestSupport.h"

// A processor that renders nothing and counts what it was asked.
class RecordingProcessor : public plumoraProcessorLite {
public:
  void UpdatePreview(bool full) override {
    previews.push_back(full);
    record("UpdatePreview");
  }
  void Reset() override {
    record("Reset");
    plumoraProcessorLite::Reset();
  }
  void ChangeStack(int32_t stack) override {
    record("ChangeStack " + std::to_string(stack));
    plumoraProcessorLite::ChangeStack(stack);
  }
  using plumoraProcessorLite::StyleData;
  bool StyleData(const std::string& data) override {
    record("StyleData");
    return plumoraProcessorLite::StyleData(data);
  }
  // Reset, StyleData (the setter), ChangeStack n and UpdatePreview, in order.
  std::vector<std::string> calls;
  // Told of each of those calls as it is made.
  std::function<void(const std::string&)> onCall;
  void record(const std::string& call) {
    calls.push_back(call);
    if (onCall)
      onCall(call);
  }
  PictureRef Process(const PictureRef& picture, bool soft) override;
  std::vector<bool> previews;
  // The size of each picture Process was given, and its software flag.
  struct Render {
    int width;
    int height;
    bool soft;
  };
  std::vector<Render> renders;
};

// A document of a given shown size and pictures, without files.
class FakeDocument : public PlumoraDocument {
public:
  int32_t Width() const override { return width; }
  int32_t Height() const override { return height; }
  bool isValid() const override { return valid; }
  PictureRef ImageOriginal() const override { return original; }
  PictureRef Image() override { return image ? image : original; }
  // Writes nothing; answers saveResult and leaves Dirty as the writer does:
  // clear after a write into the own file, set after a failure.
  bool Save(const FolderItemRef& target = nullptr) override {
    ++saves;
    if (!saveResult)
      Dirty = true;
    else if (!target)
      Dirty = false;
    return saveResult;
  }
  bool saveResult = true;
  int saves = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool valid = true;
  PictureRef original;
  PictureRef image;
};

// The Lock flags as the tables write them.
namespace lock {
inline constexpr int L = ControlLocks::Left;
inline constexpr int T = ControlLocks::Top;
inline constexpr int R = ControlLocks::Right;
inline constexpr int B = ControlLocks::Bottom;
} // namespace lock

// A main window that records each DisplayPath call before it runs.
class PathRecordingWindow : public MainWindow {
public:
  struct Call {
    Variant place;
    bool noHistory;
    int32_t scrollPosition;
  };
  void DisplayPath(const Variant& place, bool noHistory, int32_t scrollPosition) override {
    paths.push_back({place, noHistory, scrollPosition});
    MainWindow::DisplayPath(place, noHistory, scrollPosition);
  }
  std::vector<Call> paths;
};

class MainWindowTest : public AppTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // The window, built and opened (shown offscreen) by SetUp.
  MainWindow& w() { return *window_; }
  RecordingProcessor& processor() { return *processor_; }
  // Opens the window again from the preferences as they are now; with the
  // real processor when recording is false.
  void reopen(bool recording = true);
  // A document of w by h pixels in the processor; dirty as asked.
  std::shared_ptr<FakeDocument> giveDocument(int32_t width, int32_t height, bool dirty = false);
  // The same in the editor, the slides ended; saved: it has a file.
  std::shared_ptr<FakeDocument> inEditor(bool dirty, bool saved = false);
  // Six frames of the animation timer: every slide ends.
  static void finishSlides();
  // Makes the window the active one.
  void activate();
  // The toolbar's items' identifiers ("" for spaces and separators).
  std::vector<std::string> toolbarNames();
  // The application identifier and a point before name.
  static std::string id(const std::string& name);
  // The window reopen makes; a plain MainWindow unless a test makes its own.
  virtual std::unique_ptr<MainWindow> makeWindow() { return std::make_unique<MainWindow>(); }
  // A JPEG of width by height pixels at the relative path, one colour.
  FolderItemRef makePhoto(const std::string& relative, int width = 30, int height = 20) const;
  // The file's bytes; "" when it cannot be read.
  static std::string bytesOf(const FolderItemRef& file);
  // The browser lists exactly these entries, all selected.
  void selectInBrowser(const std::vector<Variant>& entries);

private:
  std::unique_ptr<MainWindow> window_;
  RecordingProcessor* processor_ = nullptr;
};

// A window that records its DisplayPath calls, none recorded from its opening.
class PathRecordingTest : public MainWindowTest {
protected:
  std::unique_ptr<MainWindow> makeWindow() override {
    return std::make_unique<PathRecordingWindow>();
  }
  void SetUp() override {
    MainWindowTest::SetUp();
    rw().paths.clear();
  }
  PathRecordingWindow& rw() { return static_cast<PathRecordingWindow&>(w()); }
};
