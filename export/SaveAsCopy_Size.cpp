// The format and quality controls and the "Image Dimensions" group: the
// fields mirror ExportSizeModel, which does the arithmetic.
#include <QSignalBlocker>

#include "document/InternalFileTypes.h"
#include "export/SaveAsCopy.h"
#include "platform/framework/Text.h"

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

} // namespace

// ---- format and quality

void SaveAsCopy::format_Open() {
  // The rows keep the order of FormatTypes; format_Change relies on it when it picks rows by
  // number.
  for (const FileTypeRef& type : FormatTypes())
    format.addItem(q(type->Name));
  format.setCurrentIndex(0);
}

void SaveAsCopy::format_Change() {
  // Only the first two rows use the quality slider; with no row chosen the index is -1 and the
  // slider is disabled too.
  const bool quality = format.currentIndex() >= 0 && format.currentIndex() < 2;
  Quality.Enabled(quality);
  for (int i : {0, 2, 3})
    sttext[i].setEnabled(quality);
  const bool document = TextEquals(format.currentText().toStdString(),
                                   InternalFileTypes::PlumoraDuvidaDocument()->Name);
  setSizeGroupEnabled(!document);
  // Format and quality leave the target's pixels alone, so only the estimate is renewed and the
  // preview stays.
  updateFilesize();
}

void SaveAsCopy::Quality_ValueChanged() {
  updateFilesize();
}

void SaveAsCopy::setSizeGroupEnabled(bool on) {
  for (QWidget* control : sizeGroup_)
    control->setEnabled(on);
}

// ---- the fields and the model

void SaveAsCopy::fieldsToModel() {
  Size.WidthText = nWidth.text().toStdString();
  Size.HeightText = nHeight.text().toStdString();
  Size.ResolutionText = nRes.text().toStdString();
  Size.Unit = measuments.currentIndex();
  Size.ScaleProportionally = imageDimensionsScaleProportionally.isChecked();
}

// setText emits the same change signal as typing, so Updating is set to make the size handlers
// return at once. The earlier value is put back, not false, so a caller that had already set it
// stays protected.
void SaveAsCopy::modelToFields() {
  const bool was = Updating;
  Updating = true;
  auto put = [](QLineEdit& field, const std::string& text) {
    // Setting equal text again would still move the cursor to the end, which would disturb a user
    // typing in that field.
    if (field.text().toStdString() != text)
      field.setText(q(text));
  };
  put(nWidth, Size.WidthText);
  put(nHeight, Size.HeightText);
  put(nRes, Size.ResolutionText);
  Updating = was;
}

void SaveAsCopy::resultingsize_Open() {
  for (const ExportSizeModel::Preset& p : ExportSizeModel::Presets()) {
    // A separator takes up a row of the combo box, so row numbers stay equal to indexes in
    // Presets(), and the current row can go straight to ApplyPreset.
    if (p.Separator)
      resultingsize.insertSeparator(resultingsize.count());
    else
      resultingsize.addItem(q(p.Text));
  }
  resultingsize.setCurrentIndex(ExportSizeModel::kOriginalSizeRow);
}

// The fields go in first so that the change works on what the user sees, and the results must be
// back in the fields before FullUpdate, since updatenewInfo reads the fields again.
void SaveAsCopy::sizeChanged(const std::function<void()>& change) {
  if (Updating)
    return;
  fieldsToModel();
  change();
  modelToFields();
  FullUpdate();
}

void SaveAsCopy::resultingsize_Change() {
  // An index of -1 means no row is chosen, and there is no preset to apply.
  if (resultingsize.currentIndex() >= 0)
    sizeChanged([this] { Size.ApplyPreset(resultingsize.currentIndex()); });
}

void SaveAsCopy::measuments_Open() {
  for (const std::string& unit : ExportSizeModel::UnitTexts())
    measuments.addItem(q(unit));
  measuments.setCurrentIndex(0);
}

void SaveAsCopy::measuments_Change() {
  updateWidthHeightFields();
}

// Runs after a change of unit: fieldsToModel brings in the new unit, then the model writes its
// size anew in that unit. Only the text is refreshed here, not the preview or the estimate.
void SaveAsCopy::updateWidthHeightFields() {
  if (Updating || !Size.currentSize)
    return;
  fieldsToModel();
  Size.RefreshFields();
  modelToFields();
  updateDisplayInfo();
}

void SaveAsCopy::nWidth_TextChange() {
  // Size.WidthText already holds the typed text here, because sizeChanged runs fieldsToModel
  // before the change.
  sizeChanged([this] { Size.WidthTyped(Size.WidthText); });
}

void SaveAsCopy::nHeight_TextChange() {
  sizeChanged([this] { Size.HeightTyped(Size.HeightText); });
}

void SaveAsCopy::nRes_TextChange() {
  if (Updating || !Size.currentSize)
    return;
  // A print size keeps its fields; the pixels it makes follow the resolution.
  const int32_t w = Size.TargetWidth(), h = Size.TargetHeight();
  fieldsToModel();
  Size.ReadFields();
  if (Size.TargetWidth() != w || Size.TargetHeight() != h)
    FullUpdate();
  else
    updateDisplayInfo();
}

void SaveAsCopy::imageDimensionsScaleProportionally_Action() {
  // Applies the current preset again; fieldsToModel has by then copied the new state of the check
  // box into the model.
  sizeChanged([this] { Size.ApplyPreset(resultingsize.currentIndex()); });
}

void SaveAsCopy::BevelButton1_Action() {
  // Swaps the two texts, 800 x 600 becoming 600 x 800. Without Updating, the first setText would
  // be handled as typing and could rewrite the other field halfway through the swap. FullUpdate
  // then reads both fields together.
  Updating = true;
  const QString width = nWidth.text();
  nWidth.setText(nHeight.text());
  nHeight.setText(width);
  Updating = false;
  FullUpdate();
}

// Reads the fields into the model without writing them back, so the user's text stays as typed.
// Does nothing until the model has both its sizes.
void SaveAsCopy::updatenewInfo() {
  if (!Size.currentSize || !Size.OriginalSize)
    return;
  fieldsToModel();
  Size.ReadFields();
  updateDisplayInfo();
}

void SaveAsCopy::updateDisplayInfo() {
  newINfo.setText(q(Size.NewDimensionsString + "\n" + kFileSize() + " " + Filesize));
}
