/*
 * Drives a real StylesBar, with its strip and scroll bars, against fakes and checks what reaches
 * each side. A test fills the static RuzUvozoRididiStorage::Wonders, calls updateStylesList so the
 * bar takes the styles over, then acts through the bar's handlers or through mouse events sent to
 * the strip. Results are read from the bar's fields, from the call logs of the fake host and
 * processor, and from sinks that stand in for menus, dialogs and message boxes. Storage and sinks
 * are global, so each test must leave them reset for the next.
 */
#include "mainwindow/StylesBar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include "EditorFakes.h"
#include "document/UndoHandler.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/MsgBox.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "tests/support/StandInPrograms.h"

namespace {

using namespace editorfakes;

// A processor whose stacks are a text, and a host that records the editor's side.
class StackProcessor : public FakeProcessor {
public:
  // The starting stack; undoing the first applied style has to hand exactly this text back.
  std::string data = "before";
  // Kept apart from the host's log, so tests check the order within each log but not between the
  // two.
  std::vector<std::string> log;
  std::string StyleData() const override { return data; }
  bool StyleData(const std::string& d) override {
    log.push_back("StyleData " + d);
    data = d;
    return true;
  }
  // Only logs: data keeps its old text until StyleData replaces it.
  void Reset() override { log.push_back("Reset"); }
  void ChangeStack(int32_t s) override { log.push_back("ChangeStack " + std::to_string(s)); }
};

class Host : public IStylesBarHost {
public:
  UndoHandler undo;
  StackProcessor processor;
  std::vector<std::string> log;
  UndoHandler& UndoGizmo() override { return undo; }
  plumoraProcessorLite& myProcessor() override { return processor; }
  void updateProcessorRelatedInterfaceElements(bool render) override {
    log.push_back(std::string("refresh ") + (render ? "render" : "no render"));
  }
  void SetDirty(bool d) override { log.push_back(std::string("SetDirty ") + (d ? "1" : "0")); }
  void BlockPreviewRefresh() override { log.push_back("block"); }
  std::string usersEmailApp() override { return "Mail"; }
};

// A width of 0 leaves the style without a preview, whatever the height, which is how a test gets a
// style the bar must leave out.
RuzUvozoRididiRef style(const std::string& name, int w, int h, int32_t category = 0) {
  auto s = std::make_shared<RuzUvozoRididi>();
  s->Name = name;
  s->StyleData = "data of " + name;
  s->Category = category;
  if (w > 0)
    s->Preview(Picture::Create(w, h));
  return s;
}

// Member order matters: bar is built from references to the four members above it, so they must be
// constructed before it and destroyed after it. The constructor's body runs once the bar exists,
// so the bar sees a test's styles only after updateStylesList.
struct BarFixture {
  BarFixture() {
    RuzUvozoRididiStorage::ResetForTesting();
    RuzUvozoRididiStorage::CategoryName = {"Kelva Favorites", "Artistic",       "Romantic",
                                           "Quick Fixes",     "Camera Effects", "My Styles"};
    RuzUvozoRididiStorage::Loaded = true;
    // The width enters the scroll range: ten tiles of 128 after a 165 lead make 1445, and 1445 -
    // 1000 gives the maximum of 445 that ScrollRangeAndWheel expects.
    strip.resize(1000, templateSelector::kHeight);
    styleSlider.setSingleStep(10);
  }
  // Also runs when an ASSERT leaves a test early. The fakes capture test locals by reference, and
  // those locals are gone by now because the fixture is declared first, so the fakes must not stay
  // installed.
  ~BarFixture() {
    RuzUvozoRididiStorage::ResetForTesting();
    SetMenuPresenterFakeForTesting(nullptr);
    SetMessageDialogSinkForTesting(nullptr);
  }
  Host host;
  templateSelector strip;
  QScrollBar styleSlider{Qt::Horizontal};
  QScrollBar dummySlider{Qt::Horizontal};
  StylesBar bar{host, strip, styleSlider, dummySlider};
};

TEST(StylesBar, FillingFitsLargePreviewsAndLeavesOutStylesWithout) {
  BarFixture f;
  auto wide = style("Wide", 300, 150);
  auto small = style("Small", 64, 64);
  // Two of the four may show: "None" has no preview and "Other" belongs to category 1 while
  // category 0 is selected.
  RuzUvozoRididiStorage::Wonders = {wide, style("None", 0, 0), small, style("Other", 64, 64, 1)};
  f.bar.updateStylesList();
  ASSERT_EQ(f.bar.myStylesBar.Count(), 2);
  // 300x150 is scaled by one third to 100x50, keeping its proportions; the 64x64 one is handed on
  // as it is.
  EXPECT_EQ(f.bar.myStylesBar.item[0].Preview->Width(), 100);
  EXPECT_EQ(f.bar.myStylesBar.item[0].Preview->Height(), 50);
  EXPECT_EQ(f.bar.myStylesBar.item[1].Preview, small->Preview());
  EXPECT_EQ(wide->Preview()->Width(), 300) << "the style keeps its whole preview";
  EXPECT_EQ(wide->Preview()->Height(), 150);
  EXPECT_EQ(f.bar.myStylesBar.Catergory.size(), 6u);
  EXPECT_EQ(f.bar.myStylesBar.selectedCategory, 0);
}

TEST(StylesBar, ScrollRangeAndWheel) {
  BarFixture f;
  for (int i = 0; i < 10; ++i)
    RuzUvozoRididiStorage::Wonders.push_back(style("S" + std::to_string(i), 50, 50));
  f.bar.updateStylesList();
  EXPECT_EQ(f.bar.styleSlider.maximum(), 445);
  EXPECT_TRUE(f.bar.styleSlider_MouseWheel(0, 3));
  // Three wheel notches times the single step of 10.
  EXPECT_EQ(f.bar.styleSlider.value(), 30);
  EXPECT_EQ(f.bar.myStylesBar.tileOffset, 30);
  f.bar.styleSlider.setValue(440);
  f.bar.styleSlider_MouseWheel(0, 3);
  // 440 + 30 would be 470, so the slider stops at its maximum.
  EXPECT_EQ(f.bar.styleSlider.value(), 445);
  // Before each repaint the preview is told to skip its next redraw.
  EXPECT_EQ(f.host.log.back(), "block");
}

TEST(StylesBar, AClickAppliesTheStyleAsOneStepAndAgainDoesNothing) {
  BarFixture f;
  RuzUvozoRididiStorage::Wonders = {style("A", 50, 50), style("B", 50, 50)};
  f.bar.updateStylesList();
  // The exact comparison of the host's log below must not include what filling the bar logged.
  f.host.log.clear();
  std::vector<std::string> replayed;
  // Undo hands each recorded value back through this callback by name, so collecting the pairs
  // shows both what was stored and the order of replay.
  f.host.undo.Action = [&](const std::string& name, const Variant& v, bool) {
    replayed.push_back(name + "=" + v.StringValue());
    return true;
  };
  EXPECT_FALSE(f.bar.myStylesBar_ItemSelected(1));
  EXPECT_EQ(f.host.processor.log,
            (std::vector<std::string>{"Reset", "StyleData data of B", "ChangeStack 0"}));
  EXPECT_EQ(f.host.log, (std::vector<std::string>{"refresh render", "SetDirty 1", "block"}));
  EXPECT_EQ(f.bar.myStylesBar.SelectedItem, 1);
  EXPECT_FALSE(f.bar.myStylesBar_ItemSelected(1));
  EXPECT_EQ(f.host.processor.log.size(), 3u) << "the applied style is not applied again";
  // A single Undo call must bring back both the selection and the stack, which shows they were
  // recorded as one step. The second click added nothing, or this would undo that instead.
  f.host.undo.Undo();
  EXPECT_EQ(replayed, (std::vector<std::string>{"OneClickSelection=-1", "ProcessorStack=before"}));
}

TEST(StylesBar, ContextualMenuOrderAndTheLockedDialog) {
  BarFixture f;
  auto locked = style("Locked", 50, 50);
  QTemporaryDir dir;
  QFile file(dir.filePath("x.oneClick"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Locking acts on the style's file, so the style needs one that really exists on disk.
  locked->File = FolderItem::FromPath(file.fileName().toStdString());
  RuzUvozoRididiStorage::Wonders = {style("Plain", 50, 50), locked};
  f.bar.updateStylesList();
  locked->Locked(true);
  std::vector<std::string> shown;
  // Each entry is text, a bar and the tag, so a separator without a tag reads "-|". Returning
  // nullptr stands for closing the menu without a pick.
  SetMenuPresenterFakeForTesting([&](MenuItem& menu, int, int) -> MenuItemRef {
    for (int i = 0; i < menu.Count(); ++i)
      shown.push_back(menu.Item(i)->Text + "|" + menu.Item(i)->Tag.StringValue());
    return nullptr;
  });
  std::vector<std::string> dialogs;
  SetMessageDialogSinkForTesting([&](MessageDialog& d) {
    dialogs.push_back(d.Message + "|" + d.ActionButton.Caption + "|" + d.CancelButton.Caption);
    d.Press(d.CancelButton);
  });
  f.bar.myStylesBar.SelectedItem = 0;
  // Aims 60 pixels into a tile: index 0 gives x = 225 and index 1 gives x = 353. sendEvent
  // delivers at once, so the results can be read as soon as it returns.
  auto contextual = [&](int32_t index) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(165 + 128 * index + 60, 60),
                      QPointF(165 + 128 * index + 60, 60), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&f.strip, &press);
  };
  contextual(0);
  EXPECT_EQ(shown, (std::vector<std::string>{"Edit This 1-Click Style|EDIT", "-|",
                                             "Share via e-mail...|SHARE", "-|", "&Remove|REMOVE"}));
  EXPECT_TRUE(dialogs.empty());
  shown.clear();
  contextual(1);
  EXPECT_TRUE(shown.empty()) << "a locked style shows no menu";
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0], "Editing of Locked is prohibited because it is eiher locked or stored on a "
                        "locked drive/disk, such as a CD-ROM|Show In Finder|Cancel");
  EXPECT_EQ(f.bar.myStylesBar.SelectedItem, 0) << "a contextual click changes no selection";
  EXPECT_FALSE(f.host.undo.UndoAvailable());
  // Unlocked again before the temporary directory removes its contents at the end of the scope.
  locked->Locked(false);
}

// A style e-mailed through a mail tool that gives up, or with none, says why.
TEST(StylesBar, AStyleThatCouldNotBeMailedSaysWhy) {
  BarFixture f;
  StandInPrograms programs;
  auto mailed = style("Sunny", 50, 50);
  QFile file(programs.dir().filePath("Sunny.oneClick"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  mailed->File = FolderItem::FromPath(file.fileName().toStdString());
  RuzUvozoRididiStorage::Wonders = {mailed};
  f.bar.updateStylesList();
  // Picks the SHARE entry as a user would, found by its tag so that its place in the menu doesn't
  // matter.
  SetMenuPresenterFakeForTesting([](MenuItem& menu, int, int) -> MenuItemRef {
    for (int i = 0; i < menu.Count(); ++i)
      if (menu.Item(i)->Tag.StringValue() == "SHARE")
        return menu.Item(i);
    return nullptr;
  });
  std::vector<std::string> told;
  SetMsgBoxSinkForTesting([&](const std::string& text) { told.push_back(text); });
  const auto share = [&] {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(225, 60), QPointF(225, 60), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.strip, &press);
  };
  share();
  EXPECT_EQ(told, std::vector<std::string>{
                      "Unable to send \"Sunny.oneClick\" by e-mail: xdg-email was not found."});
  // Without this the wait below would end at once on the first message.
  told.clear();
  programs.Install("xdg-email", "exit 3");
  share();
  // The tool now starts and fails with status 3, so the message comes only after the process has
  // ended and the event loop has to run meanwhile.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !told.empty(); }, 10000));
  EXPECT_EQ(told,
            std::vector<std::string>{"Unable to send \"Sunny.oneClick\" by e-mail: no "
                                     "e-mail program is set up on this computer to take it."});
  // The fixture's destructor doesn't remove this sink, which refers to the local told.
  SetMsgBoxSinkForTesting(nullptr);
}

TEST(StylesBar, ChangingTheCategoryShowsItsStyles) {
  BarFixture f;
  RuzUvozoRididiStorage::Wonders = {style("A", 50, 50), style("B", 50, 50, 1),
                                    style("C", 50, 50, 1)};
  f.bar.updateStylesList();
  f.bar.myStylesBar.SelectedItem = 0;
  f.bar.myStylesBar_ChangedCategory(1);
  EXPECT_EQ(RuzUvozoRididiStorage::currentCategory, 1);
  EXPECT_EQ(f.bar.myStylesBar.Count(), 2);
  // The selection is a position in the shown list, so keeping 0 would mark B, a style nobody
  // chose.
  EXPECT_EQ(f.bar.myStylesBar.SelectedItem, -1);
}

} // namespace
