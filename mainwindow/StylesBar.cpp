/*
 * Runs the bar of one-click styles: it fills the bar with tiles, applies a clicked style to the
 * photo, and offers editing, mailing and removing on a contextual click. Styles come from
 * RuzUvozoRididiStorage, and each tile carries its style in its Tag, so a click leads from tile
 * index to style without asking the storage again. The processor, the undo history and the
 * interface are reached through the host. Two sliders and the wheel all end in the bar's
 * tileOffset. The bar, sliders and host are held from outside and must outlive this object.
 */
#include "mainwindow/StylesBar.h"

#include <QCursor>
#include <QEvent>
#include <QWheelEvent>
#include <algorithm>

#include "app/Preferences.h"
#include "app/menus/Captions.h"
#include "app/menus/Menus.h"
#include "app/otherSharedComponents.h"
#include "document/FolderitemExtensions.h"
#include "document/UndoHandler.h"
#include "engine/plumoraProcessorLite.h"
#include "mainwindow/MainWindow.h"
#include "platform/framework/MenuPresenter.h"
#include "platform/framework/MessageDialog.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "styles/oneClickEditor.h"

namespace {

constexpr const char* kCategoryPreference = "RuzUvozoRididiStorage.currentCategory";

// Nil when the tag holds something other than a style. The caller then leaves the click without
// effect.
RuzUvozoRididiRef styleOf(const TemplateSelectorItem& item) {
  return std::dynamic_pointer_cast<RuzUvozoRididi>(item.Tag.ObjectValue());
}

std::string named(const std::string& text, const RuzUvozoRididi& style) {
  return Localization::ReplacePlaceholder(text, "<filename>", style.Name);
}

// A caution sheet of the bar's window with an action and a cancel button;
// true when the action was chosen.
bool ask(QWidget* within, const std::string& message, const std::string& explanation,
         const std::string& action) {
  MessageDialog d;
  d.Icon = MessageDialog::GraphicCaution;
  d.Message = message;
  d.Explanation = explanation;
  d.ActionButton.Caption = action;
  d.CancelButton.Caption = Captions::kCancel();
  d.CancelButton.Visible = true;
  // The dialog returns the button that was pressed, so comparing addresses tells the action from
  // anything else, which counts as a refusal.
  return d.ShowModalWithin(within) == &d.ActionButton;
}

} // namespace

StylesBar::StylesBar(IStylesBarHost& host, templateSelector& bar, QScrollBar& styleSlider,
                     QScrollBar& dummySlider)
    : myStylesBar(bar), styleSlider(styleSlider), dummySlider(dummySlider), host_(host) {
  myStylesBar.myScrollBar = &styleSlider;
  // The three callbacks capture this, so the destructor has to clear them before the object goes
  // away.
  myStylesBar.ItemSelected = [this](int32_t i) { return myStylesBar_ItemSelected(i); };
  myStylesBar.ChangedCategory = [this](int32_t i) { myStylesBar_ChangedCategory(i); };
  myStylesBar.UpdateAboutToHappen = [this] { myStylesBar_UpdateAboutToHappen(); };
  connect(&styleSlider, &QScrollBar::valueChanged, this, &StylesBar::styleSlider_ValueChanged);
  connect(&dummySlider, &QScrollBar::valueChanged, this, &StylesBar::dummySlider_ValueChanged);
  styleSlider.installEventFilter(this);
}

StylesBar::~StylesBar() {
  // The bar and the slider live on after this object, so its filter and callbacks are taken out
  // here. A callback left behind would call into a destroyed object.
  styleSlider.removeEventFilter(this);
  myStylesBar.ItemSelected = nullptr;
  myStylesBar.ChangedCategory = nullptr;
  myStylesBar.UpdateAboutToHappen = nullptr;
}

void StylesBar::updateStylesList() {
  myStylesBar.RemoveAllItems();
  // The category names are copied just once. Later calls keep them and rebuild the tiles alone.
  if (myStylesBar.Catergory.empty()) {
    for (int32_t i = 0; i <= RuzUvozoRididiStorage::CategoryCount(); ++i)
      myStylesBar.Catergory.push_back(RuzUvozoRididiStorage::CategoryName[static_cast<size_t>(i)]);
    myStylesBar.selectedCategory = RuzUvozoRididiStorage::currentCategory;
  }
  for (int32_t i = 0; i < RuzUvozoRididiStorage::Count(); ++i) {
    const RuzUvozoRididiRef style = RuzUvozoRididiStorage::item(i);
    if (!style)
      continue;
    const PictureRef preview = style->Preview();
    if (!preview) {
      // A style without a preview gets no tile, so from there on tile indexes no longer equal
      // storage indexes: if style 2 is skipped, style 3 becomes tile 2.
      qWarning("OneClickStyle: %s is missing it's preview.", style->Name.c_str());
      continue;
    }
    // The tile keeps its own fitted copy: the style's preview stays whole,
    // since the style editor shows it and writes it back to the file.
    myStylesBar.Add(style->Name, preview, Variant(style), true);
  }
  myStylesBar.updateScrollBar();
  myStylesBar.Update();
}

bool StylesBar::myStylesBar_ItemSelected(int32_t index) {
  if (index < 0 || index >= myStylesBar.Count())
    return true;
  const RuzUvozoRididiRef style = styleOf(myStylesBar.item[static_cast<size_t>(index)]);
  if (!style)
    return true;
  // Tested before the selection changes, so a contextual click never applies the style under it.
  if (myStylesBar.IsContextualClick()) {
    contextualClick(index, style);
    myStylesBar.Update();
    return true;
  }
  // Clicking the selected tile again adds no undo step and leaves the processor alone.
  if (index == myStylesBar.SelectedItem)
    return false;
  UndoHandler& undo = host_.UndoGizmo();
  plumoraProcessorLite& processor = host_.myProcessor();
  // The old selection and the old stack are recorded together before either changes, so that one
  // step holds both. Going from tile 2 to tile 5 stores 2, and SelectedItem becomes 5 only further
  // down.
  undo.Add("OneClickSelection", Variant(myStylesBar.SelectedItem));
  undo.Add("ProcessorStack", Variant(processor.StyleData()));
  undo.Store(false);
  processor.Reset();
  processor.StyleData(style->StyleData);
  processor.ChangeStack(0);
  host_.updateProcessorRelatedInterfaceElements(true);
  host_.SetDirty(true);
  myStylesBar.SelectedItem = index;
  myStylesBar.Update();
  return false;
}

void StylesBar::contextualClick(int32_t index, const RuzUvozoRididiRef& style) {
  // A locked style gets no menu, just a message that offers to show its file.
  if (style->Locked()) {
    if (ask(myStylesBar.window(), named(MainWindow::kLocked1ClickMessage(), *style),
            named(MainWindow::kLocked1ClickExplaination(), *style), Menus::kFileShowInFinder()) &&
        style->File)
      FolderitemExtensions::Reveal(*style->File);
    return;
  }
  MenuItem menu;
  menu.Append(
      otherSharedComponents::createMenuItem(Menus::kEdit1Click(), "EDIT", nullptr, false, true));
  menu.Append(otherSharedComponents::createMenuItem("-", "", nullptr, false, true));
  menu.Append(otherSharedComponents::createMenuItem(Menus::kShare1ClickViaEmail(), "SHARE", nullptr,
                                                    false, true));
  menu.Append(otherSharedComponents::createMenuItem("-", "", nullptr, false, true));
  menu.Append(
      otherSharedComponents::createMenuItem(Menus::kEditClear(), "REMOVE", nullptr, false, true));
  const QPoint at = QCursor::pos();
  const MenuItemRef chosen = MenuPresenter::PopUp(menu, at.x(), at.y());
  // A dismissed menu gives an empty tag, which matches none of the actions.
  const std::string tag = chosen ? chosen->Tag.StringValue() : std::string();
  if (tag == "EDIT") {
    oneClickEditor::edit1Click(style, "", myStylesBar.window());
    // Editing may have changed the name or the preview, so all tiles are made again.
    updateStylesList();
  } else if (tag == "SHARE") {
    if (style->File)
      FolderitemExtensions::SendViaEmailTellingWhy(*style->File, host_.usersEmailApp(),
                                                   MainWindow::keMail1ClickMessage());
  } else if (tag == "REMOVE") {
    remove(index, style);
  }
}

void StylesBar::remove(int32_t index, const RuzUvozoRididiRef& style) {
  if (!ask(myStylesBar.window(), named(MainWindow::kDelete1ClickMessage(), *style),
           named(MainWindow::kDelete1ClickExplaination(), *style), Menus::kEditClear()))
    return;
  // The style leaves the bar only once its file is in the Trash.
  const std::string failure =
      style->File ? FolderitemExtensions::MoveToTrash(*style->File) : std::string("no file");
  // An empty text means success. A style without a file counts as a failure too, and stays in both
  // bar and storage.
  if (!failure.empty()) {
    MessageDialog failed;
    failed.Icon = MessageDialog::GraphicStop;
    failed.Message = named(kRemoveFailed(), *style);
    failed.Explanation = failure;
    failed.ShowModalWithin(myStylesBar.window());
    return;
  }
  myStylesBar.Remove(index);
  RuzUvozoRididiStorage::Remove(style);
}

void StylesBar::myStylesBar_ChangedCategory(int32_t category) {
  RuzUvozoRididiStorage::currentCategory = category;
  Preferences::Value(kCategoryPreference) = Variant(category);
  Preferences::Synchronize();
  // The index belonged to the tiles of the old category. Kept, it would mark an unrelated tile in
  // the new list.
  myStylesBar.SelectedItem = -1;
  updateStylesList();
}

void StylesBar::myStylesBar_UpdateAboutToHappen() {
  host_.BlockPreviewRefresh();
}

void StylesBar::styleSlider_ValueChanged() {
  // Negative slider values are held at 0, so the tiles never start before the first one.
  myStylesBar.tileOffset = std::max(styleSlider.value(), 0);
  myStylesBar.Update();
}

void StylesBar::dummySlider_ValueChanged() {
  myStylesBar.tileOffset = std::max(dummySlider.value(), 0);
  myStylesBar.Update();
}

bool StylesBar::styleSlider_MouseWheel(int, int deltaY) {
  // Moves by whole steps: from 40 with a step of 10, a deltaY of 2 gives 60. QScrollBar keeps the
  // value within its range, and a changed value reaches the tiles through
  // styleSlider_ValueChanged.
  styleSlider.setValue(styleSlider.value() + deltaY * styleSlider.singleStep());
  return true;
}

bool StylesBar::eventFilter(QObject* watched, QEvent* e) {
  if (watched == &styleSlider && e->type() == QEvent::Wheel) {
    const QPoint notches = wheel_.Take(*static_cast<QWheelEvent*>(e));
    // Returning true keeps the wheel event from the slider, which would otherwise scroll a second
    // time by its own rule.
    return styleSlider_MouseWheel(notches.x(), notches.y());
  }
  return QObject::eventFilter(watched, e);
}
