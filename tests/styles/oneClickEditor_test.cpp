/*
 * Opens the modal style editor through oneClickEditor::edit1Click and works its controls while it
 * shows. The fixture's run queues the test's actions, opens the editor and passes on its answer,
 * which is the style after a save and null after a dismissal. Tests then look at the style in
 * memory, at its file read back from disk and at the user details in the fake host. The sample
 * photo and the catalogue are in place before an editor opens.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Keyboard.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "styles/oneClickEditor.h"
#include "tests/document/DocumentTestSupport.h"
#include "tests/styles/StylesTestSupport.h"

namespace {

// A strong red, easily told from the blue stored previews, so a test can see whether the well
// shows the rendered photo or the old preview.
constexpr Pixel32 kSampleColour = makePixel(220, 60, 40);

class Editor : public ::testing::Test {
protected:
  Editor() {
    fixture.host->putSamplePhoto(Solid(64, 48, kSampleColour));
    RuzUvozoRididiStorage::Load();
    // The stacks of a processor that has just started leave the photo's colours nearly as they
    // are, which lets a test compare the rendering with kSampleColour.
    plumoraProcessorLite editorsProcessor;
    editorsProcessor.Startup();
    editorsStack = editorsProcessor.StyleData();
  }
  // The modifier override outlives the test that set it, so it is cleared here, where it also runs
  // after a failed assertion.
  ~Editor() override { Keyboard::SetModifiersForTesting(std::nullopt); }

  // Opens the editor on style and, once it shows, runs act on it; closes it
  // with Cancel when act left it open. Answers what edit1Click returned.
  RuzUvozoRididiRef run(const RuzUvozoRididiRef& style, const std::string& title,
                        const std::function<void(oneClickEditor&)>& act) {
    bool ran = false;
    // Capturing the locals by reference works because edit1Click blocks until the editor closes,
    // and the timer fires inside that wait.
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<oneClickEditor*>(QApplication::activeModalWidget());
      if (!w) {
        ADD_FAILURE() << "no editor is showing";
        return;
      }
      act(*w);
      ran = true;
      // Save or Escape may have closed the window already. If not, as after a refused save, Cancel
      // ends the modal loop and the answer becomes null.
      if (w->isVisible())
        w->ifkCancel.click();
    });
    RuzUvozoRididiRef answer = oneClickEditor::edit1Click(style, title);
    // Catches an edit1Click that returned before the actions were carried out, when the test's own
    // checks would not have run.
    EXPECT_TRUE(ran);
    return answer;
  }

  RuzUvozoRididiRef savedStyle(const std::string& name, const PictureRef& preview = nullptr) {
    RuzUvozoRididiRef s = MakeStyle(name, 2, "OLD");
    s->Creator = "Ada";
    s->ContactLink = "ada@example.org";
    s->Description = "A look";
    if (preview)
      s->Preview(preview);
    // Adding the style to the catalogue also gives it its file, which tests read through s->File.
    EXPECT_TRUE(RuzUvozoRididiStorage::Add(s));
    return s;
  }

  StylesFixture fixture;
  Shown shown;
  std::string editorsStack;
};

TEST_F(Editor, TheTitleIsTheGivenOneOrTheEditTitle) {
  RuzUvozoRididiRef s = MakeStyle("A", 5);
  std::string title;
  // An empty title selects the editor's own one for editing.
  run(s, "", [&](oneClickEditor& w) { title = w.windowTitle().toStdString(); });
  EXPECT_EQ(title, "Edit 1-Click Style");
  run(s, oneClickEditor::kTitleCreateRuzUvozoRididi(),
      [&](oneClickEditor& w) { title = w.windowTitle().toStdString(); });
  EXPECT_EQ(title, "Create New 1-Click Style");
}

TEST_F(Editor, TheWindowShowsTheStyleAndItsControlsWhereTheyBelong) {
  RuzUvozoRididiRef s = savedStyle("Warm");
  run(s, "", [&](oneClickEditor& w) {
    EXPECT_EQ(w.size(), QSize(400, 491));
    EXPECT_EQ(w.name.text(), "Warm");
    EXPECT_EQ(w.description.toPlainText(), "A look");
    EXPECT_EQ(w.creatorsname.text(), "Ada");
    EXPECT_EQ(w.creatorsContact.text(), "ada@example.org");
    EXPECT_EQ(w.categoryMenu.ListCount(), 6);
    EXPECT_EQ(w.categoryMenu.List(5), "My Styles");
    // The rows follow the category numbers, so savedStyle's category 2 selects row 2.
    EXPECT_EQ(w.categoryMenu.ListIndex(), 2);
    EXPECT_EQ(w.name.selectedText(), "Warm");
    // Mapped to the window because the field's own geometry is relative to its parent.
    EXPECT_EQ(w.name.mapTo(&w, QPoint()), QPoint(112, 262));
    EXPECT_EQ(w.description.geometry().size(), QSize(360, 111));
    EXPECT_EQ(w.sttext[1].text(), "Description:");
    // The right edge is 300 + 80 = 380 and the bottom 451 + 20 = 471, which leaves 20 pixels to
    // both edges of the 400 by 491 window.
    EXPECT_EQ(w.ifkSaveButton.geometry(), QRect(300, 451, 80, 20));
    EXPECT_EQ(w.PagePanel1.tabText(1), "Contact");
    EXPECT_EQ(w.UpdateButton.toolTip().toStdString(), oneClickEditor::kUpdateHelpTag());
  });
}

TEST_F(Editor, SaveStaysDisabledUntilTheUserChangesSomething) {
  // Gives the Update case stacks to take over from the photo editor.
  fixture.host->photoEditorStyleData = editorsStack;
  struct Case {
    const char* what;
    std::function<void(oneClickEditor&)> edit;
  };
  const Case cases[] = {
      {"name", [](oneClickEditor& w) { QTest::keyClicks(&w.name, "x"); }},
      {"description", [](oneClickEditor& w) { QTest::keyClicks(&w.description, "x"); }},
      {"creator", [](oneClickEditor& w) { QTest::keyClicks(&w.creatorsname, "x"); }},
      {"contact", [](oneClickEditor& w) { QTest::keyClicks(&w.creatorsContact, "x"); }},
      {"category", [](oneClickEditor& w) { w.categoryMenu.ListIndex(4); }},
      {"Update", [](oneClickEditor& w) { w.UpdateButton.click(); }},
      {"preview",
       [](oneClickEditor& w) {
         QTest::mouseClick(&w.ImageWell1, Qt::LeftButton, {}, QPoint(100, 100));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a newly saved style and ends with run's Cancel, so a change made in
    // one can't enable Save in the next.
    run(savedStyle(c.what), "", [&](oneClickEditor& w) {
      EXPECT_FALSE(w.ifkSaveButton.isEnabled());
      c.edit(w);
      EXPECT_TRUE(w.ifkSaveButton.isEnabled());
    });
  }
}

TEST_F(Editor, TheCategoryPopupShowsOnlyWithOptionHeldAndAHiddenOneKeepsTheCategory) {
  RuzUvozoRididiRef s = savedStyle("Warm");
  // Starts as the opposite of what is expected, so the check fails if the callback never sets it.
  bool shownPopup = true;
  EXPECT_EQ(run(s, "",
                [&](oneClickEditor& w) {
                  shownPopup = !w.categoryMenu.isHidden();
                  // The name shows selected, so typing replaces it.
                  QTest::keyClicks(&w.name, "Cooler");
                  w.ifkSaveButton.click();
                }),
            s);
  EXPECT_FALSE(shownPopup);
  EXPECT_EQ(s->Category, 2);

  // Qt reports the Option key as Alt. It is set before the editor opens, as the popup's visibility
  // is already checked when the actions start.
  Keyboard::SetModifiersForTesting(Qt::AltModifier);
  run(s, "", [&](oneClickEditor& w) {
    shownPopup = !w.categoryMenu.isHidden();
    w.categoryMenu.ListIndex(1);
    w.ifkSaveButton.click();
  });
  EXPECT_TRUE(shownPopup);
  EXPECT_EQ(s->Category, 1);
  // Loading into a second object proves that the values reached the file and not just s.
  RuzUvozoRididi back;
  ASSERT_TRUE(back.Load(s->File));
  EXPECT_EQ(back.Category, 1);
  EXPECT_EQ(back.Name, "Cooler");
}

TEST_F(Editor, ACategoryWithoutARowOpensWithNoneSelectedAndIsWrittenBackUnchanged) {
  RuzUvozoRididiRef s = savedStyle("Odd");
  // The popup has rows 0 to 5, so 7 matches none of them. The save must keep the 7 and not store
  // the popup's -1.
  s->Category = 7;
  int row = 0;
  run(s, "", [&](oneClickEditor& w) {
    row = w.categoryMenu.ListIndex();
    // Save is disabled until something changes, so an edit is needed before the click.
    QTest::keyClicks(&w.description, "!");
    w.ifkSaveButton.click();
  });
  EXPECT_EQ(row, -1);
  EXPECT_EQ(s->Category, 7);
}

TEST_F(Editor, UpdateThenCancelLeavesTheStyleAsItWas) {
  fixture.host->photoEditorStyleData = editorsStack;
  const PictureRef stored = Solid(100, 50, makePixel(20, 20, 200));
  RuzUvozoRididiRef s = savedStyle("Kept", stored);
  const std::string fileBefore = ReadWhole(*s->File);
  PictureRef shownAfterUpdate;
  EXPECT_EQ(run(s, "",
                [&](oneClickEditor& w) {
                  // The 100 by 50 preview is enlarged 2.5 times to 250 by 125.
                  EXPECT_EQ(w.ImageWell1.Image()->Width(), 250) << "the stored preview, fitted";
                  w.UpdateButton.click();
                  shownAfterUpdate = w.ImageWell1.Image();
                  w.ifkCancel.click();
                }),
            nullptr);
  ASSERT_NE(shownAfterUpdate, nullptr);
  // A point near the middle of the rendered picture, away from its edges. The tolerance of 6
  // allows for JPEG and scaling.
  const Pixel32 px = shownAfterUpdate->constScanLine(90)[120];
  EXPECT_NEAR(red(px), red(kSampleColour), 6) << "the sample photo rendered";
  EXPECT_NEAR(green(px), green(kSampleColour), 6);
  EXPECT_NEAR(blue(px), blue(kSampleColour), 6);
  EXPECT_EQ(s->StyleData, "OLD");
  // Compares pointers: the style must still hold the same picture object, not one that merely
  // looks alike.
  EXPECT_EQ(s->Preview(), stored);
  EXPECT_EQ(ReadWhole(*s->File), fileBefore);
}

TEST_F(Editor, UpdateThenSaveTakesThePhotoEditorsStacksAndANewPreview) {
  fixture.host->photoEditorStyleData = editorsStack;
  RuzUvozoRididiRef s = savedStyle("Taken", Solid(100, 50, makePixel(20, 20, 200)));
  EXPECT_EQ(run(s, "",
                [&](oneClickEditor& w) {
                  w.UpdateButton.click();
                  w.ifkSaveButton.click();
                }),
            s);
  EXPECT_EQ(s->StyleData, editorsStack);
  ASSERT_NE(s->Preview(), nullptr);
  // The new preview has the sample photo's own width of 64, neither the old preview's 100 nor the
  // enlarged width shown in the well.
  EXPECT_EQ(s->Preview()->Width(), 64);
  RuzUvozoRididi back;
  ASSERT_TRUE(back.Load(s->File));
  EXPECT_EQ(back.StyleData, editorsStack);
  EXPECT_EQ(back.Preview()->Width(), 64);
}

TEST_F(Editor, EscapeAndTheCloseBoxAnswerNothing) {
  RuzUvozoRididiRef s = savedStyle("Warm");
  EXPECT_EQ(run(s, "", [](oneClickEditor& w) { QTest::keyClick(&w, Qt::Key_Escape); }), nullptr);
  EXPECT_EQ(run(s, "", [](oneClickEditor& w) { w.close(); }), nullptr);
  EXPECT_EQ(s->Name, "Warm");
}

TEST_F(Editor, SavingANewStyleWritesItIntoTheUsersFolder) {
  RuzUvozoRididiRef s = MakeStyle("", 5);
  bool rendered = false;
  EXPECT_EQ(run(s, oneClickEditor::kTitleCreateRuzUvozoRididi(),
                [&](oneClickEditor& w) {
                  const PictureRef well = w.ImageWell1.Image();
                  // The height limits the fit: 48 rows grow to 184, and 64 columns to 184 * 64 /
                  // 48 = 245.3, cut to 245.
                  rendered = well && well->Width() == 245 && well->Height() == 184;
                  QTest::keyClicks(&w.name, "Fresh Look");
                  w.ifkSaveButton.click();
                }),
            s);
  EXPECT_TRUE(rendered) << "a style without a preview shows the sample photo rendered";
  ASSERT_NE(s->File, nullptr);
  // The space becomes an underscore in the file name only; the style's Name keeps it, as the file
  // read back shows.
  EXPECT_EQ(s->File->Name(), "Fresh_Look.oneClick");
  EXPECT_EQ(s->File->Parent()->NativePath(), fixture.host->userStyles()->NativePath());
  RuzUvozoRididi back;
  ASSERT_TRUE(back.Load(s->File));
  EXPECT_EQ(back.Name, "Fresh Look");
  EXPECT_EQ(back.Category, 5);
  ASSERT_NE(back.Preview(), nullptr);
  EXPECT_EQ(back.Preview()->Width(), 64);
}

TEST_F(Editor, AFailedSaveShowsWhyKeepsTheWindowOpenAndLeavesTheStyleAsItWas) {
  RuzUvozoRididiRef s = savedStyle("Warm");
  const std::string fileBefore = ReadWhole(*s->File);
  bool stillOpen = false;
  EXPECT_EQ(run(s, "",
                [&](oneClickEditor& w) {
                  // This change is valid by itself, so the test also shows that a refused save
                  // takes back the good fields along with the bad one.
                  w.name.setText("Renamed");
                  // 70000 characters exceed the limit of 65535, the largest length that fits in 16
                  // bits, and the message has to name that limit.
                  w.description.setPlainText(QString(70000, 'd'));
                  w.ifkSaveButton.click();
                  stillOpen = w.isVisible();
                }),
            nullptr);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(shown.boxes.size(), 1u);
  EXPECT_NE(shown.boxes[0].find("65535"), std::string::npos);
  EXPECT_EQ(s->Name, "Warm");
  EXPECT_EQ(s->Description, "A look");
  EXPECT_EQ(ReadWhole(*s->File), fileBefore);
}

TEST_F(Editor, ASaveFillsOnlyTheUserDetailsThatAreEmpty) {
  struct Case {
    std::string name, link;
    std::string wantName, wantLink;
    int saves;
  };
  // The wanted values come from savedStyle's creator and contact. Filling one or both details
  // costs a single SaveUserDetails call, and with nothing to fill there is none.
  const Case cases[] = {
      {"", "", "Ada", "ada@example.org", 1},
      {"Bob", "", "Bob", "ada@example.org", 1},
      {"", "bob@example.org", "Ada", "bob@example.org", 1},
      {"Bob", "bob@example.org", "Bob", "bob@example.org", 0},
  };
  for (const Case& c : cases) {
    fixture.host->fullName = c.name;
    fixture.host->contactLink = c.link;
    // The host is shared by the cases, so its counter has to start again for each.
    fixture.host->saves = 0;
    run(savedStyle("Warm"), "", [](oneClickEditor& w) {
      QTest::keyClicks(&w.name, "!");
      w.ifkSaveButton.click();
    });
    EXPECT_EQ(fixture.host->fullName, c.wantName);
    EXPECT_EQ(fixture.host->contactLink, c.wantLink);
    EXPECT_EQ(fixture.host->saves, c.saves);
  }
}

TEST_F(Editor, WithoutTheSamplePhotoTheWellIsEmptyAndTheStoredPreviewIsKept) {
  fixture.host->resources->Child(RuzUvozoRididiStorage::kPreviewImageName)->Delete();
  RuzUvozoRididiRef bare = savedStyle("Bare");
  // Begins as a real picture, so the null found below must have come from the editor.
  PictureRef well = Solid(1, 1, 0);
  run(bare, "", [&](oneClickEditor& w) {
    well = w.ImageWell1.Image();
    QTest::mouseClick(&w.ImageWell1, Qt::LeftButton, {}, QPoint(10, 10));
  });
  EXPECT_EQ(well, nullptr);

  const PictureRef stored = Solid(100, 50, makePixel(20, 20, 200));
  RuzUvozoRididiRef s = savedStyle("Stored", stored);
  run(s, "", [&](oneClickEditor& w) {
    QTest::mouseClick(&w.ImageWell1, Qt::LeftButton, {}, QPoint(10, 10));
    w.ifkSaveButton.click();
  });
  // With no photo to render from, the save keeps the very picture object the style had, and no
  // message appears about the missing file.
  EXPECT_EQ(s->Preview(), stored);
  EXPECT_TRUE(shown.dialogs.empty());
  EXPECT_TRUE(shown.boxes.empty());
}

} // namespace
