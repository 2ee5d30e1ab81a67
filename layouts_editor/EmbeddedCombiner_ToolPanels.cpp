// The text, card, banner and print-size panels and the chooser's scroll bar.
#include "layouts_editor/EmbeddedCombiner.h"

#include <algorithm>

#include "layouts/builtin/BannerCombinerLayout.h"
#include "layouts/builtin/GreetingCardCombinerLayout.h"
#include "layouts/builtin/SpecificSizeLayout.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"

namespace {

// The smallest printed side, in inches.
constexpr double kSmallestSide = 0.5;
// The pages a banner may span each way.
constexpr int32_t kFewestPages = 1;
constexpr int32_t kMostPages = 50;

// Writes the field's page count into a banner layout's count; false, writing
// nothing, for another layout or while the editor fills the fields.
bool writePages(const CombinerLayoutRef& layout, bool updating, const QLineEdit& field,
                int32_t BannerCombinerLayout::*pages) {
  // The cast fails for other layouts and for none at all. The count is held between 1 and 50: an
  // empty field or "0" counts as 1 and "75" as 50, while the field goes on showing what was typed.
  auto banner = std::dynamic_pointer_cast<BannerCombinerLayout>(layout);
  if (!banner || updating)
    return false;
  (*banner).*pages = std::clamp(SafeInt(Val(field.text().toStdString())), kFewestPages, kMostPages);
  // Tells the caller that a count was written and the preview needs drawing again.
  return true;
}

// Reads a side in inches. Empty or non-numeric text counts as 0 and is raised to 0.5, so a
// half-typed number never gives a side of zero.
double sideOf(const QLineEdit& field) {
  return std::max(Val(field.text().toStdString()), kSmallestSide);
}

} // namespace

// Several of these signals also fire when code fills a control, as textChanged does on setText and
// toggled on setChecked. The handlers therefore check updating or SelectedTextObject before they
// write into the layout. The radio buttons use clicked, which setChecked does not emit.
void EmbeddedCombiner::ConnectToolPanels() {
  connect(&textEditor, &Rectangle::Open, this, &EmbeddedCombiner::textEditor_Open);
  connect(&textField, &QLineEdit::textChanged, this, &EmbeddedCombiner::textField_TextChange);
  TextColor.Changed = [this] { TextColor_Changed(); };
  connect(&textTypeFace, &QComboBox::editTextChanged, this,
          &EmbeddedCombiner::textTypeFace_TextChanged);
  connect(&textTypeFace, &QComboBox::currentIndexChanged, this,
          &EmbeddedCombiner::textTypeFace_Change);
  connect(&GreetingsCardTools, &Rectangle::Open, this, &EmbeddedCombiner::GreetingsCardTools_Open);
  for (size_t i = 0; i < GreetingsCardType.size(); ++i)
    connect(&GreetingsCardType[i], &QRadioButton::clicked, this,
            [this, i] { GreetingsCardType_Action(static_cast<int32_t>(i)); });
  connect(&BannerPagesWide, &QLineEdit::textChanged, this,
          &EmbeddedCombiner::BannerPagesWide_TextChange);
  connect(&BannerPagesHigh, &QLineEdit::textChanged, this,
          &EmbeddedCombiner::BannerPagesHigh_TextChange);
  connect(&SpecificSizeTools, &Rectangle::Open, this, &EmbeddedCombiner::SpecificSizeTools_Open);
  connect(&sizeSelector, &QComboBox::currentIndexChanged, this,
          &EmbeddedCombiner::sizeSelector_Change);
  connect(&specificSizeWidth, &QLineEdit::textChanged, this,
          &EmbeddedCombiner::specificSizeWidth_TextChange);
  connect(&SpecificSizeHeight, &QLineEdit::textChanged, this,
          &EmbeddedCombiner::SpecificSizeHeight_TextChange);
  connect(&specificSizePrintOne, &QCheckBox::toggled, this,
          &EmbeddedCombiner::specificSizePrintOne_Action);
  connect(&ScrollBar1, &QScrollBar::valueChanged, this, &EmbeddedCombiner::ScrollBar1_ValueChanged);
}

// ---- Text panel

void EmbeddedCombiner::textEditor_Open() {
  textEditor.FillColor = FillColor();
}

// Also runs while displayArea_MouseDown fills or empties the field. SelectedTextObject is null at
// that time, so nothing is written.
void EmbeddedCombiner::textField_TextChange() {
  if (!SelectedTextObject)
    return;
  SelectedTextObject->Text = textField.text().toStdString();
  UpdatePreviewArea(false);
}

void EmbeddedCombiner::TextColor_Changed() {
  if (!SelectedTextObject)
    return;
  SelectedTextObject->FillColor = TextColor.colorValue();
  UpdatePreviewArea(false);
}

// Serves typing as well as choosing from the list, since the chooser is editable and both signals
// end here.
void EmbeddedCombiner::textTypeFace_TextChanged() {
  if (!SelectedTextObject || updating)
    return;
  SelectedTextObject->TextFont = textTypeFace.Text();
  UpdatePreviewArea(false);
}

void EmbeddedCombiner::textTypeFace_Change() {
  textTypeFace_TextChanged();
}

// ---- Card panel

void EmbeddedCombiner::GreetingsCardTools_Open() {
  GreetingsCardTools.FillColor = FillColor();
}

void EmbeddedCombiner::GreetingsCardType_Action(int32_t index) {
  auto card = std::dynamic_pointer_cast<GreetingCardCombinerLayout>(SelectedLayout);
  if (!card)
    return;
  // Button 0 gives one fold, button 1 gives two.
  card->Folds = index + 1;
  UpdatePreviewArea(false);
}

// ---- Banner panel

void EmbeddedCombiner::BannerPagesWide_TextChange() {
  if (writePages(SelectedLayout, updating, BannerPagesWide,
                 &BannerCombinerLayout::PagesHorizontally))
    UpdatePreviewArea(false);
}

void EmbeddedCombiner::BannerPagesHigh_TextChange() {
  if (writePages(SelectedLayout, updating, BannerPagesHigh, &BannerCombinerLayout::PagesVertically))
    UpdatePreviewArea(false);
}

// ---- Print-size panel

void EmbeddedCombiner::SpecificSizeTools_Open() {
  SpecificSizeTools.FillColor = FillColor();
}

// The last row is the custom size, and only that row opens the two fields for typing. The other
// rows carry their width and height as a Pair in the row tag.
void EmbeddedCombiner::sizeSelector_Change() {
  const int row = sizeSelector.ListIndex();
  // The test for row >= 0 matters with an empty list, where no selection (-1) would equal
  // ListCount() - 1.
  const bool custom = row >= 0 && row == sizeSelector.ListCount() - 1;
  // Precedes the check of updating, so the fields match the row also when code selects it.
  for (QWidget* w :
       std::initializer_list<QWidget*>{&specificSizeWidth, &SpecificSizeHeight, &Label1, &Label2})
    w->setEnabled(custom);
  // The custom row keeps the sizes already in the fields as a starting point.
  if (updating || row < 0 || custom)
    return;
  const PairRef size = sizeSelector.RowTag(row).As<Pair>();
  if (!size)
    return;
  // Without the flag each setText would run UpdateSpecificSize. Going from 4 x 6 to 8 x 10, the
  // layout would first be drawn at 8 x 6. The one call below draws the finished size once.
  updating = true;
  specificSizeWidth.setText(QString::fromStdString(Str(size->Left.DoubleValue())));
  SpecificSizeHeight.setText(QString::fromStdString(Str(size->Right.DoubleValue())));
  updating = false;
  UpdateSpecificSize();
}

void EmbeddedCombiner::specificSizeWidth_TextChange() {
  if (!updating)
    UpdateSpecificSize();
}

void EmbeddedCombiner::SpecificSizeHeight_TextChange() {
  if (!updating)
    UpdateSpecificSize();
}

void EmbeddedCombiner::specificSizePrintOne_Action() {
  auto sized = std::dynamic_pointer_cast<SpecificSizeLayout>(SelectedLayout);
  if (updating || !sized)
    return;
  sized->PrintOne = specificSizePrintOne.isChecked();
  UpdatePreviewArea(false);
}

// Reads both fields on every change, so the layout's size is replaced as a whole. Does nothing for
// a layout of another type.
void EmbeddedCombiner::UpdateSpecificSize() {
  auto sized = std::dynamic_pointer_cast<SpecificSizeLayout>(SelectedLayout);
  if (!sized)
    return;
  sized->CurrentSize = Pair::Create(sideOf(specificSizeWidth), sideOf(SpecificSizeHeight));
  UpdatePreviewArea(false);
}

// ---- The chooser's scroll bar

void EmbeddedCombiner::ScrollBar1_ValueChanged() {
  // Only the chooser is redrawn; the page preview does not depend on the offset.
  layoutSelector.tileOffset = ScrollBar1.Value();
  layoutSelector.Update();
}
