/*
 * Fills a strip of style tiles from the style storage and routes the clicks made on it. The strip
 * is rebuilt from the storage's current category, so a change of category has to reach the storage
 * before updateStylesList runs. Each tile carries its style in its tag, and a click's index is
 * turned back into a style through that tag. A plain click copies the style's data into
 * appliedStyleData, from which saveStyleAs_Action later makes a new style.
 */
#include "scripts/stylesbar/StylesBarWindow.h"

#include <QtGlobal>
#include <algorithm>

#include "styles/IStylesHost.h"
#include "styles/RuzUvozoRididiStorage.h"
#include "styles/oneClickEditor.h"

namespace {

constexpr int kWidth = 770;
constexpr int kScrollBarHeight = 12;

// Null when the tag holds no style, so callers test the result before using it.
RuzUvozoRididiRef styleOf(const TemplateSelectorItem& item) {
  return std::dynamic_pointer_cast<RuzUvozoRididi>(item.Tag.ObjectValue());
}

} // namespace

StylesBarWindow::StylesBarWindow(QWidget* parent)
    : QWidget(parent), myStylesBar(this), myStylesBarScroll(Qt::Horizontal, this),
      saveStyleAs(this) {
  setWindowTitle(QString::fromStdString(RuzUvozoRididiStorage::kOneClickNameMultiple()));
  // Comes before the category list and current category are read below and before the strip is
  // first filled.
  RuzUvozoRididiStorage::Load();
  const int column = templateSelector::kCategoryColumnWidth;
  myStylesBar.setGeometry(0, 0, kWidth, templateSelector::kHeight);
  myStylesBarScroll.setGeometry(column, templateSelector::kHeight, kWidth - column,
                                kScrollBarHeight);
  myStylesBarScroll.setSingleStep(10);
  myStylesBarScroll.setPageStep(templateSelector::kSlotWidth);
  myStylesBarScroll.setRange(0, 0);
  saveStyleAs.setText(QString::fromStdString(kSaveStyleAs()));
  saveStyleAs.adjustSize();
  saveStyleAs.move(kWidth - saveStyleAs.width() - 8, templateSelector::kHeight + 20);
  // bottom() is the button's last pixel row, so adding 9 leaves 8 free rows below it, the same
  // margin as on its right.
  setFixedSize(kWidth, saveStyleAs.geometry().bottom() + 9);

  myStylesBar.myScrollBar = &myStylesBarScroll;
  myStylesBar.Catergory = RuzUvozoRididiStorage::CategoryName;
  myStylesBar.selectedCategory = RuzUvozoRididiStorage::currentCategory;
  myStylesBar.ItemSelected = [this](int32_t i) { return myStylesBar_ItemSelected(i); };
  myStylesBar.ChangedCategory = [this](int32_t i) { myStylesBar_ChangedCategory(i); };
  connect(&myStylesBarScroll, &QScrollBar::valueChanged, this, [this](int value) {
    myStylesBar.tileOffset = std::max(0, value);
    myStylesBar.Update();
  });
  connect(&saveStyleAs, &QPushButton::clicked, this, &StylesBarWindow::saveStyleAs_Action);
  updateStylesList();
}

void StylesBarWindow::updateStylesList() {
  myStylesBar.RemoveAllItems();
  for (int32_t i = 0; i < RuzUvozoRididiStorage::Count(); ++i) {
    const RuzUvozoRididiRef style = RuzUvozoRididiStorage::item(i);
    if (!style->Preview()) {
      qWarning("The 1-Click style %s has no preview and is left out", style->Name.c_str());
      continue;
    }
    // Styles without a preview get no tile, so tile and storage indexes can differ: if the second
    // of three styles is skipped, the third becomes tile 1 though its storage index is 2.
    myStylesBar.Add(style->Name, style->Preview(), Variant(style), true);
  }
  myStylesBar.updateScrollBar();
  myStylesBar.Update();
}

// Returns false only when a plain click has applied a style; a contextual click or a tile without
// a style gives true and leaves appliedStyleData alone.
bool StylesBarWindow::myStylesBar_ItemSelected(int32_t index) {
  const RuzUvozoRididiRef style = styleOf(myStylesBar.item[static_cast<size_t>(index)]);
  if (!style)
    return true;
  if (myStylesBar.IsContextualClick()) {
    // Built-in styles are installed locked and are not edited.
    if (!style->Locked()) {
      oneClickEditor::edit1Click(style, "", this);
      updateStylesList();
    }
    return true;
  }
  appliedStyleData = style->StyleData;
  return false;
}

void StylesBarWindow::myStylesBar_ChangedCategory(int32_t index) {
  RuzUvozoRididiStorage::currentCategory = index;
  myStylesBar.SelectedItem = -1;
  myStylesBarScroll.setValue(0);
  updateStylesList();
}

void StylesBarWindow::saveStyleAs_Action() {
  IStylesHost& host = IStylesHost::Current();
  auto style = std::make_shared<RuzUvozoRididi>();
  style->Creator = host.usersFullName();
  style->ContactLink = host.usersContactLink();
  style->StyleData = appliedStyleData;
  style->Category = RuzUvozoRididiStorage::kUsersCategory;
  const RuzUvozoRididiRef saved =
      oneClickEditor::edit1Click(style, oneClickEditor::kTitleCreateRuzUvozoRididi(), this);
  if (!saved || !RuzUvozoRididiStorage::Add(saved))
    return;
  // The category is taken from the saved style, since the editor may return another than the one
  // set above. Storage and strip each keep their own copy, so both are set before the refill.
  RuzUvozoRididiStorage::currentCategory = saved->Category;
  myStylesBar.selectedCategory = saved->Category;
  updateStylesList();
  myStylesBar.SelectedItem = -1;
  // The tile is found by ID because its position is not known; SelectedItem stays -1 if the style
  // got no tile.
  for (int32_t i = 0; i < myStylesBar.Count(); ++i)
    if (const RuzUvozoRididiRef s = styleOf(myStylesBar.item[static_cast<size_t>(i)]);
        s && s->ID == saved->ID)
      myStylesBar.SelectedItem = i;
  myStylesBar.Update();
}
