// The photo mosaic panel: the subject well, the rows box, Generate and the
// generator's progress.
#include "layouts_editor/EmbeddedCombiner.h"

#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionFrame>

#include "layouts_editor/LayoutImageSet.h"
#include "platform/framework/SystemColors.h"
#include "platform/framework/Text.h"

namespace {

// The well's margin around the subject on its narrower fit.
constexpr int kWellMargin = 10;

} // namespace

// Besides the controls this connects the generator, whose two signals drive the Generate button
// and the progress bar.
void EmbeddedCombiner::ConnectMosaicPanel() {
  connect(&mosaicEditor, &Rectangle::Open, this, &EmbeddedCombiner::mosaicEditor_Open);
  connect(&SubjectWell, &Canvas::Open, this, &EmbeddedCombiner::SubjectWell_Open);
  connect(&SubjectWell, &Canvas::Paint, this, &EmbeddedCombiner::SubjectWell_Paint);
  connect(&SubjectWell, &Canvas::DropObject, this, &EmbeddedCombiner::SubjectWell_DropObject);
  connect(&mosaicGenerateButton, &QPushButton::clicked, this,
          &EmbeddedCombiner::mosaicGenerateButton_Action);
  connect(&artStudent, &CollageMakerObject::StatusChanged, this,
          &EmbeddedCombiner::artStudent_StatusChanged);
  connect(&artStudent, &CollageMakerObject::completedColumn, this,
          &EmbeddedCombiner::artStudent_completedColumn);
}

void EmbeddedCombiner::mosaicEditor_Open() {
  mosaicEditor.FillColor = FillColor();
}

void EmbeddedCombiner::SubjectWell_Open() {
  SubjectWell.AcceptFileDrop("????");
  SubjectWell.AcceptPictureDrop();
  SubjectWell.AcceptRawDataDrop("ILOC");
}

void EmbeddedCombiner::SubjectWell_DropObject(const DragItemRef& drag, int32_t) {
  if (!drag)
    return;
  if (!items)
    items = Dictionary::Create();
  // Looked for before HandleDrop, which would move an image dragged from the list to a page slot
  // or a parking key instead of making it the subject.
  if (auto it = drag->RawData.find("ILOC"); it != drag->RawData.end()) {
    Swap(SafeInt(Val(it->second)), 0);
  } else {
    // Pictures are in the set when this returns, but files may only be queued. In that case the
    // last image is not the dropped one yet, and addingEnded does the swap later.
    HandleDrop(drag);
    // A file dropped becomes the subject once it has joined.
    if (Adding())
      subjectOnJoin_ = true;
    else
      makeLastTheSubject();
  }
  SubjectWell.Invalidate();
}

// Key 0 holds the subject. The last image of the set trades places with it, so the former subject
// stays in the set under the other key.
void EmbeddedCombiner::makeLastTheSubject() {
  if (items && items->Count() > 0)
    Swap(LayoutImageSet::KeyAt(*items, items->Count() - 1), 0);
}

void EmbeddedCombiner::SubjectWell_Paint(::Graphics& g) {
  const int width = SubjectWell.Width(), height = SubjectWell.Height();
  if (width < 1 || height < 1)
    return;
  // The well is put together in a picture of its own and copied in one step at the end, so its
  // half-drawn states do not reach the screen.
  PictureRef well = Picture::Create(width, height, 32);
  ::Graphics& wg = well->graphics();
  wg.ForeColor = FillColor();
  wg.FillRect(0, 0, width, height);
  if (QPainter* painter = wg.Handle()) {
    QStyleOptionFrame box;
    box.rect = QRect(0, 0, width, height);
    box.state = QStyle::State_None;
    if (SubjectWell.Enabled() && SubjectWell.Active())
      box.state |= QStyle::State_Enabled | QStyle::State_Active;
    box.lineWidth = 1;
    box.midLineWidth = 0;
    // Styles leave room for a title above the frame unless the box is an untitled group box.
    QGroupBox untitled;
    untitled.setStyle(SubjectWell.style());
    SubjectWell.style()->drawPrimitive(QStyle::PE_FrameGroupBox, &box, painter, &untitled);
  }
  // Without a usable image at key 0 the well shows just its frame.
  if (CombinerItemRefRef subject = items ? LayoutImageSet::At(*items, 0) : nullptr;
      subject && subject->Preview && subject->Preview->Width() > 0 &&
      subject->Preview->Height() > 0) {
    const Picture& p = *subject->Preview;
    // Fits the width first, then the height if the result is too tall. In a well of 120 by 100, a
    // subject of 200 by 100 is drawn 110 by 55. One of 100 by 200 would come out 220 high, so it
    // is drawn 45 by 90.
    double s = static_cast<double>(width - kWellMargin) / p.Width();
    if (height - kWellMargin < s * p.Height())
      s = static_cast<double>(height - kWellMargin) / p.Height();
    const int w = SafeInt(p.Width() * s), h = SafeInt(s * p.Height());
    const int x = SafeInt((width - w) / 2.0), y = SafeInt((height - h) / 2.0);
    wg.DrawPicture(p, x, y, w, h, 0, 0, p.Width(), p.Height());
  }
  // Drawing into the picture has to be finished before it is copied.
  wg.end();
  g.DrawPicture(*well, 0, 0);
}

void EmbeddedCombiner::mosaicGenerateButton_Action() {
  // The box is read as text, so the number is checked here. Anything below 1 starts nothing, and
  // larger values are capped at kMostTiles.
  const int32_t rows = SafeInt(Val(mosaicRows.currentText().toStdString()));
  if (rows < 1)
    return;
  artStudent.PlumProcess(items, std::min(rows, CollageMakerObject::kMostTiles));
}

void EmbeddedCombiner::artStudent_StatusChanged() {
  // Status 0 means the generator is idle: the button works again, the bar goes, and the page is
  // redrawn. Any other status locks the button so that no second run can be started from it.
  if (artStudent.Status() == 0) {
    mosaicGenerateButton.setEnabled(true);
    mosaicProgressBar.setVisible(false);
    UpdatePreviewArea(false);
    return;
  }
  mosaicGenerateButton.setEnabled(false);
  // Only status 2 brings up the bar, starting from zero. Other busy states leave it as it is.
  if (artStudent.Status() == 2) {
    mosaicProgressBar.setValue(0);
    mosaicProgressBar.setVisible(true);
  }
}

void EmbeddedCombiner::artStudent_completedColumn(int32_t done, int32_t total) {
  // A total of 0 is skipped because it would divide by zero. The cast keeps the fraction: 3 of 8
  // gives 37.5 before rounding to a whole number, where integer division would give 0.
  if (total != 0)
    mosaicProgressBar.setValue(SafeInt(static_cast<double>(done) / total * 100));
}
