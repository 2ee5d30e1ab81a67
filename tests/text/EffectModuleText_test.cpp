/*
 * Drives the captions module from outside, through its rows, keys, mouse and settings, and checks
 * what reaches the text engine, the fake canvas and the fake panel. Switching the module on comes
 * first in most tests, because that gives the engine a current box for rows and keys to act on.
 * Input then goes through the module to the engine's current box, while undo points collect in the
 * panel and cursors in the canvas. Tests that use the mouse also paint the overlay beforehand. The
 * later fixture runs the same module inside a started processor, with previews and style data.
 */
#include "text/EffectModuleText.h"

#include <QListWidget>
#include <QTest>
#include <QTimer>

#include "engine/EffectCatalogue.h"
#include "engine/plumoraProcessorLite.h"
#include "graphics/RGBAColor.h"
#include "platform/framework/FontList.h"
#include "platform/framework/Keyboard.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/Screen.h"
#include "platform/framework/System.h"
#include "tests/engine/EngineFakes.h"
#include "tests/text/TextTestSupport.h"
#include "text/RegisterTextEffects.h"
#include "uikit/controls/ifkFontComboBoxMenu.h"

namespace {

// A module of a processor whose canvas and panel are fakes; the engine's
// boxes are measured with the fixed metrics.
class CaptionsModule : public texttest::FixedMetricsTest {
protected:
  CaptionsModule() {
    processor.myDisplay = &canvas;
    processor.myEffectEditor = &panel;
    module = std::make_shared<EffectModuleText>();
    module->Constructor(&processor);
    module->Parent = &panel;
    // The clock stands still, so nothing that reads these ticks can differ from one run to the
    // next.
    System::SetTicksSourceForTesting([] { return 100000.0; });
  }
  ~CaptionsModule() override {
    // Both hooks outlive the test. The presenter is reset here even though few tests set it,
    // because such a fake may hold references to a test's local variables.
    System::SetTicksSourceForTesting(nullptr);
    SetMenuPresenterFakeForTesting(nullptr);
  }
  ScaleableTextEngine& engine() { return *module->myTextEngine; }
  ScaleableTextObjectRef current() { return engine().CurrentTextItem; }
  // Paints the overlay once on a 1000 x 1000 picture, so that points have pixels.
  void paint() {
    // Mouse points are fractions of the picture, so at this size 0.295 is pixel 295 and distances
    // from a box's edge are easy to read.
    PictureRef p = Picture::Create(1000, 1000);
    module->firePostProcess(p, 1);
  }
  // Clears update first, so that a true left by an earlier key cannot pass for the answer to this
  // one. The result tells whether the module took the key.
  bool key(const std::string& k, bool& update) {
    update = false;
    return module->keyPressed(k, update);
  }
  // The last cursor the canvas was given. With none it is -1, which no Qt shape has, so a missing
  // cursor is not mistaken for ArrowCursor, whose value is 0.
  int cursorShape() const {
    return canvas.cursors.empty() ? -1 : canvas.cursors.back()->Cursor.shape();
  }

  plumoraProcessorLite processor;
  FakeCanvas canvas;
  FakePanel panel;
  // Declared last and so released first, while the panel and the processor it points to still
  // exist.
  std::shared_ptr<EffectModuleText> module;
};

TEST_F(CaptionsModule, HasFourRowsAndTheCaptionMenu) {
  // Written out instead of taken from kModuleID, so that a changed identifier fails here.
  EXPECT_EQ(module->ID, "150B71E5-A262-009C-42A9-CD07B87C0B76");
  EXPECT_EQ(module->Name, "Captions & Text");
  ASSERT_EQ(module->ControlCount(), 4);
  // The position in this table is the row number that ControlValue, fireShowMenu and PushButton
  // take: 0 font, 1 color, 2 caption, 3 the button.
  const std::pair<std::string, int32_t> rows[] = {{"Font:", EffectModuleControl::kPopupMenu},
                                                  {"Color:", EffectModuleControl::kColorWell},
                                                  {"Caption:", EffectModuleControl::kPopupMenu},
                                                  {"", EffectModuleControl::kPushButton}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(module->Control(i)->Caption, rows[i].first);
    EXPECT_EQ(module->Control(i)->Type, rows[i].second);
  }
  MenuItemRef menu = module->Control(2)->Menu;
  ASSERT_TRUE(menu);
  std::vector<std::string> texts;
  for (int i = 0; i < menu->Count(); ++i)
    texts.push_back(menu->Item(i)->Text);
  // The order matters: a box stores its shape as the position in this menu, so 0 is None, 1 Speech
  // and 3 Oval Thought.
  EXPECT_EQ(texts, (std::vector<std::string>{"None", "Speech", "Oval Speech", "Oval Thought",
                                             "Thought", "Square", "Oval", "Rounded Square"}));
  // The font row is a popup row without a menu of its own; it opens the font chooser instead.
  EXPECT_FALSE(module->Control(0)->Menu);
  // Without a current box the rows show nothing and take nothing.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(module->ControlValue(i).IsNull()) << i;
  EXPECT_EQ(module->ControlValue(3).StringValue(), "Add Text Field");
  // A value set with no current box is dropped and does not create a box.
  module->ControlValue(0, Variant("Courier"));
  EXPECT_TRUE(engine().item.empty());
}

TEST_F(CaptionsModule, TheRowsShowAndChangeTheCurrentBox) {
  module->Enabled(true);
  // Switching on has recorded an undo point for the new box; it is dropped so that the last check
  // sees only what the rows add.
  panel.undoPoints.clear();
  module->ControlValue(0, Variant("Courier"));
  module->ControlValue(1, Variant(RGBAColor::Create(Color(10, 20, 30))));
  // The caption is set by its number but read back as the menu's text: 3 comes back as "Oval
  // Thought".
  module->ControlValue(2, Variant(3));
  EXPECT_EQ(current()->Font(), "Courier");
  EXPECT_EQ(current()->TextColor, Color(10, 20, 30));
  EXPECT_EQ(module->ControlValue(0).StringValue(), "Courier");
  EXPECT_EQ(module->ControlValue(1).ColorValue(), Color(10, 20, 30));
  EXPECT_EQ(module->ControlValue(2).StringValue(), "Oval Thought");
  // The color row takes a plain Color as well as the RGBAColor object used above.
  module->ControlValue(1, Variant(Color(1, 2, 3)));
  EXPECT_EQ(current()->TextColor, Color(1, 2, 3));
  // The menu's eight entries are numbered 0 to 7, so 9 has no text and the row reads as null.
  current()->Caption = 9; // only a damaged style holds one
  EXPECT_TRUE(module->ControlValue(2).IsNull());
  EXPECT_TRUE(panel.undoPoints.empty());
}

TEST_F(CaptionsModule, TheCaptionMenuOpensOnTheBoxsShape) {
  module->Enabled(true);
  current()->Caption = 3;
  std::vector<bool> checkedWhenShown;
  // Stands in for the user: it notes the check marks at the moment the menu opens, then picks
  // entry 1.
  SetMenuPresenterFakeForTesting([&](MenuItem& menu, int, int) {
    for (int i = 0; i < menu.Count(); ++i)
      checkedWhenShown.push_back(menu.Item(i)->Checked);
    return menu.Item(1);
  });
  module->fireShowMenu(2, 10, 20);
  // Caption 3 checks entry 3 alone, and the picked entry's position becomes the box's new shape.
  EXPECT_EQ(checkedWhenShown,
            (std::vector<bool>{false, false, false, true, false, false, false, false}));
  EXPECT_EQ(current()->Caption, 1);
  SetMenuPresenterFakeForTesting([](MenuItem&, int, int) { return MenuItemRef(); });
  module->fireShowMenu(2, 10, 20); // dismissed
  EXPECT_EQ(current()->Caption, 1);
  // Without a current box the choice goes nowhere.
  engine().CurrentTextItem = nullptr;
  // The box is still in the engine but no longer current, so picking entry 5 must leave its shape
  // at 1.
  SetMenuPresenterFakeForTesting([](MenuItem& menu, int, int) { return menu.Item(5); });
  module->fireShowMenu(2, 10, 20);
  EXPECT_EQ(engine().item[0]->Caption, 1);
}

TEST_F(CaptionsModule, TheFontRowOpensTheFontChooser) {
  // Fixed fonts and a fixed screen make the chooser independent of the machine the test runs on.
  SetFontListForTesting(std::vector<std::string>{"Arial", "Courier"});
  SetScreenProviderForTesting([] {
    return std::vector<Screen>{{0, 0, 1000, 800, 0, 22, 1000, 778}};
  });
  module->Enabled(true);
  // Queued before the menu is opened, because fireShowMenu comes back only after the choice. The
  // timer fires from the events run inside that call, when the chooser is there to be clicked.
  QTimer::singleShot(0, [] {
    ifkFontComboBoxMenu* menu = ifkFontComboBoxMenu::Instance();
    QListWidget* list = menu->Listbox1;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == "Courier") {
        // The click goes to the viewport because visualItemRect is given in the viewport's
        // coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(i)).center());
        return;
      }
  });
  module->fireShowMenu(0, 100, 100);
  EXPECT_EQ(current()->Font(), "Courier");
  // The fixture's destructor does not reset these two hooks, so the test does it itself.
  SetFontListForTesting(std::nullopt);
  SetScreenProviderForTesting(nullptr);
}

TEST_F(CaptionsModule, SwitchingOnAddsTheFirstBoxOrPicksTheLast) {
  module->Enabled(true);
  ASSERT_EQ(engine().item.size(), 1u);
  const ScaleableTextObject& box = *engine().item[0];
  EXPECT_EQ(current(), engine().item[0]);
  // The first box is centred: 0.3 + 0.4 / 2 and 0.4 + 0.2 / 2 are both 0.5.
  EXPECT_FLOAT_EQ(box.Left, 0.3f);
  EXPECT_FLOAT_EQ(box.Top, 0.4f);
  EXPECT_FLOAT_EQ(box.Width, 0.4f);
  EXPECT_FLOAT_EQ(box.Height, 0.2f);
  EXPECT_EQ(box.Font(), "Arial");
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(box.TextColor, Color(0, 0, 0));
  EXPECT_EQ(box.Caption, 0);
  EXPECT_EQ(canvas.focused, 1);
  EXPECT_EQ(canvas.updates.size(), 1u);
  EXPECT_EQ(panel.undoPoints.size(), 1u);

  module->Enabled(true); // a box is current: nothing happens
  EXPECT_EQ(engine().item.size(), 1u);
  // A second box is put in behind the module's back and none is left current, so the next
  // switch-on has to choose: it takes the last box and adds no third.
  engine().item.push_back(std::make_shared<ScaleableTextObject>());
  engine().CurrentTextItem = nullptr;
  module->Enabled(false);
  EXPECT_FALSE(current());
  module->Enabled(true);
  EXPECT_EQ(current(), engine().item[1]);
  EXPECT_EQ(engine().item.size(), 2u);
}

TEST_F(CaptionsModule, AddTextFieldRefusesASecondEmptyBox) {
  module->Enabled(true);
  panel.undoPoints.clear();
  // True means that the press was handled, not that a box was added: the current box is still
  // empty, so the count stays at one and no undo point is taken.
  EXPECT_TRUE(module->PushButton(3));
  EXPECT_EQ(engine().item.size(), 1u);
  EXPECT_TRUE(panel.undoPoints.empty());
  bool update = false;
  key("a", update);
  EXPECT_TRUE(module->PushButton(3));
  ASSERT_EQ(engine().item.size(), 2u);
  EXPECT_EQ(current(), engine().item[1]);
  EXPECT_EQ(panel.undoPoints, (std::vector<std::string>{EffectModuleText::kModuleID}));
}

TEST_F(CaptionsModule, UndoPointsOnAPressAndOnBackspace) {
  module->Enabled(true);
  // Needed before the presses below, which are matched against the box's place in pixels.
  paint();
  panel.undoPoints.clear();
  bool update = false;
  // The default box covers (300, 400) to (700, 600).
  EXPECT_TRUE(module->MouseDown(0.5f, 0.5f, update));
  EXPECT_FALSE(update);
  EXPECT_EQ(cursorShape(), Qt::IBeamCursor);
  EXPECT_EQ(panel.undoPoints.size(), 1u);
  // Pixel 295 lies 5 pixels left of the box's edge at 300 and still counts as its frame. This
  // press takes an undo point of its own.
  EXPECT_TRUE(module->MouseDown(0.295f, 0.5f, update)); // the frame band
  EXPECT_EQ(cursorShape(), Qt::ClosedHandCursor);
  EXPECT_EQ(panel.undoPoints.size(), 2u);
  EXPECT_GT(panel.repaints, 0);

  EXPECT_TRUE(key("a", update)); // typing takes none
  EXPECT_TRUE(key("b", update));
  EXPECT_EQ(panel.undoPoints.size(), 2u);
  // The text is "ab" with "a" selected. The first backspace leaves "b" with the caret before it,
  // the second finds nothing to delete, the third, from behind "b", empties the box, and the
  // fourth removes the box.
  engine().SelStart(0);
  engine().SelLength(1);
  EXPECT_TRUE(key("\b", update)); // with a selection: an undo point, a repaint
  EXPECT_FALSE(update);
  EXPECT_EQ(panel.undoPoints.size(), 3u);
  EXPECT_TRUE(key("\b", update)); // after the caret: nothing to record
  EXPECT_EQ(panel.undoPoints.size(), 3u);
  engine().SelStart(1);
  EXPECT_TRUE(key("\b", update));
  EXPECT_EQ(current()->Text(), "");
  EXPECT_EQ(panel.undoPoints.size(), 3u);
  EXPECT_TRUE(key("\b", update)); // the empty box goes: an undo point and a render
  EXPECT_TRUE(update);
  EXPECT_EQ(panel.undoPoints.size(), 4u);
  EXPECT_TRUE(engine().item.empty());
  EXPECT_FALSE(current());
  // With no box left the key is refused, so the caller can tell that nobody took it.
  EXPECT_FALSE(key("x", update));
}

TEST_F(CaptionsModule, APressOutsideTakesNoUndoPointButReachesTheEngine) {
  module->Enabled(true);
  paint();
  panel.undoPoints.clear();
  bool update = false;
  // Pixel (50, 50) is far from the box. The press is still reported as handled, and it leaves no
  // box current.
  EXPECT_TRUE(module->MouseDown(0.05f, 0.05f, update));
  EXPECT_EQ(cursorShape(), Qt::ArrowCursor);
  EXPECT_TRUE(panel.undoPoints.empty());
  EXPECT_FALSE(current());
  // No box current: a move sets no cursor.
  canvas.cursors.clear();
  module->fireMouseMove(0.5f, 0.5f, update);
  EXPECT_TRUE(canvas.cursors.empty());
}

TEST_F(CaptionsModule, TheCursorFollowsThePointOverTheCurrentBox) {
  module->Enabled(true);
  paint();
  // With the box from (300, 400) to (700, 600), the four diagonal cases lie 8 pixels outside each
  // corner both ways, for example (292, 392) at the top left. Opposite corners share a shape. The
  // frame shows an open hand here and a closed one only when pressed.
  struct Case {
    float x, y;
    Qt::CursorShape shape;
  } cases[] = {
      {0.5f, 0.5f, Qt::IBeamCursor},         {0.295f, 0.5f, Qt::OpenHandCursor},
      {0.292f, 0.392f, Qt::SizeFDiagCursor}, {0.708f, 0.392f, Qt::SizeBDiagCursor},
      {0.708f, 0.608f, Qt::SizeFDiagCursor}, {0.292f, 0.608f, Qt::SizeBDiagCursor},
      {0.1f, 0.1f, Qt::ArrowCursor},
  };
  for (const Case& c : cases) {
    bool repaint = false;
    module->fireMouseMove(c.x, c.y, repaint);
    EXPECT_EQ(cursorShape(), c.shape) << c.x << "," << c.y;
    EXPECT_FALSE(repaint);
  }
}

// Loading settings is part of an undo replay or of opening a style: the
// Enabled assignment that follows it must not record an undo point.
TEST_F(CaptionsModule, LoadingSettingsRecordsNoUndoPoint) {
  DictionaryRef enabledWithoutBoxes = Dictionary::Create();
  // Boxes are present as a key but empty, so the Enabled value has to add the first box itself,
  // which would normally record an undo point.
  enabledWithoutBoxes->Value("myTextEngine", Dictionary::Create());
  enabledWithoutBoxes->Value("Enabled", true);
  module->Settings(enabledWithoutBoxes);
  EXPECT_EQ(engine().item.size(), 1u);
  EXPECT_TRUE(current());
  EXPECT_TRUE(panel.undoPoints.empty());
  // The next switch-on by the user records one again.
  module->Enabled(false);
  // Removing the boxes makes the next switch-on add one again, and it is that addition which
  // records the undo point.
  engine().Reset();
  module->Enabled(true);
  EXPECT_EQ(panel.undoPoints.size(), 1u);
}

TEST_F(CaptionsModule, ThreeBoxesSavedAndLoadedWithTheThirdCurrent) {
  module->Enabled(true);
  bool update = false;
  for (const char* text : {"one", "two", "three"}) {
    // The first text goes into the box that switching on added; the button is pressed only for the
    // later ones, as it adds nothing while the current box is empty.
    if (current()->TextLength > 0)
      module->PushButton(3);
    key(text, update);
  }
  DictionaryRef saved = module->Settings();
  EXPECT_TRUE(saved->Value("Enabled").BooleanValue());
  auto other = std::make_shared<EffectModuleText>();
  other->Constructor(&processor);
  other->Settings(saved);
  ASSERT_EQ(other->myTextEngine->item.size(), 3u);
  EXPECT_EQ(other->myTextEngine->item[0]->Text(), "one");
  EXPECT_EQ(other->myTextEngine->item[2]->Text(), "three");
  EXPECT_EQ(other->myTextEngine->CurrentTextItem, other->myTextEngine->item[2]);

  // Settings saved while the module is off still carry the three boxes, but loading them makes
  // none current.
  module->Enabled(false);
  auto disabled = std::make_shared<EffectModuleText>();
  disabled->Constructor(&processor);
  disabled->Settings(module->Settings());
  EXPECT_EQ(disabled->myTextEngine->item.size(), 3u);
  EXPECT_FALSE(disabled->myTextEngine->CurrentTextItem);

  // A damaged value under the key leaves the boxes alone; a reset removes them.
  DictionaryRef damaged = Dictionary::Create();
  damaged->Value("myTextEngine", "not boxes");
  disabled->Settings(damaged);
  EXPECT_EQ(disabled->myTextEngine->item.size(), 3u);
  disabled->ResetSettings();
  EXPECT_TRUE(disabled->myTextEngine->item.empty());
}

// An empty box's editing outline never reaches the picture: the render leaves
// the picture as it was, and only the overlay on the preview copy shows it.
TEST_F(CaptionsModule, AnEmptyBoxRendersNothingButShowsItsOutlineInTheOverlay) {
  module->Enabled(true);
  engine().CurrentTextItem = nullptr; // not being edited
  PictureRef picture = Picture::Create(64, 48);
  // A gradient, so that a stray mark of one flat color cannot blend in. The values stay within a
  // byte: at most 252 and 235, and no less than 66 for the third.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      picture->scanLine(y)[x] = makePixel(x * 4, y * 5, 255 - x * 3);
  // Apply works on the picture itself and hands the same one back, so the comparison needs a copy
  // made beforehand.
  PictureRef before = picture->Clone();
  ProcessorContainer container;
  container.picture = picture;
  module->Apply(container);
  ASSERT_EQ(container.picture, picture);
  EXPECT_EQ(picture->image(), before->image());

  PictureRef overlay = picture->Clone();
  module->firePostProcess(overlay, 1);
  EXPECT_NE(overlay->image(), before->image());
  // Once the module is off, the overlay leaves the picture untouched although the box still
  // exists.
  module->Enabled(false);
  PictureRef off = picture->Clone();
  module->firePostProcess(off, 1);
  EXPECT_EQ(off->image(), before->image());
}

TEST_F(CaptionsModule, TextIsBurntInWithoutTheEditingLook) {
  module->Enabled(true);
  bool update = false;
  key("Hi", update);
  PictureRef picture = Picture::Create(64, 48);
  std::vector<std::string> calls;
  picture->graphics().recorder = [&](const GraphicsCall& c) { calls.push_back(c.call); };
  ProcessorContainer container;
  container.picture = picture;
  module->Apply(container);
  // The box is still current here, yet only the clearing and the text are drawn: no outline or
  // caret gets into the rendered picture.
  EXPECT_EQ(calls, (std::vector<std::string>{"ClearRect", "DrawString"}));
}

TEST_F(CaptionsModule, GotFocusHandsTheKeysToTheCanvas) {
  module->fireGotFocus();
  EXPECT_EQ(canvas.focused, 1);
}

// The module as the processor runs it: the render of an empty box leaves the
// preview as it was while the overlay the canvas shows marks it; typed text
// is burnt in, and the boxes travel in the style data.
class CaptionsInAProcessor : public texttest::FixedMetricsTest {
protected:
  // The module is registered before a test makes its processor, which can then find it by its
  // identifier. The catalogue is shared by the whole test program, so the destructor empties it
  // again.
  CaptionsInAProcessor() { RegisterTextEffects(); }
  ~CaptionsInAProcessor() override { EffectCatalogue::ClearRegistrations(); }
  // Processors started here share one document, canvas and panel, so the panel's undo points add
  // up over all of them.
  void start(plumoraProcessorLite& p) {
    p.myDisplay = &canvas;
    p.myEffectEditor = &panel;
    p.Document = document;
    p.Startup();
  }
  std::shared_ptr<FakeDocument> document = std::make_shared<FakeDocument>(64, 48);
  FakeCanvas canvas{104, 88};
  FakePanel panel;
};

TEST_F(CaptionsInAProcessor, TheOverlayStaysOffThePictureAndTheBoxesTravelInStyleData) {
  plumoraProcessorLite processor;
  start(processor);
  const int32_t index = processor.ItemPositionViaID(EffectModuleText::kModuleID);
  processor.SelectEffect(index);
  effectModuleRef module = processor.item(index);
  module->Enabled(true);
  EXPECT_EQ(panel.undoPoints, (std::vector<std::string>{EffectModuleText::kModuleID}));
  processor.UpdatePreview(false);
  ASSERT_TRUE(document->PreviewAfter);
  // The empty box changes nothing between the two stored previews, while the picture the processor
  // gives out for showing differs from them by the overlay.
  EXPECT_EQ(document->PreviewAfter->image(), document->PreviewBase->image());
  EXPECT_NE(processor.Preview()->image(), document->PreviewAfter->image());

  bool update = false;
  EXPECT_TRUE(module->keyPressed("Hi", update));
  processor.UpdatePreview(false);
  EXPECT_NE(document->PreviewAfter->image(), document->PreviewBase->image());

  plumoraProcessorLite other;
  start(other);
  // With an argument StyleData loads, without one it saves: the first processor's style goes
  // straight into a second one.
  ASSERT_TRUE(other.StyleData(processor.StyleData())) << other.LastErrorMessage;
  auto text =
      std::dynamic_pointer_cast<EffectModuleText>(other.ItemVIaID(EffectModuleText::kModuleID));
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->Enabled());
  ASSERT_EQ(text->myTextEngine->item.size(), 1u);
  EXPECT_EQ(text->myTextEngine->item[0]->Text(), "Hi");
  EXPECT_EQ(text->myTextEngine->CurrentTextItem, text->myTextEngine->item[0]);
  // The single point is the one from switching the module on in the first processor; neither
  // typing nor loading added to it.
  EXPECT_EQ(panel.undoPoints.size(), 1u); // the load recorded none
}

TEST(CaptionsCatalogue, TheModuleJoinsTheCatalogue) {
  // No fixture stands behind this test, so it registers the effects and clears them itself.
  RegisterTextEffects();
  plumoraProcessorLite processor;
  const EffectCatalogue::Entry* entry = EffectCatalogue::Find(EffectModuleText::kModuleID);
  ASSERT_TRUE(entry);
  // The entry alone is enough to make the module, and the result must be of the captions type and
  // already tied to the processor given.
  effectModuleRef made = EffectCatalogue::MakeModule(*entry, processor);
  auto text = std::dynamic_pointer_cast<EffectModuleText>(made);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->myProcessor, &processor);
  EffectCatalogue::ClearRegistrations();
}

} // namespace
