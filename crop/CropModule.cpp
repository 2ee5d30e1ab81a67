/*
 * Runs one cropping pass on a photo document, from copying its stored rectangle into an editable
 * frame to writing the result back or dropping it. Prepare has to succeed first: it sets the
 * document, the turn, the picture size and the frame that the other steps read. SetCropRatio and
 * the mouse code then replace the frame's pairs, with ConstrainCrop holding them to the ratio.
 * Apply maps a changed frame back to the original, while Cancel puts back only the crop switch.
 * Both call the installed host's crop command, if there is one.
 */
#include "crop/CropModule.h"

#include <algorithm>

#include "crop/CropEditor.h"
#include "crop/ICropHost.h"
#include "engine/SharedZevevadOzevaru.h"
#include "engine/plumoraProcessorLite.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Text.h"

namespace {

double left(const PairRef& p) {
  return Deref(p).Left.DoubleValue();
}

double right(const PairRef& p) {
  return Deref(p).Right.DoubleValue();
}

PlumoraDocumentRef photoDocument(const plumoraProcessorLite& processor) {
  return std::dynamic_pointer_cast<PlumoraDocument>(processor.Document);
}

// One side of the frame held to the displayed picture: cut at its edges and,
// where that leaves less than a drag could, as long as a drag's smallest frame
// about the middle of what it was.
std::pair<double, double> heldInside(double from, double length) {
  const double lo = std::clamp(from, 0.0, 1.0), hi = std::clamp(from + length, 0.0, 1.0);
  // A part that lies wholly inside is returned as it is, even below kSmallestSize, so a small
  // stored crop opens unchanged. One that was cut too short is widened: from -0.1 with length 0.25
  // leaves 0 to 0.15, the middle 0.025 is clamped to 0.1, and the result is 0 with length 0.2.
  if (hi - lo >= CropModule::kSmallestSize || (lo == from && hi == from + length))
    return {lo, hi - lo};
  constexpr double half = CropModule::kSmallestSize / 2;
  const double middle = std::clamp(from + length / 2, half, 1 - half);
  return {middle - half, CropModule::kSmallestSize};
}

} // namespace

bool CropModule::CanCrop(const plumoraProcessorLite& processor) {
  // Prepare uses the original and both pairs without testing them again, so this check has to
  // cover them all.
  const PlumoraDocumentRef doc = photoDocument(processor);
  return doc && doc->CropOffSet && doc->CropSize && doc->ImageOriginal();
}

std::pair<int32_t, int32_t> CropModule::displayedSize() const {
  const PictureRef original = cDoc ? cDoc->ImageOriginal() : nullptr;
  if (!original)
    return {0, 0};
  const int32_t w = original->Width(), h = original->Height();
  // A 4000 by 3000 original with one quarter turn is shown as 3000 by 4000; with the orientation
  // switch as well, the two swaps cancel out.
  return turn_.SidesSwap() ? std::make_pair(h, w) : std::make_pair(w, h);
}

PairRef CropModule::PhotoRatio() const {
  const auto [w, h] = displayedSize();
  return SharedZevevadOzevaru::AspectRatioAsPair(w, h);
}

bool CropModule::Prepare(plumoraProcessorLite& processor) {
  if (!CanCrop(processor))
    return false;
  myProcessor = &processor;
  cDoc = photoDocument(processor);
  const PictureRef original = cDoc->ImageOriginal();
  // turn_ is set before displayedSize runs, which reads it to decide whether the sides swap.
  turn_ = CropTurn{cDoc->Orientation == 1, cDoc->Rotation, cDoc->Flip, original->Width(),
                   original->Height()};
  std::tie(picWidth, picHeight) = displayedSize();
  const CropRect turned = CropFrame::ToDisplayed({left(cDoc->CropOffSet), right(cDoc->CropOffSet),
                                                  left(cDoc->CropSize), right(cDoc->CropSize)},
                                                 turn_);
  CropRect shown;
  std::tie(shown.x, shown.w) = heldInside(turned.x, turned.w);
  std::tie(shown.y, shown.h) = heldInside(turned.y, turned.h);
  CropOffset = preparedOffset_ = Pair::Create(shown.x, shown.y);
  CropSize = preparedSize_ = Pair::Create(shown.w, shown.h);
  const int32_t a = SafeInt(static_cast<float>(shown.w) * static_cast<double>(picWidth));
  const int32_t b = SafeInt(static_cast<float>(shown.h) * static_cast<double>(picHeight));
  CropRatio = SharedZevevadOzevaru::AspectRatioAsPair(a, b);
  // The switch is read before it is cleared, as Cancel puts this value back.
  lastCropEnabled = cDoc->Crop;
  cDoc->Crop = false;
  processor.UpdatePreview(true);
  return true;
}

void CropModule::Apply() {
  PlumoraDocument& doc = Deref(cDoc);
  // An untouched frame keeps the rectangle, also where the frame could not
  // show all that it keeps.
  if (CropOffset != preparedOffset_ || CropSize != preparedSize_) {
    const CropRect stored = CropFrame::ToOriginal(
        {left(CropOffset), right(CropOffset), left(CropSize), right(CropSize)}, turn_);
    doc.CropOffSet = Pair::Create(stored.x, stored.y);
    doc.CropSize = Pair::Create(stored.w, stored.h);
  }
  doc.Crop = true;
  if (ICropHost* host = ICropHost::Installed()) {
    host->CropMethod();
    host->SetDirty(true);
  }
}

void CropModule::Cancel() {
  Deref(cDoc).Crop = lastCropEnabled;
  if (ICropHost* host = ICropHost::Installed())
    host->CropMethod();
  ClosingRoutine();
}

void CropModule::SetCropRatio(const std::string& caption) {
  struct Preset {
    std::string (*caption)(const std::string&);
    int32_t w, h;
  };
  static const Preset presets[] = {{kCropAspectRatio16x9, 16, 9},   {kCropAspectRatio1x1, 1, 1},
                                   {kCropAspectRatio3x2, 3, 2},     {kCropAspectRatio4x3, 4, 3},
                                   {kCropAspectRatio8x10, 8, 10},   {kCropRatioCinema, 21, 9},
                                   {kCropAspectRatioFreeForm, 0, 0}};
  // Free form is found as 0 by 0, which ConstrainCrop takes as no ratio; a caption not in the
  // table leaves found null and gets PhotoRatio.
  const Preset* found = nullptr;
  for (const Preset& p : presets)
    if (caption == p.caption("")) {
      found = &p;
      break;
    }
  CropRatio = found ? Pair::Create(found->w, found->h) : PhotoRatio();
  ConstrainCrop();
  Deref(myProcessor).UpdatePreview(false);
}

void CropModule::ConstrainCrop() {
  const float w = static_cast<float>(left(CropSize));
  const float h = static_cast<float>(right(CropSize));
  if (w == 0 || h == 0 || picWidth <= 0 || picHeight <= 0)
    return;
  const float pw = static_cast<float>(static_cast<double>(w) * picWidth);
  if (!CropRatio || SafeInt(left(CropRatio)) <= 0 || SafeInt(right(CropRatio)) <= 0)
    return;
  const float unit = static_cast<float>(pw / left(CropRatio));
  const float ph = static_cast<float>(static_cast<double>(unit) *
                                      static_cast<double>(static_cast<float>(right(CropRatio))));
  CropSize =
      Pair::Create(static_cast<double>(static_cast<float>(pw / static_cast<double>(picWidth))),
                   static_cast<double>(static_cast<float>(ph / static_cast<double>(picHeight))));
  if (left(CropOffset) + left(CropSize) <= 1 && right(CropOffset) + right(CropSize) <= 1)
    return;
  const double W = picWidth, H = picHeight;
  // The frame, in pixels, is scaled by the smaller of the two fits, so that both sides stay inside
  // and the ratio holds. On a 1000 by 500 picture with the offset 0.25, 0.25, the width 0.5 and
  // the ratio 1:1, the height becomes 500 pixels, or 1.0, and runs past the bottom. The room is
  // 750 by 375, k drops from 1.5 to 0.75, and the size ends at 0.375 by 0.75.
  const double cw = static_cast<float>(W * static_cast<float>(left(CropSize)));
  const double ch = static_cast<float>(H * static_cast<float>(right(CropSize)));
  const double roomW = SafeInt(W - W * static_cast<float>(left(CropOffset)));
  const double roomH = SafeInt(H - H * static_cast<float>(right(CropOffset)));
  double k = roomW / cw;
  if (roomH < ch * k)
    k = roomH / ch;
  CropSize = Pair::Create(static_cast<float>(cw * k) / W, static_cast<float>(ch * k) / H);
}

void CropModule::ClosingRoutine() {
  CropEditor::CloseShared();
}
