// The designed face of the editor: every control's place, anchors and first
// state, and the swap of the tool panel above the page preview.
#include "layouts_editor/EmbeddedCombiner.h"

#include "uikit/windows/AnimationCore.h"

namespace {

// Short names for the tables below; they are combined with |, and 0 names no side.
constexpr int L = ControlLocks::Left;
constexpr int T = ControlLocks::Top;
constexpr int R = ControlLocks::Right;
constexpr int B = ControlLocks::Bottom;

// Duration of the canvas's resize in ChangeEditor.
constexpr double kSlideSeconds = 0.25;

// A tool panel's place: its left edge and size, where it is designed and
// where it waits when put away (container pixels).
struct PanelPlace {
  int32_t kind;
  int left, width, height, designedTop, awayTop;
};
// Each kind that panelOf knows needs a row here, since ChangeEditor uses placeOf's result
// unchecked. Each awayTop must lie further above the container than the panel is high: the mosaic
// panel's bottom edge waits at -204 + 107 = -97.
constexpr PanelPlace kPanels[] = {
    {EmbeddedCombiner::kTextEditor, 166, 635, 32, 0, -204},
    {EmbeddedCombiner::kMosaicEditor, 164, 639, 107, 642, -204},
    {EmbeddedCombiner::kCardEditor, 166, 635, 32, 604, -66},
    {EmbeddedCombiner::kBannerEditor, 166, 635, 32, 755, -245},
    {EmbeddedCombiner::kSizeEditor, 166, 635, 32, 793, -204},
};

const PanelPlace* placeOf(int32_t kind) {
  for (const PanelPlace& p : kPanels)
    if (p.kind == kind)
      return &p;
  return nullptr;
}

} // namespace

// A null result means that the kind has no panel, and ChangeEditor then gives the canvas the whole
// height down to its bottom edge.
Rectangle* EmbeddedCombiner::panelOf(int32_t kind) {
  switch (kind) {
  case kTextEditor:
    return &textEditor;
  case kMosaicEditor:
    return &mosaicEditor;
  case kCardEditor:
    return &GreetingsCardTools;
  case kBannerEditor:
    return &BannerOptions;
  case kSizeEditor:
    return &SpecificSizeTools;
  default:
    return nullptr;
  }
}

// Works in a fixed order: parents first, then the panels' places, then the controls on them,
// because a control's left edge is worked out from its parent panel's position.
void EmbeddedCombiner::CreateControls() {
  for (QRadioButton& b : GreetingsCardType)
    b.setParent(&GreetingsCardTools);
  // One entry for each label in sttext, in order; a further label needs a further entry, or the
  // loop reads past the end.
  QWidget* labelPanels[5] = {&mosaicEditor, &GreetingsCardTools, &BannerOptions, &BannerOptions,
                             &BannerOptions};
  for (size_t i = 0; i < sttext.size(); ++i)
    sttext[i].setParent(labelPanels[i]);

  // Controls of the container (container pixels).
  const struct {
    QWidget* control;
    int left, top, width, height, locks;
  } rows[] = {
      {&displayArea, 166, 32, 635, 413, L | T | R | B},
      {&layoutSelector, 166, 447, 635, 123, L | R | B},
      {&ScrollBar1, 166, 570, 634, 12, L | R | B},
      {&imageList, -1, 0, 166, 560, T | B},
      {&ImageListTools, -1, 559, 166, 25, B},
  };
  for (const auto& r : rows) {
    r.control->setGeometry(r.left, r.top, r.width, r.height);
    locks_.Set(r.control, r.locks);
  }
  for (const PanelPlace& p : kPanels) {
    Rectangle& panel = *panelOf(p.kind);
    panel.setGeometry(p.left, p.designedTop, p.width, p.height);
    panel.BorderWidth = 0;
    // Only the text panel starts visible, in step with lastEditor below; ChangeEditor shows the
    // others when they are first needed.
    panel.setVisible(p.kind == kTextEditor);
    locks_.Set(&panel, L | R);
  }
  // The text panel stays disabled until a text object is pressed on the page.
  textEditor.Enabled(false);
  textEditor.setEnabled(false);

  // Controls on the panels: Left in container pixels, Top from the panel's top.
  const struct {
    QWidget* control;
    int left, top, width, height, locks;
  } members[] = {
      {&textField, 170, 6, 373, 22, L | R},
      {&TextColor, 555, 6, 38, 22, R},
      {&textTypeFace, 603, 6, 190, 20, R},
      {&SubjectWell, 168, 7, 137, 94, 0},
      {&sttext[0], 317, 27, 65, 20, 0},
      {&mosaicRows, 394, 26, 80, 20, 0},
      {&mosaicGenerateButton, 591, 26, 100, 20, 0},
      {&mosaicOverlay, 317, 60, 200, 20, 0},
      {&mosaicProgressBar, 541, 59, 200, 20, 0},
      {&sttext[1], 177, 6, 100, 20, 0},
      {&GreetingsCardType[0], 287, 6, 100, 20, 0},
      {&GreetingsCardType[1], 399, 6, 138, 20, 0},
      {&sttext[4], 177, 6, 100, 20, 0},
      {&BannerPagesWide, 287, 5, 80, 22, 0},
      {&sttext[2], 376, 6, 50, 20, 0},
      {&BannerPagesHigh, 438, 5, 80, 22, 0},
      {&sttext[3], 527, 6, 50, 20, 0},
      {&sizeSelector, 177, 6, 190, 20, L | T},
      {&Label1, 376, 7, 60, 20, L | T},
      {&specificSizeWidth, 448, 6, 50, 22, L | T},
      {&Label2, 510, 7, 60, 20, L | T},
      {&SpecificSizeHeight, 580, 6, 50, 22, L | T},
      {&specificSizePrintOne, 641, 7, 150, 20, L | T},
  };
  for (const auto& m : members) {
    // The table gives container pixels, but a child is placed relative to its panel: textField
    // lands at 170 - 166 = 4, and sttext[0] at 317 - 164 = 153.
    const int panelLeft = m.control->parentWidget()->x();
    m.control->setGeometry(m.left - panelLeft, m.top, m.width, m.height);
    // Controls on the other panels are not registered here, so they have no locks of their own.
    if (m.control->parentWidget() == &textEditor)
      textLocks_.Set(m.control, m.locks);
  }
  // Comes after all placing, so that both sets start from the designed sizes.
  locks_.Reset(width(), height());
  textLocks_.Reset(textEditor.width(), textEditor.height());

  // Designed states and texts.
  displayArea.AcceptFocus(true);
  layoutSelector.SelectedItem = -1;
  layoutSelector.selectedCategory = -1;
  layoutSelector.tileOffset = 0;
  ScrollBar1.setOrientation(Qt::Horizontal);
  ScrollBar1.Minimum(0);
  // An empty range: there is nothing to scroll until the maximum is raised.
  ScrollBar1.Maximum(0);
  ScrollBar1.LineStep(20);
  ScrollBar1.PageStep(100);
  ScrollBar1.LiveScroll(true);
  imageList.ColumnCount = 1;
  imageList.DefaultRowHeight(100);
  imageList.SelectionType = Listbox::SelectionMultiple;
  imageList.EnableDrag = true;
  imageList.EnableDragReorder = true;
  ImageListTools.Style(2);
  ImageListTools.Size(1);
  ImageListTools.Mode = 2;
  ImageListTools.TextFont = "SmallSystem";
  TextColor.colorValue(Color(0, 0, 0));
  textTypeFace.setEditable(true);
  sttext[0].Text(kRows());
  sttext[1].Text(kCardType());
  sttext[2].Text("Wide");
  sttext[3].Text("High");
  sttext[4].Text("Pages:");
  for (size_t i : {size_t(0), size_t(1), size_t(4)})
    sttext[i].setAlignment(Qt::AlignCenter);
  mosaicRows.setEditable(true);
  for (const char* rows : {"20", "30", "40", "50", "60", "90"})
    mosaicRows.addItem(rows);
  // Index 1 preselects "30".
  mosaicRows.setCurrentIndex(1);
  mosaicGenerateButton.setText(QString::fromStdString(kGenerate()));
  mosaicOverlay.setText("Overlay Subject On Mosaic");
  mosaicOverlay.setChecked(false);
  mosaicOverlay.setVisible(false);
  mosaicProgressBar.setMaximum(100);
  mosaicProgressBar.setVisible(false);
  GreetingsCardType[0].setText(QString::fromStdString(kSingleFold()));
  GreetingsCardType[1].setText(QString::fromStdString(kDoubleFold()));
  // The button's index matters: GreetingsCardType_Action stores index + 1 as the number of folds.
  // Checking it from code emits no clicked signal, so no layout is touched here.
  GreetingsCardType[0].setChecked(true);
  BannerPagesWide.setText("2");
  BannerPagesHigh.setText("1");
  Label1.Text("Width:");
  Label2.Text("Height:");
  for (Label* l : {&Label1, &Label2}) {
    l->setAlignment(Qt::AlignCenter);
    l->setEnabled(false);
  }
  specificSizeWidth.setEnabled(false);
  SpecificSizeHeight.setEnabled(false);
  specificSizePrintOne.setText("Don't Repeat");
  artStudent.OverlayOriginal = false;
  // Has to name the panel left showing at the top, as ChangeEditor moves that one away on the
  // first change.
  lastEditor = kTextEditor;
}

// Swaps the tool panel and lets the canvas take up the room below it, with its bottom edge staying
// put. From the designed place (top 32, height 413, bottom 445), the mosaic panel's height of 107
// gives the canvas top 107 and height 445 - 107 = 338. A kind without a panel gives top 0 and
// height 445.
void EmbeddedCombiner::ChangeEditor(int32_t kind) {
  // Done even when the kind stays the same. A field on a panel that is put away would otherwise go
  // on taking keystrokes.
  if (QWidget* focused = focusWidget(); focused && isAncestorOf(focused))
    focused->clearFocus();
  if (kind == lastEditor)
    return;
  // The panel is moved out of view and not hidden, so its visible state stays set.
  if (Rectangle* outgoing = panelOf(lastEditor))
    outgoing->move(outgoing->x(), placeOf(lastEditor)->awayTop);
  int noted = 0;
  if (Rectangle* incoming = panelOf(kind)) {
    // Only the top changes; the left edge and width may have followed the window through the
    // panel's locks.
    incoming->move(incoming->x(), 0);
    noted = incoming->height();
    incoming->setVisible(true);
  }
  const QRect preview = displayArea.geometry();
  AnimationCore::Animate(&displayArea, kSlideSeconds, AnimationCore::kKeep, noted,
                         AnimationCore::kKeep, preview.y() + preview.height() - noted);
  lastEditor = kind;
}
