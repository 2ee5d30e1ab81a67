// The editor side of the main window on a photo: undo and redo of every kind
// of step, the styles bar, rewind, rotate and flip, the clipboard and crop.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <cstdlib>

#include "app/App.h"
#include "app/AppMenusHost.h"
#include "app/AppStylesHost.h"
#include "app/menus/MainMenuBar.h"
#include "app/menus/ToolButtons.h"
#include "borders/BorderSelector.h"
#include "borders/BorderStorage.h"
#include "borders/EffectModuleBorder.h"
#include "borders/FrameMaker.h"
#include "crop/CropEditor.h"
#include "crop/CropModule.h"
#include "document/InternalFileTypes.h"
#include "effects/RegisterBuiltEffects.h"
#include "effects/color/EffectModuleOverlay.h"
#include "effects/color/EffectModuleSepia.h"
#include "effects/finishing/EffectModuleVignette.h"
#include "engine/SharedZevevadOzevaru.h"
#include "export/ExportSource.h"
#include "export/SaveAsCopy.h"
#include "imagefiles/ImagesReadableMac.h"
#include "imagefiles/ImagesWritableMac.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowBordersHost.h"
#include "platform/cocoa/ColorPanel.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/DragItem.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuBar.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/OpenFileDialog.h"
#include "platform/framework/SaveAsDialog.h"
#include "platform/framework/SpecialFolder.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "styles/oneClickEditor.h"
#include "text/EffectModuleText.h"
#include "uikit/windows/AnimationCore.h"

namespace {

// The tests' own settings and files, before anything reads the folders.
const bool isolated = [] {
  // Static, so the folder outlives the lambda: a QTemporaryDir deletes its folder when it is
  // destroyed, here at program exit. The lambda itself runs while the namespace's constants are
  // initialized, before any test starts.
  static QTemporaryDir home;
  // The last argument makes setenv replace a value that is already in the environment, so a user's
  // own configuration folder is not used.
  setenv("XDG_CONFIG_HOME", QDir(home.path()).filePath("config").toUtf8().constData(), 1);
  setenv("XDG_DATA_HOME", QDir(home.path()).filePath("data").toUtf8().constData(), 1);
  setenv("XDG_CACHE_HOME", QDir(home.path()).filePath("cache").toUtf8().constData(), 1);
  return true;
}();

// Gives each test a fresh main window holding a clean 300 by 200 photo of one colour. The tests
// call the window's command handlers directly or send Qt events to its controls, then compare
// document fields, the processor's stacks and grabbed images. Styles, borders and the hosts are
// process-wide, so `SetUp` resets the storages and `TearDown` takes back what a test may have left
// in them.
class EditorWindow : public ::testing::Test {
public:
  // Runs once for the whole suite: the file type lists, effects, menus and hosts registered here
  // are shared by the windows of all its tests.
  static void SetUpTestSuite() {
    ImagesReadableMac::Build();
    ImagesWritableMac::Build();
    InternalFileTypes::_Initialize();
    RegisterBuiltEffects();
    AppMenusHost::Install();
    AppStylesHost::Install();
    MenuBar::Set(MainMenuBar::Instance());
  }
  void SetUp() override {
    RuzUvozoRididiStorage::ResetForTesting();
    // Six category names are set by hand and the storage is marked as loaded, so a test starts
    // without styles and puts its own into `Wonders`.
    RuzUvozoRididiStorage::CategoryName = {"Kelva Favorites", "Artistic",       "Romantic",
                                           "Quick Fixes",     "Camera Effects", "My Styles"};
    RuzUvozoRididiStorage::Loaded = true;
    BorderStorage::ResetForTesting();
    // The borders host goes in after the storage is reset and before the window exists, so that
    // opening the photo below can load the borders through it.
    MainWindowBordersHost::Install();
    w = std::make_shared<MainWindow>();
    w->OpenNow();
    // The size matters to later tests: 300 by 200 is a 3:2 photo, and a crop of 0.8 of its width
    // gives 240 pixels.
    auto photo = Picture::Create(300, 200);
    photo->image().fill(makePixel(120, 90, 60));
    w->OpenImage(nullptr, photo, "Photo");
    ASSERT_TRUE(w->Document());
    // Starts from a clean document, so that a `Dirty` found true later comes from the test's own
    // steps.
    w->SetDirty(false);
  }
  void TearDown() override {
    // A changed photo would be offered for saving; clearing the flag keeps a test's edits from
    // raising that question as the window goes.
    w->Document()->Dirty = false;
    // A selector still open is closed while the window and its border module exist; `Existing`
    // gives null when there is none.
    if (BorderSelector* selector = BorderSelector::Existing())
      selector->Close();
    w.reset();
    // The host is removed after the window, so it is still there while the window is being torn
    // down.
    IBordersHost::Set(nullptr);
    RuzUvozoRididiStorage::ResetForTesting();
  }
  PlumoraDocument& doc() { return *w->Document(); }
  plumoraProcessorLite& processor() { return w->myProcessor(); }
  std::string stacks() { return processor().StyleData(); }
  // The stacks' order, switches and blending (a new Overlay names its picture anew).
  std::string summary() {
    // Builds a line such as "0 1.000000 A+ B-": blend mode, blending amount, then each module's ID
    // with + for on and - for off, the foreground stack before the background one. Comparing two
    // such lines shows a change of order or of a switch, but not of a slider's value.
    std::string out =
        std::to_string(processor().BlendMode()) + " " + std::to_string(processor().BlendAlpha);
    for (const auto* stack : {&processor().ForegroundStack(), &processor().BackgroundStack()})
      for (const effectModuleRef& m : *stack)
        out += " " + m->ID + (m->Enabled() ? "+" : "-");
    return out;
  }
  int32_t position(const std::string& id) { return processor().ItemPositionViaID(id); }
  // Selects the module as a press on its row does and switches it on.
  template <typename M> M& select() {
    const int32_t i = position(M::kModuleID);
    auto m = std::dynamic_pointer_cast<M>(processor().item(i));
    EXPECT_TRUE(m);
    // The panel's highlighted row and the processor's selection are two separate values; both are
    // set here so that they agree, as after a real press.
    w->AdvancedPanel().selectedEffect = i;
    processor().SelectEffect(i);
    m->Enabled(true);
    processor().UpdatePreview(false);
    // Selecting and switching on are preparation: the undo list and the dirty flag are cleared so
    // a test sees its own steps alone.
    w->UndoGizmo().Reset();
    w->SetDirty(false);
    return *m;
  }
  // The text of the text effect's current box; "-" without one.
  static std::string boxText(const EffectModuleText& m) {
    // An existing but empty box gives "", which the tests tell apart from "-" for no box at all.
    const ScaleableTextObjectRef& box = m.myTextEngine->CurrentTextItem;
    return box ? box->Text() : "-";
  }
  // A point of the preview canvas at picture fractions (x, y).
  QPoint onPicture(double x, double y) {
    // The picture's place inside the canvas is added to the fraction of its drawn size. With
    // `drawX` 10 and `drawW` 300, x = 0.5 gives 10 + 150 = 160; a broken pixel is cut off.
    const EditorDisplay& d = w->MyDisplay();
    return QPoint(d.drawX + static_cast<int>(x * d.drawW), d.drawY + static_cast<int>(y * d.drawH));
  }
  // A press at one point of the picture, a drag to another and the release.
  void dragOnPicture(double fromX, double fromY, double toX, double toY) {
    EditorDisplay& d = w->MyDisplay();
    // `held` is the state of the buttons after the event, as Qt reports it: the left button during
    // press and moves, none at the release.
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
      QMouseEvent e(type, QPointF(at), d.mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                    Qt::NoModifier);
      QCoreApplication::sendEvent(&d, &e);
    };
    send(QEvent::MouseButtonPress, onPicture(fromX, fromY), Qt::LeftButton);
    // The drag passes through the midpoint before it reaches its end, so the canvas gets more than
    // one move: from 0.1 to 0.3 it goes by way of 0.2.
    send(QEvent::MouseMove, onPicture((fromX + toX) / 2, (fromY + toY) / 2), Qt::LeftButton);
    send(QEvent::MouseMove, onPicture(toX, toY), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, onPicture(toX, toY), Qt::NoButton);
  }
  // Ten copies of a style of the stacks as they are, in a bar 600 wide; the
  // x of the first tile's middle.
  int giveStyles() {
    auto style = std::make_shared<RuzUvozoRididi>();
    style->Name = "Flat";
    style->Preview(Picture::Create(50, 50));
    // Taken at the time of the call: what is switched on before `giveStyles` becomes part of the
    // style, whatever happens to the stacks afterwards.
    style->StyleData = stacks();
    // The ten entries are ten pointers to the same style object, so a change made through one of
    // them shows in the others.
    RuzUvozoRididiStorage::Wonders.assign(10, style);
    w->myStylesBar().resize(600, templateSelector::kHeight);
    w->updateStylesList();
    // Skips the category column and goes half a slot further, which is the middle of the first
    // tile as long as the bar is not scrolled.
    return templateSelector::kCategoryColumnWidth + templateSelector::kSlotWidth / 2;
  }
  bool cropping() {
    // Without a selected effect the cast gives a null pointer, so the answer is false rather than
    // a crash.
    return static_cast<bool>(std::dynamic_pointer_cast<CropModule>(processor().SelectedEffect()));
  }
  // A small photo named Next in the folder, by its path.
  static QString nextPhoto(const QTemporaryDir& dir) {
    const QString next = QDir(dir.path()).filePath("Next.png");
    // One flat colour in a PNG, a size different from the 300 by 200 photo, so the two are easily
    // told apart.
    QImage picture(90, 60, QImage::Format_RGB32);
    picture.fill(qRgb(30, 140, 200));
    EXPECT_TRUE(picture.save(next));
    return next;
  }
  // A pass of cropping begun, its frame at x, y of width by height (fractions
  // of the picture); nil when it did not begin.
  std::shared_ptr<CropModule> startCrop(double x, double y, double width, double height) {
    // `CropMethod` is a toggle: called while a pass is running it would end that pass, and this
    // helper would return null.
    w->CropMethod();
    auto crop = std::dynamic_pointer_cast<CropModule>(processor().SelectedEffect());
    if (crop) {
      // The frame is set on the module directly, without the mouse. In each pair `Left` holds the
      // horizontal value and `Right` the vertical one.
      crop->CropOffset = Pair::Create(x, y);
      crop->CropSize = Pair::Create(width, height);
    }
    return crop;
  }

  std::shared_ptr<MainWindow> w;
};

TEST_F(EditorWindow, RotateFlipAndOrientationToggleAsOneStepEach) {
  // Each case names a command, the document field it works on, the value put in first and the
  // value expected afterwards. Repeating a turn takes it off (1 becomes 0), another turn replaces
  // what was there (1 becomes 3, and even 7 becomes 2), and an orientation other than 0 goes back
  // to 0.
  struct Case {
    bool (MainWindow::*command)();
    int32_t PlumoraDocument::*field;
    int32_t start, after;
  } cases[] = {
      {&MainWindow::_RotateAndFlipRotate90_Action, &PlumoraDocument::Rotation, 0, 1},
      {&MainWindow::_RotateAndFlipRotate90_Action, &PlumoraDocument::Rotation, 1, 0},
      {&MainWindow::_RotateAndFlipRotate270_Action, &PlumoraDocument::Rotation, 1, 3},
      {&MainWindow::_RotateAndFlipRotate180_Action, &PlumoraDocument::Rotation, 7, 2},
      {&MainWindow::_RotateAndFlipFlipVertially_Action, &PlumoraDocument::Flip, 1, 2},
      {&MainWindow::_RotateAndFlipFlipHorizontally_Action, &PlumoraDocument::Flip, 2, 1},
      {&MainWindow::_EditChangeOrientationTo_Action, &PlumoraDocument::Orientation, 0, 1},
      {&MainWindow::_EditChangeOrientationTo_Action, &PlumoraDocument::Orientation, 2, 0},
  };
  for (const Case& c : cases) {
    // The field is written directly, so this start value is no undo step; the reset below also
    // drops the steps of the case before.
    doc().*c.field = c.start;
    w->UndoGizmo().Reset();
    w->SetDirty(false);
    // The raw pointer is needed because a shared pointer has no operator for calling through a
    // pointer to member.
    EXPECT_TRUE((w.get()->*c.command)());
    EXPECT_EQ(doc().*c.field, c.after);
    EXPECT_TRUE(doc().Dirty);
    w->_EditUndo_Action();
    EXPECT_EQ(doc().*c.field, c.start) << "undo gives back the value before";
    EXPECT_FALSE(w->UndoGizmo().UndoAvailable()) << "one step";
    w->_EditRedo_Action();
    EXPECT_EQ(doc().*c.field, c.after);
  }
}

TEST_F(EditorWindow, AStyleClickIsOneStepAndUndoLeavesNoTileSelected) {
  auto style = std::make_shared<RuzUvozoRididi>();
  style->Name = "Flat";
  style->Preview(Picture::Create(50, 50));
  // The stacks with the blend mode at Multiply.
  processor().BlendMode(1);
  // The style is recorded while the blend mode is 1 and the mode is then put back to 0, so
  // applying the tile makes a difference that can be seen.
  style->StyleData = stacks();
  processor().BlendMode(0);
  RuzUvozoRididiStorage::Wonders = {style};
  w->updateStylesList();
  const std::string before = summary();
  EXPECT_FALSE(w->stylesBar()->myStylesBar_ItemSelected(0));
  EXPECT_EQ(processor().BlendMode(), 1);
  EXPECT_EQ(w->myStylesBar().SelectedItem, 0);
  EXPECT_TRUE(doc().Dirty);
  w->_EditUndo_Action();
  EXPECT_EQ(summary(), before);
  // The stacks no longer match the tile that was clicked, so the mark on it has to go.
  EXPECT_EQ(w->myStylesBar().SelectedItem, -1);
  EXPECT_FALSE(w->UndoGizmo().UndoAvailable());
  w->_EditRedo_Action();
  EXPECT_EQ(processor().BlendMode(), 1);
  // Redo brings back the stacks and not the click, so the mark does not return with them.
  EXPECT_EQ(w->myStylesBar().SelectedItem, -1);
}

TEST_F(EditorWindow, UndoingAWalkOfEditsShowsTheOpeningRenderAgain) {
  // On a photo of one colour a flip or a crop could go unnoticed. Here the three channels vary in
  // both directions: pixel (10, 20) gets 130, 30 and 200.
  auto photo = Picture::Create(900, 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 900; ++x)
      photo->image().setPixel(x, y, makePixel((x * 7 + y * 3) % 256, (x ^ y) % 256, (x * y) % 251));
  w->OpenImage(nullptr, photo, "Walk");
  // Kept as a reference, so the comparison below asks whether it is still the same picture object
  // and not merely an equal one.
  const PictureRef opened = doc().PreviewAfter;
  w->ResizedUpdateTimer().Fire();
  EXPECT_EQ(doc().PreviewAfter, opened) << "a canvas of the same size renders nothing more";
  // The effect column slides in or out: the canvas takes another size.
  AnimationCore::Start();
  // Asks for the opposite of what the column's segment shows now, so the canvas changes size
  // whichever state the window opened in.
  w->ShowHideEffects(!w->PreviewTitle().Segment[3]->Selected);
  for (int i = 0; i < 10; ++i)
    AnimationCore::Tick();
  // A change of the canvas size is rendered when the resize timer fires. Firing it by hand avoids
  // waiting, and a timer that is off is left alone so that no extra render is caused.
  auto settle = [&] {
    if (w->ResizedUpdateTimer().Mode() != Timer::ModeOff)
      w->ResizedUpdateTimer().Fire();
  };
  settle();
  auto shown = [&] { return w->MyDisplay().grab().toImage(); };
  // Taken after the canvas has settled at its new size, because the image after the undos is
  // compared with it pixel by pixel.
  const QImage opening = shown();

  EffectStackEditor& panel = w->AdvancedPanel();
  auto switchOn = [&](const char* name) {
    // `Count()` is the index of the last module, not one past it, so the search starts there and
    // walks down; -1 means the name was not found.
    int32_t i = processor().Count();
    while (i >= 0 && processor().item(i)->Name != name)
      --i;
    ASSERT_GE(i, 0) << name;
    const effectModuleRef m = processor().item(i);
    panel.selectedEffect = i;
    processor().SelectEffect(i);
    // The window is told before the switch changes, since it stores the state to go back to at
    // this moment. Told afterwards, undo would give back the new state.
    w->AdvancedPanel_itemEnabledChanged(m.get());
    m->Enabled(true);
    processor().EffectEnabledChanged(i);
    processor().UpdatePreview(false);
  };
  auto slide = [&](int32_t value) {
    const effectModuleRef m = processor().SelectedEffect();
    // The same order as for a switch: first the notice that stores the undo step, then the new
    // value, then the render.
    w->AdvancedPanel_ItemValueChanged(m.get());
    m->ControlValue(0, Variant(value));
    processor().UpdatePreview(false);
  };
  auto style = std::make_shared<RuzUvozoRididi>();
  style->Name = "Walk";
  style->Preview(Picture::Create(50, 50));
  {
    // The style is built in a processor of its own, so neither the window's stacks nor its undo
    // list see the preparation.
    plumoraProcessorLite other;
    other.Startup();
    // The module is looked up by its ID, which holds even if the two processors keep their modules
    // in a different order.
    other.item(other.ItemPositionViaID(processor().item(2)->ID))->Enabled(true);
    style->StyleData = other.StyleData();
  }
  RuzUvozoRididiStorage::Wonders = {style};
  w->updateStylesList();

  // Each entry must make exactly one undo step: the count of undos at the end is compared with the
  // number of entries, twenty in all.
  const std::function<void()> walk[] = {
      [&] { switchOn("Exposure"); },
      [&] { slide(70); },
      [&] { switchOn("Hue & Saturation"); },
      [&] { slide(20); },
      [&] { switchOn("Sharpen"); },
      [&] { slide(90); },
      [&] { w->BlendMode().ListIndex(1); },
      [&] {
        // The press stores the undo step and the value follows it, as with a real drag of the
        // slider.
        w->BlendAlpha_MouseDown(0, 0);
        w->BlendAlpha().value(60);
      },
      [&] { w->_RotateAndFlipRotate90_Action(); },
      [&] { w->_RotateAndFlipFlipHorizontally_Action(); },
      [&] { switchOn("Vignette"); },
      [&] { slide(30); },
      [&] {
        const effectModuleRef m = processor().item(4);
        // The notice comes with the old and new index before the order is changed; the selection
        // then follows the module from row 4 to row 6.
        w->AdvancedPanel_ItemMoved(m.get(), 4, 6);
        processor().ChangeItemOrder(4, 6);
        panel.selectedEffect = 6;
        processor().SelectEffect(6);
        processor().UpdatePreview(false);
      },
      [&] {
        ASSERT_TRUE(startCrop(0.1, 0.2, 0.7, 0.5));
        // Apply ends the pass, and the pass as a whole counts as a single step of the walk.
        QTest::mouseClick(&CropEditor::Shared().ApplyButton(), Qt::LeftButton);
      },
      [&] { switchOn("Blur"); },
      [&] { slide(40); },
      [&] { w->stylesBar()->myStylesBar_ItemSelected(0); },
      [&] { switchOn("Posterize"); },
      [&] { slide(60); },
      [&] { w->_RotateAndFlipRotate270_Action(); },
  };
  for (const auto& step : walk)
    step();
  settle();
  const QImage edited = shown();
  // Guards the checks that follow: if the edits did not show, an undo that did nothing would pass
  // as well.
  ASSERT_NE(edited, opening);

  int undone = 0;
  while (w->UndoGizmo().UndoAvailable()) {
    // Undone until nothing is left rather than a fixed number of times, so a step too many or too
    // few shows up in `undone`.
    w->_EditUndo_Action();
    ++undone;
  }
  EXPECT_EQ(undone, static_cast<int>(std::size(walk)));
  settle();
  EXPECT_EQ(shown(), opening) << "undo to the start shows the opening render";
  // The way forward is checked too: replaying the steps must end in the same pixels as making them
  // did.
  while (w->UndoGizmo().RedoAvailable())
    w->_EditRedo_Action();
  EXPECT_EQ(shown(), edited);
}

TEST_F(EditorWindow, TheStatusLineShowsThePictureAsItNowIs) {
  // 300 x 200 is 60,000 pixels or 0.06 megapixels, written with one decimal as 0.1; dividing both
  // sides by 100 gives the ratio 3 : 2.
  const std::string opened = "300 x 200 (0.1 Megapixel, Ratio: 3 : 2)";
  EXPECT_EQ(w->infotext().Text(), opened);
  w->_RotateAndFlipRotate90_Action();
  EXPECT_EQ(w->infotext().Text(), "200 x 300 (0.1 Megapixel, Ratio: 2 : 3)");
  w->_EditUndo_Action();
  EXPECT_EQ(w->infotext().Text(), opened);
  w->_EditRedo_Action();
  EXPECT_EQ(w->infotext().Text(), "200 x 300 (0.1 Megapixel, Ratio: 2 : 3)");
  w->_EditUndo_Action();

  doc().Crop = false;
  w->CropMethod();
  auto crop = std::dynamic_pointer_cast<CropModule>(processor().SelectedEffect());
  ASSERT_TRUE(crop);
  // Half of 300 is 150 and 0.6 of 200 is 120. That is 0.018 megapixels, written as 0.0, and
  // dividing both sides by 30 gives 5 : 4.
  crop->CropOffset = Pair::Create(0.25, 0.2);
  crop->CropSize = Pair::Create(0.5, 0.6);
  QTest::mouseClick(&CropEditor::Shared().ApplyButton(), Qt::LeftButton);
  EXPECT_EQ(w->infotext().Text(), "150 x 120 (0.0 Megapixel, Ratio: 5 : 4)");
  w->_EditUndo_Action();
  EXPECT_EQ(w->infotext().Text(), opened);
  // With the edits already undone a rewind has nothing to change in the size, and the line must
  // stay as it was.
  w->PerformRewind();
  EXPECT_EQ(w->infotext().Text(), opened);
}

TEST_F(EditorWindow, EditingAStyleFromTheStripWritesItsWholePreviewBack) {
  QTemporaryDir dir;
  const FolderItemRef builtIn =
      SpecialFolder::Resources()->Child("1-Click Styles")->Child("Clear_Day.oneClick");
  ASSERT_TRUE(builtIn && builtIn->Exists());
  // Saving writes to the style's own file, so the test works on a copy and leaves the one in the
  // resources alone.
  const QString path = dir.filePath("Clear_Day.oneClick");
  ASSERT_TRUE(QFile::copy(QString::fromStdString(builtIn->NativePath()), path));
  // QFile::copy takes over the permissions of its source, which may be read-only; without write
  // permission the save could not succeed.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  auto style = std::make_shared<RuzUvozoRididi>();
  ASSERT_TRUE(style->Load(FolderItem::FromPath(path.toStdString())));
  ASSERT_TRUE(style->Preview());
  const QSize whole = style->Preview()->image().size();
  // The stored preview has to be larger than the strip's limit. Otherwise a shrunken preview
  // written back by mistake would have the same size as the whole one.
  ASSERT_GT(whole.width(), templateSelector::kLargestPreview);
  RuzUvozoRididiStorage::Wonders = {style};
  // The strip is switched to the style's own category, so that its tile is the one listed.
  RuzUvozoRididiStorage::currentCategory = style->Category;
  w->updateStylesList();
  ASSERT_EQ(w->myStylesBar().Count(), 1);
  EXPECT_LE(w->myStylesBar().item[0].Preview->Width(), templateSelector::kLargestPreview);

  // Edit This 1-Click Style from the tile's menu, one letter more in the name, Save.
  SetMenuPresenterFakeForTesting([](MenuItem& menu, int, int) -> MenuItemRef {
    // The fake stands in for the open menu and picks the item by its tag, which does not depend on
    // the caption; null means nothing was chosen.
    for (int i = 0; i < menu.Count(); ++i)
      if (menu.Item(i)->Tag.StringValue() == "EDIT")
        return menu.Item(i);
    return nullptr;
  });
  // Tells a saved edit from a timer that found no editor; without it the test could go on to read
  // an unchanged file.
  bool saved = false;
  // The editor is modal and keeps the press below from returning. The timer is queued beforehand,
  // so it fires inside the dialog's own event loop and can type and save there.
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<oneClickEditor*>(QApplication::activeModalWidget());
    if (!editor)
      return;
    QTest::keyClicks(&editor->name, "s");
    editor->ifkSaveButton.click();
    saved = true;
  });
  // A point 60 pixels past the category column, inside the first and only tile; the right button
  // opens its menu.
  const QPointF tile(templateSelector::kCategoryColumnWidth + 60, 60);
  QMouseEvent press(QEvent::MouseButtonPress, tile, w->myStylesBar().mapToGlobal(tile),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&w->myStylesBar(), &press);
  SetMenuPresenterFakeForTesting(nullptr);
  ASSERT_TRUE(saved);

  // Read from disk into a new object, so the check is about what was written and not about what
  // the strip still holds in memory.
  RuzUvozoRididi reread;
  ASSERT_TRUE(reread.Load(FolderItem::FromPath(path.toStdString())));
  // The typed letter is the whole name: it took the place of the name in the field and was not
  // added to it.
  EXPECT_EQ(reread.Name, "s");
  ASSERT_TRUE(reread.Preview());
  EXPECT_EQ(reread.Preview()->image().size(), whole);
  EXPECT_EQ(style->Preview()->image().size(), whole) << "the strip's tile is a copy";
}

TEST_F(EditorWindow, RewindIsOneStepThatUndoTakesBack) {
  // Values are written straight into the document and the processor, so the undo list is still
  // empty and the rewind is its first step.
  doc().Rotation = 2;
  doc().Flip = 1;
  doc().Orientation = 1;
  doc().Crop = true;
  processor().BlendAlpha = 0.5f;
  processor().item(2)->Enabled(true);
  // The summary covers the stacks and the blending but not the document's fields, which is why
  // rotation, flip, orientation and crop are checked one by one after the undo.
  const std::string before = summary();
  w->PerformRewind();
  EXPECT_EQ(doc().Rotation, 0);
  EXPECT_EQ(doc().Flip, 0);
  EXPECT_EQ(doc().Orientation, 0);
  EXPECT_FALSE(doc().Crop);
  EXPECT_FLOAT_EQ(processor().BlendAlpha, 1.0f);
  EXPECT_TRUE(doc().Dirty);
  ToolButton* rewind =
      ToolButtons::itemViaIdentifier(&w->rbToolBar(), App::ApplicationIdentifier() + ".Rewind");
  ASSERT_TRUE(rewind);
  // With everything back at its start there is nothing left to rewind, so the button goes off.
  EXPECT_FALSE(rewind->Enabled());
  w->_EditUndo_Action();
  EXPECT_EQ(doc().Rotation, 2);
  EXPECT_EQ(doc().Flip, 1);
  EXPECT_EQ(doc().Orientation, 1);
  EXPECT_TRUE(doc().Crop);
  EXPECT_EQ(summary(), before);
  // The panel must still work on the window's own processor after the stacks were exchanged twice.
  EXPECT_EQ(w->AdvancedPanel().myProcessor, &processor());
}

TEST_F(EditorWindow, MovesReplayBothWays) {
  // `to` of -1 means the end of the stack. `back` is where undo must put the module again.
  struct Case {
    int32_t from, to, back;
  } cases[] = {{2, 5, 2}, {3, -1, 3}};
  for (const Case& c : cases) {
    const effectModuleRef m = processor().item(c.from);
    ASSERT_TRUE(m);
    // The window hears of the move before the order changes, as with the other edits, so that it
    // can store the way back.
    w->AdvancedPanel_ItemMoved(m.get(), c.from, c.to);
    processor().ChangeItemOrder(c.from, c.to);
    // The end is turned into a real index: `Count()` is the last position, so for the second case
    // the module is looked for there.
    const int32_t moved = c.to == -1 ? processor().Count() : c.to;
    EXPECT_EQ(processor().item(moved), m);
    w->_EditUndo_Action();
    EXPECT_EQ(processor().item(c.back), m) << c.from << " " << c.to;
    w->_EditRedo_Action();
    EXPECT_EQ(processor().item(moved), m);
    w->UndoGizmo().Reset();
  }
}

TEST_F(EditorWindow, TheSelectionFollowsAModuleWhoseMoveIsUndoneOrRedone) {
  EffectStackEditor& panel = w->AdvancedPanel();
  const effectModuleRef moved = processor().item(4);
  const effectModuleRef next = processor().item(5);
  ASSERT_TRUE(moved && next);
  // Switched on, because the slider check at the end needs a module that has an effect on the
  // render.
  moved->Enabled(true);
  // A press on row 4 selects its module; a drag by its name puts it on row 6.
  const int rowMiddle = EffectStackEditor::kRowHeight / 2;
  // The middle of row 4 while the rows above it are one line high; the check after the click
  // confirms that the right row was hit.
  const int at4 = 4 * EffectStackEditor::kRowHeight + rowMiddle;
  QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, at4));
  ASSERT_EQ(panel.selectedEffect, 4);
  // While it moves every row is one line high; dropped on row 7 it takes row
  // 6, as the rows close up behind it.
  const int below = 7 * EffectStackEditor::kRowHeight + rowMiddle;
  // Sends the mouse events to the panel itself, at a fixed x of 100, which lies on the module's
  // name.
  auto send = [&](QEvent::Type type, int y, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(100, y), panel.mapToGlobal(QPointF(100, y)), Qt::LeftButton, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &e);
  };
  send(QEvent::MouseButtonPress, at4, Qt::LeftButton);
  // The first move goes one row down and gets the drag going; the second reaches the row where the
  // module is dropped.
  send(QEvent::MouseMove, at4 + EffectStackEditor::kRowHeight, Qt::LeftButton);
  send(QEvent::MouseMove, below, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, below, Qt::NoButton);
  ASSERT_EQ(processor().item(6), moved);
  ASSERT_EQ(panel.selectedEffect, 6);

  w->_EditUndo_Action();
  EXPECT_EQ(processor().item(4), moved);
  EXPECT_EQ(panel.selectedEffect, 4) << "the highlighted block is on the moved module";
  // The panel's index and the processor's selected module are both checked, since one could be
  // moved back without the other.
  EXPECT_EQ(processor().SelectedEffect(), moved);
  w->_EditRedo_Action();
  EXPECT_EQ(processor().item(6), moved);
  EXPECT_EQ(panel.selectedEffect, 6);
  w->_EditUndo_Action();
  EXPECT_EQ(panel.selectedEffect, 4);

  // Its slider shows at once: the module runs live, not in the rows kept before it.
  const QImage before = doc().PreviewAfter->image().copy();
  // Stores the step before the value changes; the render after it must not reuse rows computed
  // with the old value.
  w->AdvancedPanel_ItemValueChanged(moved.get());
  moved->ControlValue(0, Variant(int32_t(90)));
  processor().UpdatePreview(false);
  // Compares pixels against the copy made before the slider moved: an image equal to it would mean
  // the module's old result was shown again.
  EXPECT_NE(doc().PreviewAfter->image(), before);
}

TEST_F(EditorWindow, AStepOfTheOtherStackShowsThatStack) {
  // The step is made on stack 1, and the window is then put back on stack 0, so the undo has to
  // bring the other stack into view by itself.
  processor().ChangeStack(1);
  const effectModuleRef m = processor().item(1);
  ASSERT_TRUE(m);
  w->AdvancedPanel_itemEnabledChanged(m.get());
  // Toggled rather than set, so the test holds whether the module starts on or off; `after` keeps
  // the result for the comparison.
  m->Enabled(!m->Enabled());
  const bool after = m->Enabled();
  processor().ChangeStack(0);
  w->updateProcessorRelatedInterfaceElements(false);
  w->_EditUndo_Action();
  EXPECT_EQ(processor().CurrentStack, 1);
  EXPECT_EQ(m->Enabled(), !after);
  EXPECT_TRUE(w->AdvancedSectionheader().Segment[1]->Selected);
  // Blending is not offered while stack 1 is shown, so its slider has to go off along with the
  // change of stack.
  EXPECT_FALSE(w->BlendAlpha().Enabled());
  EXPECT_TRUE(doc().Dirty);
}

TEST_F(EditorWindow, BlendingIsOneStepPerPressAndNoneWhileUpdating) {
  // The press stores the undo step, and the value that follows belongs to it: 37 on the slider is
  // a blending of 0.37.
  w->BlendAlpha_MouseDown(0, 0);
  w->BlendAlpha().value(37);
  EXPECT_FLOAT_EQ(processor().BlendAlpha, 0.37f);
  EXPECT_TRUE(doc().Dirty);
  w->_EditUndo_Action();
  EXPECT_FLOAT_EQ(processor().BlendAlpha, 1.0f);
  EXPECT_EQ(w->BlendAlpha().value(), 100);
  // The undo moves the slider back to 100 by itself; if that counted as a change by the user,
  // another step would be waiting here.
  EXPECT_FALSE(w->UndoGizmo().UndoAvailable());
}

TEST_F(EditorWindow, EveryRoadOfAChangeMarksTheDocument) {
  // Each road takes the fixture as an argument, so the table can be written without capturing the
  // test object.
  struct Road {
    const char* name;
    std::function<void(EditorWindow&)> run;
  } roads[] = {
      {"space key",
       [](EditorWindow& t) {
         // The space key acts on the highlighted row, so the row and the processor's selection are
         // set to the same module first.
         t.w->AdvancedPanel().selectedEffect = 1;
         t.processor().SelectEffect(1);
         QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
         QCoreApplication::sendEvent(&t.w->AdvancedPanel(), &space);
       }},
      {"a module's own change",
       [](EditorWindow& t) {
         t.processor().SelectEffect(1);
         // The notice alone has to store a step and mark the document; no value is changed here.
         t.processor().SelectedEffect()->AboutToChange();
       }},
      {"text cut",
       [](EditorWindow& t) {
         // `select` clears the undo list and the dirty flag again, so what is found afterwards
         // comes from the command and not from switching the effect on.
         t.select<EffectModuleText>();
         t.w->_EditCut_Action();
       }},
      {"text remove",
       [](EditorWindow& t) {
         t.select<EffectModuleText>();
         t.w->_EditRemove_Action();
       }},
      {"text paste",
       [](EditorWindow& t) {
         t.select<EffectModuleText>();
         t.w->_EditPaste_Action();
       }},
  };
  for (const Road& r : roads) {
    w->SetDirty(false);
    w->UndoGizmo().Reset();
    r.run(*this);
    EXPECT_TRUE(doc().Dirty) << r.name;
    EXPECT_TRUE(w->UndoGizmo().UndoAvailable()) << r.name;
    // Nothing stays selected, so the next road does not act on the module of the one before.
    processor().SelectedEffect(nullptr);
  }
}

TEST_F(EditorWindow, AColourPickedInTheColourPanelSetsTheWellAsOneStep) {
  EffectModuleVignette& vignette = select<EffectModuleVignette>();
  // Finds the index of a colour well among the module's controls; -1 means it has none, which
  // stops the test.
  int32_t well = -1;
  for (size_t i = 0; i < vignette.item.size(); ++i)
    if (vignette.item[i]->Type == EffectModuleControl::kColorWell)
      well = static_cast<int32_t>(i);
  ASSERT_GE(well, 0);
  const Color before = vignette.VignetteColor;
  w->AdvancedPanel_ColorWellClicked(well);
  EXPECT_TRUE(w->myColorPanel().PanelVisible());
  // Plays the user's pick in the open panel. The well clicked before decides which control
  // receives the colour.
  NSColorPanelPickForTesting(QColor(200, 30, 40));
  EXPECT_EQ(vignette.VignetteColor, Color(200, 30, 40));
  EXPECT_EQ(vignette.ControlValue(well).ColorValue(), Color(200, 30, 40));
  EXPECT_TRUE(doc().Dirty);
  w->_EditUndo_Action();
  EXPECT_EQ(vignette.VignetteColor, before);
  EXPECT_FALSE(w->UndoGizmo().UndoAvailable()) << "one step for one pick";
  w->myColorPanel().HidePanel();
}

TEST_F(EditorWindow, OpeningAPhotoLoadsTheBordersBeforeTheModulesReset) {
  // `SetUp` emptied the border storage, so a loaded one here shows that opening the window or the
  // photo filled it.
  ASSERT_TRUE(BorderStorage::Loaded);
  ASSERT_GE(BorderStorage::Count(), 1) << "the built-in borders";
  const auto border = std::dynamic_pointer_cast<EffectModuleBorder>(
      processor().ItemVIaID(EffectModuleBorder::kModuleID));
  ASSERT_TRUE(border);
  // The module starts on the first border. Had it been reset before the borders were loaded, there
  // would have been none to choose.
  EXPECT_EQ(border->selectedBorder, BorderStorage::item[0]);
}

TEST_F(EditorWindow, TheBorderButtonOpensTheSelectorWhoseChoiceFramesThePhoto) {
  ASSERT_GE(BorderStorage::Count(), 1);
  EffectModuleBorder& border = select<EffectModuleBorder>();
  // Button 0 of the border module opens the selector, which then works on this module.
  border.PushButton(0);
  BorderSelector* selector = BorderSelector::Existing();
  ASSERT_TRUE(selector);
  EXPECT_TRUE(selector->isVisible());
  EXPECT_TRUE(w->BorderSelectorOpen);
  const BorderModuleItemRef second = BorderStorage::item[1];
  selector->myViewer().HighLightItem(second->Name, false);
  EXPECT_EQ(border.selectedBorder, second);
  EXPECT_TRUE(doc().Dirty);
  EXPECT_FALSE(w->UndoGizmo().UndoAvailable()) << "a border choice is no undo step";

  // The border module stays selected: the selector stays; another module closes it.
  processor().SelectEffect(position(EffectModuleBorder::kModuleID));
  EXPECT_TRUE(BorderSelector::Existing());
  // Selecting a module of another kind must close the selector and clear the window's flag
  // together, so the two cannot disagree.
  processor().SelectEffect(position(EffectModuleText::kModuleID));
  EXPECT_FALSE(BorderSelector::Existing());
  EXPECT_FALSE(w->BorderSelectorOpen);
}

TEST_F(EditorWindow, TheTextCommandsWorkOnTheCurrentBoxAndUndoAsOneStepEach) {
  EffectModuleText& text = select<EffectModuleText>();
  // The keys go to the preview canvas, which passes them to the selected text effect; the typing
  // also creates the box.
  QTest::keyClicks(&w->MyDisplay(), "hello");
  ASSERT_EQ(boxText(text), "hello");
  EXPECT_FALSE(w->UndoGizmo().UndoAvailable()) << "typing takes no undo point";

  w->_EditSelectAll_Action();
  EXPECT_EQ(text.myTextEngine->SelText(), "hello");
  w->_EditCopy_Action();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
  // With a text box in use Copy means its text, so the stacks' own format must be missing from the
  // clipboard.
  EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(
      QString::fromStdString(Clipboard::MimeType("ppPs"))))
      << "only the text";
  w->_EditCut_Action();
  // The box is empty but still there; without a box the helper would give "-".
  EXPECT_EQ(boxText(text), "");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "hello");
  // The Windows line ending is given on purpose: in the box it must be a single line feed.
  QGuiApplication::clipboard()->setText("one\r\ntwo");
  w->_EditPaste_Action();
  EXPECT_EQ(boxText(text), "one\ntwo");
  EXPECT_TRUE(doc().Dirty);

  // Copy, Cut and Paste are a step each; the replays' settings loads add none.
  w->_EditUndo_Action();
  // This takes back the paste. The box was empty after the cut, so "" is right.
  EXPECT_EQ(boxText(text), "");
  w->_EditUndo_Action();
  EXPECT_EQ(boxText(text), "hello");
  w->_EditUndo_Action();
  // The last step is that of the copy, which changed no text, so undoing it leaves "hello" as it
  // was.
  EXPECT_EQ(boxText(text), "hello");
  EXPECT_FALSE(w->UndoGizmo().UndoAvailable());
  // Two redos replay the copy and then the cut, so the box is empty again; the paste is left
  // undone.
  w->_EditRedo_Action();
  w->_EditRedo_Action();
  EXPECT_EQ(boxText(text), "");
}

TEST_F(EditorWindow, APressAndABackspaceOnThePreviewAreTheTextEffectsUndoSteps) {
  EffectModuleText& text = select<EffectModuleText>();
  QTest::keyClicks(&w->MyDisplay(), "hi");
  w->MyDisplay().grab(); // the overlay paints the box: its size is known
  w->SetDirty(false);
  // The point lies inside the box that "hi" takes up; a press there is a step of its own even
  // though the text stays the same.
  QTest::mouseClick(&w->MyDisplay(), Qt::LeftButton, Qt::NoModifier, onPicture(0.45, 0.5));
  EXPECT_TRUE(w->UndoGizmo().UndoAvailable()) << "a press in the box";
  EXPECT_TRUE(doc().Dirty);
  w->_EditSelectAll_Action();
  // The whole text is selected, so one backspace removes both letters. Selecting adds no step: two
  // undos below empty the list.
  QTest::keyClick(&w->MyDisplay(), Qt::Key_Backspace);
  EXPECT_EQ(boxText(text), "");

  w->_EditUndo_Action();
  EXPECT_EQ(boxText(text), "hi") << "the backspace's step";
  w->_EditUndo_Action();
  EXPECT_EQ(boxText(text), "hi") << "the press's step";
  EXPECT_FALSE(w->UndoGizmo().UndoAvailable());
}

TEST_F(EditorWindow, CopyPutsThePictureAndTheStacks) {
  w->_EditCopy_Action();
  const QMimeData* m = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->hasFormat(QString::fromStdString(Clipboard::MimeType("TIFF"))));
  EXPECT_TRUE(m->hasFormat(QString::fromStdString(Clipboard::MimeType("ppPs"))));
  EXPECT_TRUE(m->hasImage());
  EXPECT_FALSE(m->hasUrls());
  // The style travels as the same bytes that `StyleData` gives, which is what lets Paste Style
  // apply them later.
  EXPECT_EQ(m->data(QString::fromStdString(Clipboard::MimeType("ppPs"))).toStdString(), stacks());
  const QByteArray tiff = m->data(QString::fromStdString(Clipboard::MimeType("TIFF")));
  // A TIFF begins with two letters for its byte order and then the number 42, which is the
  // character "*", four bytes in all.
  ASSERT_GE(tiff.size(), 4);
  EXPECT_TRUE(tiff.startsWith("II*") || tiff.startsWith("MM\0*"));
}

TEST_F(EditorWindow, PasteStyleAppliesStyleDataAndRefusesOtherBytes) {
  processor().BlendMode(3);
  // Recorded with blend mode 3, after which the mode goes back to 0, so the paste has something to
  // change.
  const std::string copied = stacks();
  processor().BlendMode(0);
  {
    // The clipboard object lives in a block of its own and is gone before the command reads the
    // clipboard.
    Clipboard c;
    c.AddRawData("not style data", "ppPs");
  }
  w->_EditPasteStyle_Action();
  // Refused data must leave no trace: neither an undo step nor a changed document.
  EXPECT_FALSE(w->UndoGizmo().UndoAvailable());
  EXPECT_FALSE(doc().Dirty);
  {
    Clipboard c;
    c.AddRawData(copied, "ppPs");
  }
  w->_EditPasteStyle_Action();
  EXPECT_EQ(processor().BlendMode(), 3);
  EXPECT_TRUE(doc().Dirty);
  w->_EditUndo_Action();
  EXPECT_EQ(processor().BlendMode(), 0);
}

TEST_F(EditorWindow, APastedPictureIsTheOverlayAtTheTopAndUndoTakesItBack) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(picture);
  // The overlay's place before the paste, since the paste moves the module to the top and undo has
  // to bring it back here.
  const int32_t was = position(EffectModuleOverlay::kModuleID);
  const std::string before = stacks();
  w->_EditPaste_Action();
  EXPECT_EQ(position(EffectModuleOverlay::kModuleID), 0);
  EXPECT_EQ(w->AdvancedPanel().selectedEffect, 0);
  EXPECT_EQ(processor().SelectedEffect(), processor().item(0));
  EXPECT_TRUE(processor().item(0)->Enabled());
  EXPECT_TRUE(doc().Dirty);
  // One undo takes back the move and the switching on together, as the paste was a single step.
  w->_EditUndo_Action();
  EXPECT_EQ(position(EffectModuleOverlay::kModuleID), was);
  EXPECT_FALSE(processor().ItemVIaID(EffectModuleOverlay::kModuleID)->Enabled());
}

TEST_F(EditorWindow, BrowserPasteNamesCopiesWithoutOverwriting) {
  QTemporaryDir dir;
  // One name with an extension and one without, because the number is put in before the extension:
  // "a-1.jpg", but "plain-1".
  for (const char* name : {"a.jpg", "plain"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bytes");
  }
  w->SwapDisplay(0);
  // The browser shows the folder the files come from, so each paste meets a name that is already
  // taken.
  w->imageBrowser().currentView = Variant(FolderItem::FromPath(dir.path().toStdString()));
  for (const char* name : {"a.jpg", "plain"}) {
    {
      Clipboard c;
      // A file is passed as a URL followed by a line break, as in a list of URLs; the paste has to
      // leave the break out of the path.
      c.AddRawData(QUrl::fromLocalFile(dir.filePath(name)).toString().toStdString() + "\r\n",
                   "furl");
    }
    w->_EditPaste_Action();
    // The second paste finds "-1" taken as well and has to go on to "-2".
    w->_EditPaste_Action();
  }
  EXPECT_TRUE(QFile::exists(dir.filePath("a-1.jpg")));
  EXPECT_TRUE(QFile::exists(dir.filePath("a-2.jpg")));
  EXPECT_TRUE(QFile::exists(dir.filePath("plain-1")));
  EXPECT_TRUE(QFile::exists(dir.filePath("plain-2")));
  // Checks the content too, as an empty file under the right name would pass the tests for
  // existence.
  QFile copy(dir.filePath("a-2.jpg"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("bytes"));
}

TEST_F(EditorWindow, CropOnRecordsTheCropAndLocksTheEditor) {
  // The photo already has a crop, so the pass has an earlier state that undo must give back.
  doc().Crop = true;
  doc().CropOffSet = Pair::Create(0.2, 0.3);
  w->CropMethod();
  EXPECT_FALSE(doc().Crop) << "the whole photo shows while cropping";
  EXPECT_FALSE(w->AdvancedPanel().Enabled());
  EXPECT_FALSE(w->myStylesBar().Enabled());
  EXPECT_FALSE(w->PreviewTitle().Enabled());
  EXPECT_FALSE(w->BlendAlpha().Enabled());
  EXPECT_FALSE(w->BlendMode().isEnabled());
  EXPECT_FALSE(w->AdvancedSectionheader().Enabled());
  ToolButton* crop =
      ToolButtons::itemViaIdentifier(&w->rbToolBar(), App::ApplicationIdentifier() + ".crop");
  ASSERT_TRUE(crop);
  // The crop button stays on while the rest is locked, because pressing it again is a way out of
  // the pass.
  EXPECT_TRUE(crop->Enabled());
  EXPECT_TRUE(crop->Pushed());
  w->CropMethod();
  EXPECT_TRUE(w->AdvancedPanel().Enabled());
  EXPECT_TRUE(w->myStylesBar().Enabled());
  w->_EditUndo_Action();
  EXPECT_TRUE(doc().Crop);
  // `Left` is the horizontal and `Right` the vertical offset of the crop that was there before the
  // pass.
  EXPECT_DOUBLE_EQ(doc().CropOffSet->Left.DoubleValue(), 0.2);
  EXPECT_DOUBLE_EQ(doc().CropOffSet->Right.DoubleValue(), 0.3);
}

TEST_F(EditorWindow, WhileCroppingTheLockedControlsTakeNoInput) {
  const int firstTile = giveStyles();
  // The strip must have room to scroll; otherwise the slider would stay at 0 whether or not the
  // wheel was ignored.
  ASSERT_GT(w->styleSlider().Maximum(), 0);
  w->CropMethod();
  ASSERT_TRUE(std::dynamic_pointer_cast<CropModule>(processor().SelectedEffect()));
  QTest::mouseClick(&w->myStylesBar(), Qt::LeftButton, {}, QPoint(firstTile, 40));
  EXPECT_EQ(w->myStylesBar().SelectedItem, -1) << "no style is applied";
  EXPECT_TRUE(std::dynamic_pointer_cast<CropModule>(processor().SelectedEffect()))
      << "the crop goes on";
  // One notch of the wheel downwards, over the tile that was clicked.
  QWheelEvent wheel(QPointF(firstTile, 40), QPointF(firstTile, 40), {}, QPoint(0, -120),
                    Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&w->myStylesBar(), &wheel);
  EXPECT_EQ(w->styleSlider().value(), 0);
  // Ends the pass, and the same click at the same point is repeated to show that the lock, and not
  // the position, kept it out.
  w->CropMethod();
  QTest::mouseClick(&w->myStylesBar(), Qt::LeftButton, {}, QPoint(firstTile, 40));
  EXPECT_EQ(w->myStylesBar().SelectedItem, 0) << "after the crop a click applies it";
}

TEST_F(EditorWindow, ACropThatCannotBeginStoresNoUndoStep) {
  // Makes sure the list is empty at the start, so that the check after the failed attempt means
  // something.
  ASSERT_FALSE(w->UndoGizmo().UndoAvailable());
  doc().CropSize = nullptr; // nothing to copy into the tool
  w->CropMethod();
  EXPECT_FALSE(std::dynamic_pointer_cast<CropModule>(processor().SelectedEffect()));
  EXPECT_FALSE(w->UndoGizmo().UndoAvailable());
  // The palette must not open either, since there is no pass it could end.
  EXPECT_FALSE(CropEditor::Exists());
}

TEST_F(EditorWindow, TheCropPaletteStandsAboveTheWindow) {
  w->CropMethod();
  ASSERT_TRUE(CropEditor::Exists());
  CropEditor& palette = CropEditor::Shared();
  // The native window exists once the palette has been shown; the transient parent is set on it
  // and not on the widget.
  ASSERT_TRUE(palette.windowHandle());
  // A transient parent is what tells the window system to keep the palette above the main window.
  EXPECT_EQ(palette.windowHandle()->transientParent(), w->windowHandle());
  EXPECT_EQ(palette.windowType(), Qt::Tool);
  w->CropMethod();
  EXPECT_FALSE(CropEditor::Exists());
}

TEST_F(EditorWindow, ExportOpensTheDialogOnTheEditedPhoto) {
  // The call returns while the dialog is still open, so the editor can go on working behind it,
  // which the next test relies on.
  EXPECT_FALSE(w->_FileSaveACopyAs_Action());
  SaveAsCopy& d = SaveAsCopy::Instance();
  EXPECT_TRUE(d.Visible());
  EXPECT_EQ(d.nWidth.text().toInt(), doc().Width());
  d.Close();
}

// What the editor does to the photo while its Export is open (a style, an
// effect, a turn, a crop once applied) is followed at once: the dialog's
// target is the photo's size again where it changed, and Save writes the
// photo as the editor renders it now.
TEST_F(EditorWindow, ExportFollowsWhatTheEditorDoesToThePhoto) {
  QTemporaryDir dir;
  // The style is recorded while sepia is on, and the reset then takes sepia off, so the click on
  // the tile brings a visible change.
  auto sepiaStyle = [&] {
    select<EffectModuleSepia>();
    const int firstTile = giveStyles();
    processor().Reset();
    processor().UpdatePreview(false);
    QTest::mouseClick(&w->myStylesBar(), Qt::LeftButton, {}, QPoint(firstTile, 40));
  };
  const struct {
    const char* name;
    bool cropped;
    std::function<void()> change;
  } changes[] = {
      {"a style", false, sepiaStyle},
      {"an effect", false, [&] { select<EffectModuleVignette>(); }},
      {"a turn", false, [&] { w->_RotateAndFlipRotate90_Action(); }},
      {"a crop", true,
       [&] {
         ASSERT_TRUE(startCrop(0.25, 0.2, 0.5, 0.6));
         // The pass under way shows the whole photo, which is not the photo's
         // state: the dialog stays on what it copied.
         QCoreApplication::processEvents();
         // 0.8 of 300 is 240, the crop set before the pass. Had the dialog followed the running
         // pass, it would show the whole width of 300.
         EXPECT_EQ(SaveAsCopy::Instance().Size.TargetWidth(), 240) << "while cropping";
         QTest::mouseClick(&CropEditor::Shared().ApplyButton(), Qt::LeftButton);
       }},
  };
  int n = 0;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    // Each change starts from the same photo: stacks at their defaults, no turn, and a crop that
    // is on for the last case only.
    processor().Reset();
    doc().Rotation = 0;
    doc().Crop = c.cropped;
    doc().CropOffSet = Pair::Create(0.1, 0.1);
    doc().CropSize = Pair::Create(0.8, 0.8);
    processor().UpdatePreview(true);
    EXPECT_FALSE(w->_FileSaveACopyAs_Action());
    SaveAsCopy& d = SaveAsCopy::Instance();
    // The file is compared pixel for pixel below, so the format chosen has to be one without loss;
    // the name ends in .png accordingly.
    d.format.setCurrentIndex(2);
    const std::string copied = processor().StyleData();
    // The source the dialog took when it opened; a different one afterwards shows that it copied
    // the photo again.
    const ExportSourceRef before = d.EstimateRequest().source;
    c.change();
    // Lets the queued work run, so the dialog can take over the change before it is read.
    QCoreApplication::processEvents();
    ASSERT_FALSE(d.IsClosed());
    // The changes differ in what they touch: style and effect alter the stacks, the turn the
    // rotation and the crop the size. One of the three has to be different.
    EXPECT_TRUE(processor().StyleData() != copied || doc().Rotation != 0 ||
                doc().CropSize->Left.DoubleValue() != 0.8)
        << "the photo changed";
    EXPECT_NE(d.EstimateRequest().source, before) << "the dialog follows";
    EXPECT_EQ(d.Size.TargetWidth(), doc().Width());
    EXPECT_EQ(d.Size.TargetHeight(), doc().Height());
    const QString file = QDir(dir.path()).filePath("followed" + QString::number(n++) + ".png");
    // The answer refers to `file`, a variable of this pass of the loop, so it is taken out again
    // right after the save.
    SaveAsDialog::SetAnswerForTesting(
        [&](const SaveAsDialog&) { return FolderItem::FromPath(file.toStdString()); });
    d.saveButton_Action();
    SaveAsDialog::SetAnswerForTesting(nullptr);
    ASSERT_TRUE(d.IsClosed());
    // The expected picture is worked out from the document as it stands now: scaled to its current
    // size and run through the processor, apart from the dialog.
    const PictureRef expected = processor().Process(
        SharedZevevadOzevaru::Scale(doc().Image(), doc().Width(), doc().Height(),
                                    SharedZevevadOzevaru::kScaleExact),
        true);
    const QImage written = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(written.size(), expected->image().size());
    // Differing pixels are counted over the whole picture with the top byte masked off, as it
    // holds no colour in this format.
    int differing = 0;
    for (int y = 0; y < written.height(); ++y)
      for (int x = 0; x < written.width(); ++x)
        differing += (written.pixel(x, y) & 0xFFFFFF) != (expected->image().pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << "Save writes the photo as it is now";
  }
}

TEST_F(EditorWindow, ThePalettesApplyAndCancelEndThePassOnTheDocument) {
  // The two passes differ in the button pressed, and `apply` then gives the expected value of each
  // check.
  for (bool apply : {true, false}) {
    doc().Crop = false;
    doc().Dirty = false;
    // The crop the document starts with. Cancel must leave these numbers alone, while Apply puts
    // in those of the frame below.
    doc().CropOffSet = Pair::Create(0.1, 0.1);
    doc().CropSize = Pair::Create(0.8, 0.8);
    w->CropMethod();
    auto m = std::dynamic_pointer_cast<CropModule>(processor().SelectedEffect());
    ASSERT_TRUE(m);
    // Moves the frame in the module alone; the document does not take it over before Apply.
    m->CropOffset = Pair::Create(0.25, 0.2);
    m->CropSize = Pair::Create(0.5, 0.6);
    QTest::mouseClick(apply ? &CropEditor::Shared().ApplyButton()
                            : &CropEditor::Shared().cancelButton(),
                      Qt::LeftButton);
    EXPECT_FALSE(std::dynamic_pointer_cast<CropModule>(processor().SelectedEffect()));
    EXPECT_EQ(doc().Crop, apply);
    // A cancelled pass must not leave the photo looking changed, or closing would ask about saving
    // it.
    EXPECT_EQ(doc().Dirty, apply);
    // After Apply the offset is the frame's 0.25, after Cancel still the 0.1 from before.
    EXPECT_DOUBLE_EQ(doc().CropOffSet->Left.DoubleValue(), apply ? 0.25 : 0.1);
    EXPECT_DOUBLE_EQ(doc().CropSize->Right.DoubleValue(), apply ? 0.6 : 0.8);
    EXPECT_TRUE(w->AdvancedPanel().Enabled()) << "the editor's controls come back";
    ToolButton* crop =
        ToolButtons::itemViaIdentifier(&w->rbToolBar(), App::ApplicationIdentifier() + ".crop");
    ASSERT_TRUE(crop);
    EXPECT_FALSE(crop->Pushed());
    EXPECT_FALSE(CropEditor::Exists());
  }
}

// Leaving the photo while cropping: the commands that would are not offered,
// and a road that opens another photo all the same (File > Open's own
// handler, a drop) ends the pass first, so the next photo is not locked.
TEST_F(EditorWindow, APhotoOpenedWhileCroppingTakesAStyleAtOnce) {
  QTemporaryDir dir;
  const QString next = nextPhoto(dir);
  const FolderItemRef nextFile = FolderItem::FromPath(next.toStdString());
  // Answers the file question of the Open command. The other road, the drop, brings the file
  // itself.
  SetOpenFolderItemAnswerForTesting(
      [&](const std::string&, const std::string&) { return nextFile; });
  const std::function<void()> roads[] = {
      [&] { w->_FileOpen_Action(); },
      [&] {
        auto drop = std::make_shared<DragItem>();
        drop->Files = {nextFile};
        w->MyDisplay_DropObject(drop, 0);
        // A drop does not open the photo inside the handler, so the event queue has to run before
        // the name is checked.
        QCoreApplication::processEvents();
      },
  };
  for (const auto& open : roads) {
    // The style clicked on the road before changed the photo: given up.
    w->SetDirty(false);
    // Puts the first photo back, because the road before left "Next" open.
    w->OpenImage(nullptr, Picture::Create(300, 200), "Photo");
    w->SetDirty(false);
    QApplication::setActiveWindow(w.get()); // the menus' front window
    const int firstTile = giveStyles();
    w->CropMethod();
    ASSERT_TRUE(cropping());
    // The items' state is worked out on an update of the menu bar, so it has to be asked for
    // before `Enabled` is read.
    MenuBar::Update();
    for (const char* name : {"FileOpen", "FileClose"})
      EXPECT_FALSE(w->MenuBarItem(name)->Enabled) << name << " while cropping";
    // Calls the handler or the drop directly, past the menu item that was just found to be off.
    open();
    ASSERT_EQ(doc().Name, "Next");
    EXPECT_FALSE(cropping());
    EXPECT_FALSE(CropEditor::Exists());
    EXPECT_TRUE(w->myStylesBar().Enabled());
    EXPECT_TRUE(w->AdvancedPanel().Enabled());
    QTest::mouseClick(&w->myStylesBar(), Qt::LeftButton, {}, QPoint(firstTile, 40));
    // The tile takes the click, which shows that the lock of the pass did not carry over to the
    // new photo.
    EXPECT_EQ(w->myStylesBar().SelectedItem, 0) << "the next photo takes a style at once";
  }
  SetOpenFolderItemAnswerForTesting(nullptr);
}

// A photo dropped on the preview while a command runs the events itself (a
// save whose progress panel keeps the windows painted) opens once the command
// has returned, never under it.
TEST_F(EditorWindow, APhotoDroppedWhileACommandRunsEventsOpensOnceItHasReturned) {
  QTemporaryDir dir;
  const QString next = nextPhoto(dir);
  w->OpenImage(nullptr, Picture::Create(300, 200), "Photo");
  w->SetDirty(false);
  std::string underTheCommand;
  // Plays the application's main loop. The timer's function below is the command, and it runs
  // events itself while this loop waits for it.
  QEventLoop application;
  QTimer::singleShot(0, &application, [&] {
    bool dropped = false;
    // Queued from inside the command, so the drop arrives while the command is pumping events and
    // not after it.
    QTimer::singleShot(0, &application, [&] {
      auto drop = std::make_shared<DragItem>();
      drop->Files = {FolderItem::FromPath(next.toStdString())};
      w->MyDisplay_DropObject(drop, 0);
      dropped = true;
    });
    // Runs events in short turns of up to 10 milliseconds until the drop has been handled.
    while (!dropped)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // One more round after the drop: a photo queued to open without regard to the running command
    // would open here and be caught.
    QCoreApplication::processEvents();
    // Recorded now and compared after the loop has ended, because by then the photo may rightly
    // have changed.
    underTheCommand = doc().Name;
    application.quit();
  });
  application.exec();
  EXPECT_EQ(underTheCommand, "Photo");
  // Waits up to five seconds, as the opening is queued and happens at some later turn of the
  // events.
  EXPECT_TRUE(QTest::qWaitFor([&] { return doc().Name == "Next"; }, 5000));
}

// Close Window while cropping, its question answered Save: the document is
// written with the crop the user applied, and opens again with it.
TEST_F(EditorWindow, ClosingWhileCroppingSavesTheAppliedCrop) {
  QTemporaryDir dir;
  const FolderItemRef package =
      FolderItem::FromPath(QDir(dir.path()).filePath("Cropped.plumPhoto").toStdString());
  // Both questions of the close are answered in advance: where to save, and with null the default
  // button.
  SaveAsDialog::SetAnswerForTesting([&](const SaveAsDialog&) { return package; });
  SetMessageDialogAnswerForTesting([](const MessageDialog&) { return nullptr; }); // Save
  w->CropMethod();
  CropEditor::Shared().AspectRatio().ListIndex(6); // 16:9
  QTest::mouseClick(&CropEditor::Shared().ApplyButton(), Qt::LeftButton);
  // The frame starts at 0.8 of the width, 240 pixels; at 16:9 its height is 240 / 16 x 9 = 135.
  ASSERT_EQ(doc().Width(), 240);
  ASSERT_EQ(doc().Height(), 135);
  w->CropMethod();
  dragOnPicture(0.1, 0.1, 0.3, 0.3); // a pass under way, with another frame
  // The second pass was not applied, so closing must drop its frame and save the 240 by 135 from
  // the first.
  w->_FileClose_Action();
  SetMessageDialogAnswerForTesting(nullptr);
  SaveAsDialog::SetAnswerForTesting(nullptr);
  EXPECT_FALSE(cropping());
  EXPECT_EQ(w->DisplayPane, 0);
  ASSERT_TRUE(package->Exists());
  // Opened again from the file with no picture passed in, so size and crop can come from the saved
  // package alone.
  w->OpenImage(package, nullptr, "");
  EXPECT_EQ(doc().Width(), 240) << "the saved document opens with its crop";
  EXPECT_EQ(doc().Height(), 135);
  EXPECT_TRUE(doc().Crop);
}

// A close of the palette that does not come from the end of the pass (the
// window manager's): the pass ends as Cancel does, the photo as it was.
TEST_F(EditorWindow, ThePalettesCloseEndsThePassAsCancel) {
  doc().Crop = true;
  doc().CropOffSet = Pair::Create(0.2, 0.1);
  doc().CropSize = Pair::Create(0.5, 0.6);
  processor().UpdatePreview(true);
  // The preview as the user sees it with the crop applied; the image after the pass must match it.
  const QImage before = w->MyDisplay().grab().toImage();
  w->CropMethod();
  dragOnPicture(0.5, 0.5, 0.6, 0.6);
  w->MyDisplay().clearFocus(); // the press gave it the focus
  ASSERT_TRUE(CropEditor::Exists());
  // Closes the widget itself, past the Apply and Cancel buttons.
  CropEditor::Shared().close();
  EXPECT_FALSE(cropping());
  EXPECT_FALSE(CropEditor::Exists());
  EXPECT_TRUE(doc().Crop);
  EXPECT_DOUBLE_EQ(doc().CropOffSet->Left.DoubleValue(), 0.2);
  EXPECT_DOUBLE_EQ(doc().CropSize->Right.DoubleValue(), 0.6);
  // The frame was dragged, but the drag belongs to the cancelled pass and must not count as a
  // change of the photo.
  EXPECT_FALSE(doc().Dirty);
  EXPECT_TRUE(w->myStylesBar().Enabled());
  EXPECT_EQ(w->MyDisplay().grab().toImage(), before) << "the photo as it was";
}

// After Change Orientation, each quarter the frame is dragged to is what the
// crop keeps: the colour of the photo's four quarters tells.
TEST_F(EditorWindow, ACropAfterChangeOrientationKeepsWhatItsFrameShows) {
  // Red and green above, blue and yellow below: the colour that is left after the crop tells which
  // quarter was kept.
  QImage quarters(300, 200, QImage::Format_RGB32);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      quarters.setPixel(x, y,
                        y < 100 ? (x < 150 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                : (x < 150 ? qRgb(0, 0, 255) : qRgb(255, 255, 0)));
  struct Frame {
    // Corner handle drags from the frame (0.1, 0.1, 0.8, 0.8) into the quarter.
    std::vector<std::array<double, 4>> drags;
    // The middle of the frame once its drags are done. In the second case the left edge goes to
    // 0.6 and the lower one to 0.5, so the frame spans 0.6 to 0.9 by 0.1 to 0.5 and its middle is
    // (0.75, 0.3).
    double middleX, middleY;
  } frames[] = {
      {{{0.9, 0.9, 0.5, 0.5}}, 0.3, 0.3},
      {{{0.1, 0.1, 0.6, 0.1}, {0.9, 0.9, 0.9, 0.5}}, 0.75, 0.3},
      {{{0.9, 0.9, 0.4, 0.9}, {0.1, 0.1, 0.1, 0.6}}, 0.25, 0.75},
      {{{0.1, 0.1, 0.6, 0.6}}, 0.75, 0.75},
  };
  for (const Frame& f : frames) {
    // Gives each frame a number of its own in a failure message: 3.3, 3.75, 7.75 and 8.25.
    SCOPED_TRACE(f.middleX + f.middleY * 10);
    // The crop before is given up: the next picture opens without a question.
    w->SetDirty(false);
    w->OpenImage(nullptr, Picture::FromQImage(quarters), "Quarters");
    w->_EditChangeOrientationTo_Action();
    w->CropMethod();
    ASSERT_TRUE(cropping());
    // With a fixed ratio a dragged corner would not end where the table says; in free form width
    // and height move independently.
    CropEditor::Shared().AspectRatio().ListIndex(9); // free form
    // Read while the pass is running, when the document shows the whole turned photo; the colour
    // under the frame's middle is the one the crop has to keep.
    const PictureRef shown = doc().Image();
    const QRgb framed = shown->constScanLine(static_cast<int>(
        f.middleY * shown->Height()))[static_cast<int>(f.middleX * shown->Width())];
    for (const auto& d : f.drags)
      dragOnPicture(d[0], d[1], d[2], d[3]);
    QTest::mouseClick(&CropEditor::Shared().ApplyButton(), Qt::LeftButton);
    const PictureRef kept = doc().Image();
    int far = 0;
    // Leaves out an eighth at each side, where neighbouring colours may have been mixed in, and
    // looks at the inner three quarters.
    for (int y = kept->Height() / 8; y < kept->Height() * 7 / 8; ++y)
      for (int x = kept->Width() / 8; x < kept->Width() * 7 / 8; ++x) {
        const QRgb c = kept->constScanLine(y)[x];
        // A pixel counts as wrong when its three channels together are more than 30 away from the
        // framed colour, which allows for rounding.
        far += std::abs(qRed(c) - qRed(framed)) + std::abs(qGreen(c) - qGreen(framed)) +
                   std::abs(qBlue(c) - qBlue(framed)) >
               30;
      }
    EXPECT_EQ(far, 0) << "the kept photo is the framed quarter's colour";
  }
}

// The lowest sum of the three channels in a rectangle: how dark its text is.
int darkest(const QImage& image, const QRect& r) {
  // Starts at white, 765, and goes down with each darker pixel, so black text brings the result
  // near 0.
  int least = 3 * 255;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      least = std::min(least, qRed(c) + qGreen(c) + qBlue(c));
    }
  return least;
}

// The spread of the grey values in a rectangle: the contrast of what it shows.
int spread(const QImage& image, const QRect& r) {
  // The limits start the wrong way round, so the first pixel sets both; an area of one grey gives
  // 0.
  int low = 255, high = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const int v = qGray(image.pixel(x, y));
      low = std::min(low, v);
      high = std::max(high, v);
    }
  return high - low;
}

// While cropping, the controls that take no input draw so: the effect panel's
// Reset button and its push buttons ("Add Text Field"), and the styles bar's
// names and pictures; afterwards they draw as before.
TEST_F(EditorWindow, WhileCroppingTheLockedControlsDrawDisabled) {
  giveStyles();
  EffectStackEditor& panel = w->AdvancedPanel();
  // A fixed size, so the rectangles measured below fall on the same text whatever size the window
  // gave the panel.
  panel.resize(264, 519);
  EffectModuleText& text = select<EffectModuleText>();
  // Looks for the text effect's push button; its index also says how many rows it lies below the
  // block's top.
  int32_t button = -1;
  for (int32_t k = 0; k < text.ControlCount(); ++k)
    if (text.item[static_cast<size_t>(k)]->Type == EffectModuleControl::kPushButton)
      button = k;
  ASSERT_GE(button, 0);
  panel.grab(); // lays the rows out: the text effect's block lies below the panel
  // Scrolls until the block starts 30 pixels below the panel's top, so its buttons are inside the
  // grabbed image.
  w->EffectScrollbar().setValue(panel.selectionTop() - 30);
  const QImage panelBefore = panel.grab().toImage();
  const QImage barBefore = w->myStylesBar().grab().toImage();
  // Read again after the scroll, which has moved the block.
  const int S = panel.selectionTop();
  const QRect reset(panel.resetButtonLeft() + 8, S + 6, 44, 12);
  // The block's first row is its heading and the controls follow one row each, so control 2 would
  // start three rows down.
  const int rowTop = S + EffectStackEditor::kRowHeight * (button + 1);
  // Drawn in from the button's edges, so that its text is measured and not its frame.
  const QRect add((panel.width() - panel.controlWidth()) / 2 + 12, rowTop + 6,
                  panel.controlWidth() - 24, 14);
  const QRect caption(templateSelector::kCategoryColumnWidth, 84, templateSelector::kSlotWidth, 24);
  const QRect categories(10, templateSelector::kCategoryTop + templateSelector::kCategoryRowHeight,
                         140, templateSelector::kCategoryRowHeight * 4);
  // Text has to be found there first, or a rectangle beside it would make the comparison below
  // worthless.
  ASSERT_LT(darkest(panelBefore, reset), 200) << "Reset is written in the text colour";
  ASSERT_LT(darkest(panelBefore, add), 200);

  w->CropMethod();
  const QImage panelDuring = panel.grab().toImage();
  const QImage barDuring = w->myStylesBar().grab().toImage();
  // Disabled text is paler: its darkest pixel must be more than 150 of the 765 lighter than
  // before.
  EXPECT_GT(darkest(panelDuring, reset), darkest(panelBefore, reset) + 150);
  EXPECT_GT(darkest(panelDuring, add), darkest(panelBefore, add) + 150);
  // Contrast has to fall below 60 percent: from a spread of 200 to less than 120.
  EXPECT_LT(spread(barDuring, caption), spread(barBefore, caption) * 6 / 10);
  EXPECT_LT(spread(barDuring, categories), spread(barBefore, categories) * 6 / 10);

  w->CropMethod();
  // An exact match, which also shows that neither the scroll position nor the selection moved
  // during the pass.
  EXPECT_EQ(panel.grab().toImage(), panelBefore);
  EXPECT_EQ(w->myStylesBar().grab().toImage(), barBefore);
}

// Remove in the border selector is for the user's own borders: a border that
// ships with the program offers no Remove and keeps its file.
TEST_F(EditorWindow, OnlyTheUsersOwnBordersCanBeRemoved) {
  ASSERT_GE(BorderStorage::Count(), 1);
  const BorderModuleItemRef builtIn = BorderStorage::item[0];
  ASSERT_TRUE(builtIn->File && builtIn->File->Exists());
  ASSERT_TRUE(BorderStorage::UsersCustomBorderFolder);
  // A border of the user's own, made from the built-in one.
  auto made = std::make_shared<BorderModuleItem>();
  // Takes the picture and settings from the built-in border; name, ID and file are then replaced,
  // so that saving does not touch the original.
  ASSERT_TRUE(made->Load(builtIn->File));
  ASSERT_TRUE(made->Image());
  made->Name = "Mine";
  made->ID = "6A1E0C52-0B7D-4D27-9E11-3F0C2B7A5D01";
  made->GenerateFile();
  ASSERT_TRUE(made->Save());
  // The path is kept as text, because it is still needed after the border has been removed from
  // the storage.
  const QString own = QString::fromStdString(made->File->NativePath());
  BorderStorage::Add(made->File);
  // `Add` puts the new border at the end of the list; the check of the name below confirms it.
  const BorderModuleItemRef mine = BorderStorage::item.back();
  ASSERT_EQ(mine->Name, "Mine");
  const int32_t count = BorderStorage::Count();

  select<EffectModuleBorder>().PushButton(0);
  BorderSelector* selector = BorderSelector::Existing();
  ASSERT_TRUE(selector);
  int questions = 0;
  // Counts the questions and answers Cancel, so a question asked by mistake is noticed without a
  // built-in border being lost.
  SetMessageDialogAnswerForTesting([&](const MessageDialog& d) -> const MessageDialogButton* {
    ++questions;
    return &d.CancelButton;
  });
  auto removeItem = [&](const BorderModuleItemRef& border) {
    // The menu is built for the highlighted border, so the highlight has to come first. Without a
    // Remove item the helper gives an empty reference.
    selector->myViewer().HighLightItem(border->Name, false);
    MenuItemRef base = MenuItem::Create("");
    EXPECT_TRUE(selector->myViewer_ConstructContextualMenu(base, 5, 5));
    for (int i = 0; i < base->Count(); ++i)
      if (base->Item(i)->Tag.StringValue() == "REMOVE")
        return base->Item(i);
    return MenuItemRef();
  };
  MenuItemRef remove = removeItem(builtIn);
  ASSERT_TRUE(remove);
  EXPECT_FALSE(remove->Enabled) << "a built-in border offers no Remove";
  // The action is sent although the item is off: the handler has to refuse by itself and not rely
  // on the menu.
  selector->myViewer_ContextualMenuAction(remove);
  EXPECT_EQ(questions, 0) << "nor asks to remove it";
  EXPECT_TRUE(builtIn->File->Exists());
  EXPECT_EQ(BorderStorage::Count(), count);

  remove = removeItem(mine);
  ASSERT_TRUE(remove);
  EXPECT_TRUE(remove->Enabled);
  // Null stands for the default button, so this time the question is answered with Remove.
  SetMessageDialogAnswerForTesting([](const MessageDialog&) { return nullptr; }); // Remove
  selector->myViewer_ContextualMenuAction(remove);
  SetMessageDialogAnswerForTesting(nullptr);
  EXPECT_FALSE(QFile::exists(own)) << "the user's own border goes to the Trash";
  EXPECT_EQ(BorderStorage::Count(), count - 1);
}

// "Edit This Border..." on a border that ships with the program saves the
// edit as the user's own border; the shipped file stays as it was.
TEST_F(EditorWindow, AnEditedBuiltInBorderBecomesTheUsersOwn) {
  ASSERT_GE(BorderStorage::Count(), 1);
  const BorderModuleItemRef builtIn = BorderStorage::item[0];
  ASSERT_TRUE(builtIn->File && builtIn->File->Exists());
  const std::string name = builtIn->Name;
  QFile shipped(QString::fromStdString(builtIn->File->NativePath()));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  // The bytes before the edit, to be compared with the file afterwards.
  const QByteArray bytes = shipped.readAll();
  // Closed here so that the same QFile can be opened again and read from its start.
  shipped.close();
  const int32_t count = BorderStorage::Count();

  select<EffectModuleBorder>().PushButton(0);
  BorderSelector* selector = BorderSelector::Existing();
  ASSERT_TRUE(selector);
  selector->myViewer().HighLightItem(name, false);
  MenuItemRef edit = MenuItem::Create("Edit");
  edit->Tag = Variant("EDIT");
  QTimer::singleShot(0, [] {
    // Runs inside the modal editor's event loop, which holds up the menu action below. The
    // assertion leaves this function alone; the dialog would stay open if it failed.
    auto* editor = qobject_cast<FrameMaker*>(QApplication::activeModalWidget());
    ASSERT_NE(editor, nullptr);
    editor->name.setText(editor->name.text() + " Mine");
    editor->ifkSaveButton.click();
  });
  EXPECT_TRUE(selector->myViewer_ContextualMenuAction(edit));
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  // The file and the border in memory are checked separately: either could have taken on the
  // edited name.
  EXPECT_TRUE(shipped.readAll() == bytes) << "the shipped file is never written";
  EXPECT_EQ(builtIn->Name, name);
  // The edit adds a border and replaces none.
  ASSERT_EQ(BorderStorage::Count(), count + 1);
  const BorderModuleItemRef mine = BorderStorage::item.back();
  EXPECT_EQ(mine->Name, name + " Mine");
  // The folder decides whose border it is: this one has to lie in the user's own, next to the
  // others made there.
  EXPECT_EQ(mine->File->Parent()->NativePath(),
            BorderStorage::UsersCustomBorderFolder->NativePath());
  EXPECT_TRUE(mine->File->Exists());
}

// The rightmost column of a rectangle that holds text: pixels far from the
// colour at the rectangle's right end, row by row; -1 for none.
int lastInkColumn(const QImage& image, const QRect& r) {
  int last = -1;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    // Taken anew for each row, so a background that changes from top to bottom is not mistaken for
    // text. A pixel counts as ink when its grey is more than 60 away.
    const int background = qGray(image.pixel(r.right(), y));
    for (int x = r.left(); x <= r.right(); ++x)
      if (std::abs(qGray(image.pixel(x, y)) - background) > 60)
        last = std::max(last, x);
  }
  return last;
}

// The palette's pop-up, 160 pixels wide: its face cuts no text (a long one
// ends in an ellipsis) and its open menu shows every row whole.
TEST_F(EditorWindow, ThePalettesPopUpCutsNoText) {
  // The upright photo gives the first entry its ratio of 2:3, one of the texts that has to fit the
  // face.
  w->OpenImage(nullptr, Picture::Create(200, 300), "Portrait");
  w->CropMethod();
  ASSERT_TRUE(CropEditor::Exists());
  PopupMenu& popup = CropEditor::Shared().AspectRatio();
  ASSERT_EQ(popup.List(0), "Current Photo's Ratio 2:3");
  for (int row = 0; row < popup.ListCount(); ++row) {
    if (popup.List(row).empty())
      continue; // a separator
    SCOPED_TRACE(popup.List(row));
    // Choosing the row puts its text on the closed face, where it is measured next.
    popup.ListIndex(row);
    QStyleOptionComboBox opt;
    opt.initFrom(&popup);
    // The style says which part of the box belongs to the text, so the arrow beside it is not
    // taken for ink.
    const QRect field = popup.style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                      QStyle::SC_ComboBoxEditField, &popup);
    const QImage face = popup.grab().toImage();
    // Two pixels are left off above and below, to keep the frame out of the measurement.
    const int ink = lastInkColumn(face, field.adjusted(0, 2, 0, -2));
    EXPECT_GT(ink, field.left()) << "the face shows its text";
    // Ink up to the very edge would mean a letter cut off; a text shortened with an ellipsis ends
    // before it.
    EXPECT_LT(ink, field.right() - 1) << "and cuts none at its edge";
  }
  popup.showPopup();
  QAbstractItemView* menu = popup.view();
  ASSERT_TRUE(menu->isVisible());
  const QImage open = menu->viewport()->grab().toImage();
  for (int row = 0; row < popup.ListCount(); ++row) {
    // The row's rectangle is in the viewport's coordinates, the same as those of the grabbed
    // image.
    const QRect r = menu->visualRect(popup.model()->index(row, 0));
    // Separators have no text to measure, and a row without a rectangle is not laid out.
    if (popup.List(row).empty() || r.isEmpty())
      continue;
    EXPECT_LT(lastInkColumn(open, r.adjusted(0, 2, 0, -2)), r.right() - 4) << popup.List(row);
  }
  popup.hidePopup();
}

// The preview and the effect list show when they hold the keyboard focus.
TEST_F(EditorWindow, ThePreviewAndTheEffectListMarkTheFocus) {
  // A widget can hold the keyboard focus when its window is the active one, which `hasFocus` below
  // depends on.
  w->activateWindow();
  for (QWidget* control : std::initializer_list<QWidget*>{&w->MyDisplay(), &w->AdvancedPanel()}) {
    SCOPED_TRACE(control->metaObject()->className());
    control->clearFocus();
    // Grabbed without the focus, as the picture to compare with both while the focus is there and
    // after it has gone.
    const QImage without = control->grab().toImage();
    // Gives the focus as the Tab key would, the case in which a user most needs to see where it
    // went.
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    EXPECT_NE(control->grab().toImage(), without);
    control->clearFocus();
    EXPECT_EQ(control->grab().toImage(), without);
  }
}

TEST_F(EditorWindow, TheHiddenStylesBarEndsAtHeightZero) {
  w->ShowHideStyles(false);
  // The animation is stepped by hand, so the result does not depend on time; twenty steps are
  // enough for the slide to end.
  for (int i = 0; i < 20; ++i)
    AnimationCore::Tick();
  EXPECT_EQ(w->myStylesBar().height(), 0);
  // Asked in relation to the editor's seat, so the answer is about the slider itself and not about
  // whether the window is on the screen.
  EXPECT_FALSE(w->styleSlider().isVisibleTo(&w->EditorSeat()));
  w->ShowHideStyles(true);
  for (int i = 0; i < 20; ++i)
    AnimationCore::Tick();
  // Shown again, the bar must end at its full height and not a few pixels short from rounding
  // along the way.
  EXPECT_EQ(w->myStylesBar().height(), templateSelector::kHeight);
}

} // namespace
