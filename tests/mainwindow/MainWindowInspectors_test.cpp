// The main window's Get Info and Quick Look reach the inspectors.
#include <QApplication>
#include <gtest/gtest.h>

#include "inspectors/FileInfoWindow.h"
#include "inspectors/QuickLookWindow.h"
#include "tests/mainwindow/MainWindowTestSupport.h"

namespace {

class Inspectors : public MainWindowTest {
protected:
  // The information panels shown now, by title.
  static std::vector<std::string> panels() {
    std::vector<std::string> titles;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* panel = qobject_cast<FileInfoWindow*>(w); panel && panel->isVisible())
        titles.push_back(panel->Title());
    return titles;
  }
};

TEST_F(Inspectors, GetInfoInTheEditorShowsTheDocumentsFile) {
  auto doc = inEditor(false, true);
  ASSERT_TRUE(doc->File);
  EXPECT_TRUE(w()._FileGetInfo_Action());
  EXPECT_EQ(panels(), std::vector<std::string>{doc->File->Name() + " info"});
}

TEST_F(Inspectors, QuickLookWithNothingSelectedShowsNothing) {
  EXPECT_FALSE(w()._FileQuickLook_Action());
  EXPECT_FALSE(QuickLookWindow::Exists());
}

} // namespace
