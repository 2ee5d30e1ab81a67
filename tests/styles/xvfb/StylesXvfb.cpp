// The styles strip and the style editor on a real X server with a window
// manager (run by tests/uikit/xvfb/xvfb-run-test.sh): where they show, and a
// screenshot of each in PD_SCREENSHOT_DIR (the temporary folder by default)
// for review.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/framework/Keyboard.h"
#include "platform/framework/SpecialFolder.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "styles/oneClickEditor.h"
#include "styles/templateSelector.h"
#include "tests/styles/StylesTestSupport.h"
#include "tests/support/WindowSystem.h"

namespace {

constexpr int kWait = 10000;

void screenshot(const char* name) {
  const QString dir = qEnvironmentVariable("PD_SCREENSHOT_DIR", QDir::tempPath());
  QProcess::execute("import", {"-window", "root", dir + "/" + name});
}

// The built-in styles, with the user's folder in a temporary place.
class WithWindowManager : public ::testing::Test {
protected:
  WithWindowManager() {
    fixture.host->resources = SpecialFolder::Resources();
    RuzUvozoRididiStorage::Load();
  }
  StylesFixture fixture;
};

TEST_F(WithWindowManager, TheStylesStripShowsTheCategoryAndItsThumbnails) {
  QWidget window;
  window.resize(770, templateSelector::kHeight + 12);
  templateSelector strip(&window);
  strip.setGeometry(0, 0, 770, templateSelector::kHeight);
  QScrollBar bar(Qt::Horizontal, &window);
  bar.setGeometry(165, templateSelector::kHeight, 605, 12);
  bar.setSingleStep(10);
  bar.setPageStep(128);
  QObject::connect(&bar, &QScrollBar::valueChanged, &strip, [&](int v) {
    strip.tileOffset = std::max(0, v);
    strip.Update();
  });
  strip.myScrollBar = &bar;
  strip.Catergory = RuzUvozoRididiStorage::CategoryName;
  strip.selectedCategory = 4;
  RuzUvozoRididiStorage::currentCategory = 4;
  for (int32_t i = 0; i < RuzUvozoRididiStorage::Count(); ++i) {
    const RuzUvozoRididiRef style = RuzUvozoRididiStorage::item(i);
    strip.Add(style->Name, style->Preview(), Variant(style), true);
  }
  strip.SelectedItem = 1;
  strip.updateScrollBar();
  window.show();
  ASSERT_TRUE(WindowSystem::WaitFramed(window));
  ASSERT_GE(strip.Count(), 3);
  EXPECT_EQ(strip.height(), templateSelector::kHeight);
  WindowSystem::Drawn(window);
  screenshot("styles-strip.png");

  // Scrolled with more thumbnails than fit: the cut line at the column's edge.
  RuzUvozoRididiStorage::currentCategory = -1;
  strip.RemoveAllItems();
  for (int32_t i = 0; i < RuzUvozoRididiStorage::Count(); ++i) {
    const RuzUvozoRididiRef style = RuzUvozoRididiStorage::item(i);
    strip.Add(style->Name, style->Preview(), Variant(style), true);
  }
  strip.updateScrollBar();
  ASSERT_GT(bar.maximum(), 0);
  bar.setValue(bar.maximum() / 2);
  WindowSystem::Drawn(window);
  screenshot("styles-strip-scrolled.png");
}

TEST_F(WithWindowManager, TheStyleEditorOpensCentredWithEveryControlInPlace) {
  Keyboard::SetModifiersForTesting(Qt::AltModifier);
  RuzUvozoRididiStorage::currentCategory = -1;
  ASSERT_GT(RuzUvozoRididiStorage::Count(), 0);
  const RuzUvozoRididiRef style = RuzUvozoRididiStorage::item(0);
  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<oneClickEditor*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WindowSystem::WaitFramed(*w));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(w->geometry().center().x(), screen.center().x(), 30);
    EXPECT_EQ(w->size(), QSize(oneClickEditor::kWidth, oneClickEditor::kHeight));
    for (QWidget* c : {static_cast<QWidget*>(&w->name), static_cast<QWidget*>(&w->description)})
      EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint()), c->size()))) << "inside";
    WindowSystem::Drawn(*w);
    screenshot("style-editor.png");
    w->PagePanel1.setCurrentIndex(1);
    WindowSystem::Drawn(*w);
    EXPECT_TRUE(w->categoryMenu.isVisible());
    screenshot("style-editor-contact.png");
    checked = true;
    w->ifkCancel.click();
  });
  EXPECT_EQ(oneClickEditor::edit1Click(style, ""), nullptr);
  EXPECT_TRUE(checked);
  Keyboard::SetModifiersForTesting(std::nullopt);
}

} // namespace
