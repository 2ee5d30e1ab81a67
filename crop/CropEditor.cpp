/*
 * Keeps one crop palette and connects its controls to the crop module of the running pass. Shared
 * makes or finds the window, then Show places it, stores the module and fills the ratio list; from
 * there a change of row, Cancel and Apply are passed straight on to that module. The updating flag
 * silences the list while Show fills it. passEnded_ tells a close that belongs to the end of the
 * pass from one that must cancel it, and Event_Close lets go of the module.
 */
#include "crop/CropEditor.h"

#include <QApplication>
#include <QScreen>

#include "crop/CropModule.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Graphics.h"
#include "platform/framework/Text.h"
#include "styles/StylesCaptions.h"

namespace {

// The QPointer turns null by itself when the closed window is deleted. The release is registered
// once, on first use, and deleting a null pointer there does nothing.
QPointer<CropEditor>& shared() {
  static QPointer<CropEditor> palette;
  // A palette still up at the end (the program ended other than by its quit) goes then.
  static const bool registered = (AddSharedWindowRelease([] { delete palette.data(); }), true);
  (void)registered;
  return palette;
}

// A whole number as the pattern "0" writes it: rounded, no decimals.
std::string wholeNumber(double v) {
  return std::to_string(SafeRound(v));
}

} // namespace

CropEditor& CropEditor::Shared() {
  QPointer<CropEditor>& p = shared();
  // A window closed with WA_DeleteOnClose is deleted a little later by Qt, so a non-null pointer
  // may still lead to a closed palette.
  if (!p || p->IsClosed()) {
    p = new CropEditor();
    p->OpenNow();
  }
  return *p;
}

bool CropEditor::Exists() {
  return shared() && !shared()->IsClosed();
}

void CropEditor::CloseShared() {
  if (!Exists())
    return;
  // Must be set before Close, or Event_CancelClose would cancel the module's pass.
  shared()->passEnded_ = true;
  shared()->Close();
}

CropEditor::CropEditor(QWidget* parent)
    : ifkWindow(parent), aspectRatio_(this), cancel_(this), apply_(this) {
  setAttribute(Qt::WA_DeleteOnClose);
  // The main window keeps the keyboard while the palette shows.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  Title(kWindowTitle());
  Resizeable = false;
  CloseButton(false);
  MinimizeButton(false);
  MaximizeButton(false);
  // Equal minimum and maximum sizes fix the palette at kWidth by kHeight.
  MinWidth(kWidth);
  MinHeight(kHeight);
  MaxWidth(kWidth);
  MaxHeight(kHeight);
  resize(kWidth, kHeight);

  const QFont small = Graphics::FontFor("SmallSystem", 0, false, false, false);
  struct Row {
    QWidget* control;
    QRect bounds;
  };
  const Row rows[] = {
      {&aspectRatio_, {20, 8, 160, 18}}, {&cancel_, {212, 8, 80, 18}}, {&apply_, {304, 8, 80, 18}}};
  for (const Row& r : rows) {
    r.control->setFont(small);
    r.control->setGeometry(r.bounds);
  }
  // The rows name their ratio first ("16:9 ...") or last ("... 2:3").
  aspectRatio_.FaceElision = Qt::ElideMiddle;
  cancel_.setText(QString::fromStdString(StylesCaptions::kCancel()));
  apply_.setText(QString::fromStdString(kApply()));
  cancel_.setAutoDefault(false);
  apply_.setAutoDefault(false);
  connect(&aspectRatio_, &QComboBox::currentIndexChanged, this, [this] { AspectRatio_Change(); });
  connect(&cancel_, &QPushButton::clicked, this, [this] { cancelButton_Action(); });
  connect(&apply_, &QPushButton::clicked, this, [this] { ApplyButton_Action(); });
  AddMenuHandlers();
}

CropEditor::~CropEditor() = default;

void CropEditor::AddMenuHandlers() {
  AddMenuHandler("WindowMinimize", [this](MenuItem&) { return WindowMinimize(); });
  AddMenuHandler("WindowZoom", [this](MenuItem&) { return WindowZoom(); });
  AddMenuHandler("FileClose", [this](MenuItem&) { return FileClose(); });
  AddMenuHandler("ViewHideToolbar", [this](MenuItem&) { return ViewHideToolbar(); });
  AddMenuHandler("EditSpecialCharacters", [this](MenuItem&) { return EditSpecialCharacters(); });
}

// Never vetoes the close; it only cancels a pass still running. When the application quits, the
// module is left alone.
bool CropEditor::Event_CancelClose(bool appQuitting) {
  if (!passEnded_ && !appQuitting)
    if (std::shared_ptr<CropModule> m = myModule) {
      // Set before Cancel, so that a close arriving while the module cancels does not cancel a
      // second time. The local shared pointer keeps the module alive through the call.
      passEnded_ = true;
      m->Cancel();
    }
  return false;
}

void CropEditor::Event_Close() {
  myModule.reset();
}

void CropEditor::Event_Deactivate() {
  // Back to the main window it stays; anywhere else it goes until the main
  // window is active again.
  if (isVisible() && QApplication::activeWindow() != FloatingOwner())
    Hide();
}

void CropEditor::Show(const std::shared_ptr<CropModule>& module, QWidget* control) {
  if (!module || !module->cDoc)
    throw NilObjectException();
  // Clearing and filling the list changes its current index, which would otherwise reach the
  // module as a choice of ratio.
  updating = true;
  if (control) {
    const QPoint at = control->mapToGlobal(QPoint(0, 0));
    // Centres on the control: one 600 wide at x = 100 gives 100 + (600 - 404) / 2 = 198.
    int x = SafeInt(at.x() + (control->width() - kWidth) / 2.0);
    int y = at.y() + control->height();
    // Kept inside the screen that shows the control, so that Apply and
    // Cancel never land off screen.
    const QScreen* screen = control->screen();
    if (screen) {
      const QRect area = screen->availableGeometry();
      // QRect::right() is the last pixel inside, hence the + 1: a screen from 0 to 1919 allows x
      // up to 1920 - 404 = 1516. The inner max keeps the upper bound from falling below the lower,
      // which std::clamp requires, when the screen is smaller than the palette.
      x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - kWidth));
      y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - kHeight));
    }
    Left(x);
    Top(y);
  }
  myModule = module;
  const PairRef photo = module->PhotoRatio();
  const double pw = photo->Left.DoubleValue(), ph = photo->Right.DoubleValue();
  aspectRatio_.clear();
  // The row numbers chosen below depend on this order: 0 is the photo's ratio, 1 a separator, 2 to
  // 7 the presets, 8 a separator and 9 free form.
  aspectRatio_.AddRow(Localization::ReplacePlaceholder(kCurrentRatio(), "<ratio>",
                                                       wholeNumber(pw) + ":" + wholeNumber(ph)));
  aspectRatio_.insertSeparator(1);
  for (auto caption : {CropModule::kCropAspectRatio1x1, CropModule::kCropAspectRatio3x2,
                       CropModule::kCropAspectRatio4x3, CropModule::kCropAspectRatio8x10,
                       CropModule::kCropAspectRatio16x9, CropModule::kCropRatioCinema})
    aspectRatio_.AddRow(caption(""));
  aspectRatio_.insertSeparator(8);
  aspectRatio_.AddRow(CropModule::kCropAspectRatioFreeForm(""));

  const PairRef ratio = module->CropRatio;
  const double rw = ratio ? ratio->Left.DoubleValue() : 0,
               rh = ratio ? ratio->Right.DoubleValue() : 0;
  const int iw = SafeInt(rw), ih = SafeInt(rh);
  int row = 9;
  // The photo's own ratio is tested first, so a 3:2 crop of a 3:2 photo selects row 0 and not row
  // 3. Two zero ratios do not count as a match.
  if (rw == pw && rh == ph && !(rw == 0 && rh == 0))
    row = 0;
  else if (rw == rh && rw != 0)
    row = 2;
  else if (iw == 3 && ih == 2)
    row = 3;
  else if (iw == 4 && ih == 3)
    row = 4;
  else if (iw == 8 && ih == 10)
    row = 5;
  else if (iw == 16 && ih == 9)
    row = 6;
  else if (iw == 21 && ih == 9)
    row = 7;
  aspectRatio_.ListIndex(row);
  // A ratio without a row, such as 6:4, or no ratio at all becomes free form. The module is told
  // here because updating keeps AspectRatio_Change silent.
  if (row == 9)
    module->SetCropRatio(CropModule::kCropAspectRatioFreeForm(""));
  setVisible(true);
  raise();
  updating = false;
}

void CropEditor::AspectRatio_Change() {
  if (updating || !myModule)
    return;
  myModule->SetCropRatio(aspectRatio_.List(aspectRatio_.ListIndex()));
}

void CropEditor::cancelButton_Action() {
  // The copy keeps the module alive until Cancel returns, even if the palette closes meanwhile and
  // Event_Close resets myModule. ApplyButton_Action does the same.
  if (std::shared_ptr<CropModule> m = myModule)
    m->Cancel();
}

void CropEditor::ApplyButton_Action() {
  if (std::shared_ptr<CropModule> m = myModule)
    m->Apply();
}
